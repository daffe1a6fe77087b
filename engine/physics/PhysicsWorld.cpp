// The engine's adapter over Bullet: the only place that knows Bullet's types.
//
// Sections:
//   1. Bullet set-up: allocation routing, conversions, resizable shapes, object flags
//   2. Records of colliders and bodies
//   3. The world: construction and membership (standalone colliders, bodies and their shapes)
//   4. The fixed step: following transforms, simulating, writing bodies back
//   5. Trigger contacts and their callbacks
//   6. Queries: rays, overlaps, capsule checks
//   7. Character support: sweeps and contacts
//   8. Debug lines, component access

#include "engine/physics/PhysicsWorld.h"

// Bullet's own headers trip GCC's flow warnings once inlined here (btBoxShape::getPlane).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btAlignedAllocator.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

namespace Engine
{
// ---------------------------------------------------------------------------------------------
// 1. Bullet set-up
// ---------------------------------------------------------------------------------------------
namespace
{
// Operator new reports failure by throwing std::bad_alloc, where malloc would return null. Memory
// from here has to go back through BulletFree, so the two are installed as a pair.
void* BulletAlloc(size_t size)
{
    return ::operator new(size);
}

void BulletFree(void* block)
{
    ::operator delete(block);
}

// Bullet allocates through malloc unless told otherwise; sending it through operator new makes
// its memory show up in our allocation counters. Done once, before Bullet allocates anything.
void RouteBulletAllocations()
{
    // The initialiser of a function-local static runs once, at the first call, and C++ guards it
    // against threads racing here. Later worlds pass through without touching Bullet's allocator
    // again.
    static const bool s_Routed = []
    {
        btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
        return true;
    }();
    (void)s_Routed;
}

constexpr int KeptScenePoolSize = 64;
// Bullet reads a mass of zero as "static", so a dynamic body's mass is raised to at least this
// value before it is used.
constexpr float kMinMass = 1e-4f;
// Smallest half extent or radius given to Bullet. It keeps a collider scaled to zero from becoming
// a degenerate shape.
constexpr float kMinSize = 1e-4f;
// Caps the length of rays. A query with an infinite distance would otherwise give the broadphase
// an end point that is not finite; with the cap it is traced for 100000 units.
constexpr float kMaxRayLength = 1e5f;
// Speeds below which Bullet counts a body as resting: units per second here, radians per second
// for the angular one. A body has to stay below both for a while before it sleeps.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

btVector3 ToBt(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

Vec3 ToVec(const btVector3& v)
{
    return Vec3(v.x(), v.y(), v.z());
}

// Bullet's constructor takes w last, while Quat's takes it first, so the components are reordered
// here and back in ToQuat. The identity Quat(1, 0, 0, 0) becomes btQuaternion(0, 0, 0, 1).
btQuaternion ToBt(const Quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

Quat ToQuat(const btQuaternion& q)
{
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// A pose is rotation and translation without scale. Scale is already applied to the sizes in
// WorldShape, so poses can be inverted and multiplied as rigid transforms.
btTransform Pose(const Vec3& position, const Quat& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

// Shapes whose size can change in place, so that a collider resized every frame allocates nothing.
class BoxShape final : public btBoxShape
{
  public:
    // The starting size is a placeholder: MakeShape builds the shape, then ApplySize gives it the
    // real size.
    BoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    // Sets the fields that btBoxShape's constructor would set. Bounds kept in the broadphase do
    // not follow, so a caller resizing an object that is in the world must refresh them.
    void Resize(const Vec3& halfExtents)
    {
        btVector3 h = ToBt(glm::max(halfExtents, Vec3(kMinSize)));
        // Back to the default margin first, because setSafeMargin only ever lowers it. Without
        // this, a box that was thin once would keep its small margin after growing.
        m_collisionMargin = CONVEX_DISTANCE_MARGIN;
        setSafeMargin(h);
        btScalar m = getMargin();
        // Bullet stores the box without its margin and adds the margin back in collision tests.
        // With half extents of 1 the margin stays 0.04 and 0.96 is stored; with a thinnest half
        // extent of 0.1 the margin drops to 0.01 and that axis stores 0.09.
        m_implicitShapeDimensions = h - btVector3(m, m, m);
    }
};

class SphereShape final : public btSphereShape
{
  public:
    SphereShape() : btSphereShape(0.5f) {}
    // For a sphere the radius is also the margin; setUnscaledRadius updates both.
    void Resize(float radius) { setUnscaledRadius(std::max(radius, kMinSize)); }
};

class CapsuleShape final : public btCapsuleShape
{
  public:
    // Bullet's second argument is the full distance between the cap centres, so this starts with a
    // half height of 0.5.
    CapsuleShape() : btCapsuleShape(0.5f, 1.0f) {}
    // A capsule's whole radius is its margin.
    void Resize(float radius, float halfHeight)
    {
        radius = std::max(radius, kMinSize);
        // A capsule along y keeps its half height in the y component and its radius in the other
        // two. A half height of zero is allowed and leaves a sphere.
        m_implicitShapeDimensions.setValue(radius, std::max(halfHeight, 0.0f), radius);
        m_collisionMargin = radius;
    }
};

// Returns a shape of default size; the caller must follow with ApplySize. The class chosen here is
// what ApplySize later casts to, so the two switches have to stay in step.
std::unique_ptr<btConvexInternalShape> MakeShape(ShapeKind kind)
{
    switch (kind)
    {
    case ShapeKind::Box:
        return std::make_unique<BoxShape>();
    case ShapeKind::Sphere:
        return std::make_unique<SphereShape>();
    case ShapeKind::Capsule:
        return std::make_unique<CapsuleShape>();
    }
    // Reached only by a value outside the enum; a sphere is returned so that the caller still gets
    // a shape.
    return std::make_unique<SphereShape>();
}

// The casts are unchecked: the shape must have been made by MakeShape for the same kind as g. This
// is why spare records are looked up by kind. Bounds, inertia and contacts are left to the caller.
void ApplySize(btConvexInternalShape& shape, const WorldShape& g)
{
    switch (g.Kind)
    {
    case ShapeKind::Box:
        static_cast<BoxShape&>(shape).Resize(g.HalfExtents);
        break;
    case ShapeKind::Sphere:
        static_cast<SphereShape&>(shape).Resize(g.Radius);
        break;
    case ShapeKind::Capsule:
        static_cast<CapsuleShape&>(shape).Resize(g.Radius, g.HalfHeight);
        break;
    }
}

// Serves as the weight of a part when RebuildBody finds a centre of mass, which amounts to equal
// density for all parts. A box with half extents of 0.5 weighs 1; a capsule with radius 0.5 and
// half height 0.5 weighs about 1.31.
float Volume(const WorldShape& g)
{
    switch (g.Kind)
    {
    case ShapeKind::Box:
        return 8.0f * g.HalfExtents.x * g.HalfExtents.y * g.HalfExtents.z;
    case ShapeKind::Sphere:
        return 4.0f / 3.0f * Math::Pi * g.Radius * g.Radius * g.Radius;
    case ShapeKind::Capsule:
        return Math::Pi * g.Radius * g.Radius * (2.0f * g.HalfHeight + 4.0f / 3.0f * g.Radius);
    }
    return 0.0f;
}

// What a Bullet object stands for, kept in its user index; its user pointer is the record.
enum ObjectFlags : int
{
    // Never set together with kBody, because triggers stay standalone even under a rigid body.
    kTrigger = 1 << 0,
    kBody = 1 << 1,    // user pointer is a BodyProxy, otherwise a ColliderProxy
    kDynamic = 1 << 2, // a body that is not kinematic
    kCharacter = 1 << 3,
};

// Pairs are only worth keeping where something can happen: a dynamic body is involved (contacts)
// or a trigger is (overlap reports). Static, script-moved and character colliders never need each
// other; characters find walls by sweeping.
struct PairFilter final : btOverlapFilterCallback
{
    // Bullet asks this when two bounds start to overlap, so an object's user index has to be set
    // before it joins the world. A later change of the index does not by itself revisit pairs that
    // already exist.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // Both sides must accept the other's layer; a mask that allows the pair in one direction
        // only is not enough.
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        {
            return false;
        }
        int fa = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        int fb = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
        // A dynamic body (6) against a static collider (0) gives 6 & 5 = 4, so the pair is kept. A
        // kinematic body (2) against a character (8) gives 10 & 5 = 0, so it is dropped.
        return ((fa | fb) & (kTrigger | kDynamic)) != 0;
    }
};

// Signed distance between two convex shapes, margins included: GJK finds it when they are apart,
// and the penetration solver when they overlap, where it is negative. The normal points from b
// towards a. On false the outputs are left as they were, so callers must not read them.
bool ConvexDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                    const btTransform& tb, float& distance, btVector3& normalOnB)
{
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(&a, &b, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult)
    {
        return false;
    }
    distance = result.m_distance;
    normalOnB = result.m_normalOnBInWorld;
    return true;
}

// Capsule against box from the closest points of the capsule's segment and the box, instead of
// the general convex solver: capsules standing on box ground and walking past box buildings are
// the bulk of the city's contacts. Contacts are reported as box (B) against capsule (A), the
// order of the manifold, whichever way round the pair came.
class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm
{
  public:
    // The manifold is taken once and kept for the life of the pair, so that contact points persist
    // from step to step. The capsule is passed first and is therefore the manifold's body 0 in
    // either pair order.
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b, bool swapped)
        : btActivatingCollisionAlgorithm(ci, a, b), m_Swapped(swapped)
    {
        const btCollisionObjectWrapper* capsule = swapped ? b : a;
        const btCollisionObjectWrapper* box = swapped ? a : b;
        // When the dispatcher does not want this pair to collide, no manifold is taken and the
        // other methods do nothing.
        if (m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject()))
        {
            m_Manifold =
                m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        }
    }

    ~CapsuleBoxAlgorithm() override
    {
        if (m_Manifold)
        {
            // Manifolds come from the dispatcher's pool and have to be returned to it. The
            // constructor may have left the pointer null.
            m_dispatcher->releaseManifold(m_Manifold);
        }
    }

    // Works in the box's frame, where the box is axis-aligned around the origin. There are two
    // cases: the capsule's segment is outside the box, and the normal runs from box to segment; or
    // it reaches inside, where that direction does not exist and a face has to be chosen.
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& /*info*/, btManifoldResult* result) override
    {
        if (!m_Manifold)
        {
            return;
        }
        const btCollisionObjectWrapper* capsuleWrap = m_Swapped ? body1 : body0;
        const btCollisionObjectWrapper* boxWrap = m_Swapped ? body0 : body1;
        const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        // Has to come before any addContactPoint, which writes into this manifold. Bullet compares
        // the manifold's body 0 with the result's first object to put the local points on the
        // right one, so the swapped order needs no more handling.
        result->setPersistentManifold(m_Manifold);

        const btTransform& boxPose = boxWrap->getWorldTransform();
        btTransform toBox = boxPose.inverseTimes(capsuleWrap->getWorldTransform());
        btVector3 axis(0, 0, 0);
        // Half the segment along the capsule's own axis; the two ends are this offset and its
        // negative.
        axis[capsule->getUpAxis()] = capsule->getHalfHeight();
        Vec3 a = ToVec(toBox * -axis);
        Vec3 b = ToVec(toBox * axis);
        // The outer size of the box, with the margin that Resize took off added back, so distances
        // are to the visible faces.
        Vec3 half = ToVec(box->getHalfExtentsWithMargin());
        float radius = capsule->getRadius();
        // Points are reported up to this gap before touching, so that the solver knows of a
        // contact slightly early. A point with a positive distance is therefore not yet a touch.
        float reach = m_Manifold->getContactBreakingThreshold();

        Vec3 onSegment, onBox;
        float distance = ShapeMath::SegmentBoxClosest(a, b, half, onSegment, onBox);
        // Below this the direction from box to segment is lost in rounding, and AddContact divides
        // by the distance.
        if (distance > 1e-6f)
        {
            AddContact(*result, boxPose, onSegment, onBox, distance, radius, reach);
            // Both ends too, so that a capsule lying on a face rests on two points.
            for (const Vec3& end : {a, b})
            {
                // Clamping gives the point of the box nearest to this end, since the box is
                // axis-aligned here.
                Vec3 q = glm::clamp(end, -half, half);
                float d = glm::length(end - q);
                // The last test skips an end that is itself the closest point already added, which
                // would otherwise be reported twice.
                if (d > 1e-6f && d - radius < reach && glm::length(end - onSegment) > 1e-4f)
                {
                    AddContact(*result, boxPose, end, q, d, radius, reach);
                }
            }
        }
        else
        {
            // The segment is inside the box: push out through the nearest face from its deepest point.
            float bestDepth = -1.0f;
            // The defaults matter if rounding puts every candidate just outside the box: the
            // contact then pushes along y from the closest point, with a depth of the radius
            // alone.
            int bestAxis = 1;
            Vec3 bestPoint = onSegment;
            // Four samples stand for the whole segment: the closest point, both ends and the
            // middle.
            for (const Vec3& p : {onSegment, a, b, (a + b) * 0.5f})
            {
                // Distance from the sample to the nearer face on each axis. A negative value means
                // that the sample is outside the box.
                Vec3 inside = half - glm::abs(p);
                if (inside.x < 0.0f || inside.y < 0.0f || inside.z < 0.0f)
                {
                    continue;
                }
                // The axis with the nearest face. With half extents of 1 and a sample at (0.8,
                // 0.2, 0), inside is (0.2, 0.8, 1), so x is chosen and the way out is 0.2 long.
                int k = inside.x < inside.y ? (inside.x < inside.z ? 0 : 2) : (inside.y < inside.z ? 1 : 2);
                // Of the samples, the one furthest from its nearest face decides, so that the push
                // is long enough for the deepest part.
                if (inside[k] > bestDepth)
                {
                    bestDepth = inside[k];
                    bestAxis = k;
                    bestPoint = p;
                }
            }
            Vec3 n{0.0f};
            // The sign of the sample picks the side of the axis; a sample exactly at the centre
            // goes to the positive face.
            n[bestAxis] = bestPoint[bestAxis] < 0.0f ? -1.0f : 1.0f;
            Vec3 face = bestPoint;
            face[bestAxis] = n[bestAxis] * half[bestAxis];
            // The surface of the capsule lies a radius beyond its segment, so the depths add up:
            // 0.2 to the face with a radius of 0.5 reports -0.7.
            result->addContactPoint(boxPose.getBasis() * ToBt(n), boxPose * ToBt(face),
                                    -std::max(bestDepth, 0.0f) - radius);
        }
        // Updates the points kept from earlier steps to the current poses and drops those that
        // have drifted apart.
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        // One means no impact before the end of the motion, so this pair gives continuous
        // collision nothing to stop at.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override
    {
        if (m_Manifold)
        {
            manifolds.push_back(m_Manifold);
        }
    }

    struct CreateFunc final : btCollisionAlgorithmCreateFunc
    {
        // Tells the algorithm which side is the box: false when registered for capsule against
        // box, true for box against capsule.
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override
        {
            // Bullet destroys an algorithm in place and returns its memory to the dispatcher, so
            // the memory has to come from there and not from plain new.
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
            return new (memory) CapsuleBoxAlgorithm(ci, a, b, m_swapped);
        }
    };

  private:
    // Adds one contact between a point of the capsule's segment and its nearest box point, both in
    // the box's frame. The distance must be above zero.
    static void AddContact(btManifoldResult& result, const btTransform& boxPose, const Vec3& onSegment,
                           const Vec3& onBox, float distance, float radius, float reach)
    {
        // Gap between the surfaces, negative when they overlap: a segment 0.45 from the box with a
        // radius of 0.5 gives -0.05.
        float depth = distance - radius;
        if (depth >= reach)
        {
            return;
        }
        Vec3 n = (onSegment - onBox) / distance;
        // The normal is a direction, so it takes only the box's rotation, while the point takes
        // the full pose.
        result.addContactPoint(boxPose.getBasis() * ToBt(n), boxPose * ToBt(onBox), depth);
    }

    // Owned by the dispatcher; null when the pair is not to collide.
    btPersistentManifold* m_Manifold = nullptr;
    bool m_Swapped;
};

// Bullet's solver sizes some scratch arrays exactly to each batch of bodies, so a crowd that
// slowly grows allocates at every new record. Keeping them a power of two ahead of the demand
// leaves only the rare doubling.
class Solver final : public btSequentialImpulseConstraintSolver
{
  public:
    // To be called before a step with the demand expected for it. There is one body more than
    // counted because the solver adds a fixed body of its own, and each contact gets room for two
    // friction directions.
    void Reserve(int bodies, int contacts)
    {
        Grow(m_tmpSolverBodyPool, bodies + 1);
        Grow(m_tmpSolverContactConstraintPool, contacts);
        Grow(m_tmpSolverContactFrictionConstraintPool, contacts * 2);
        Grow(m_orderTmpConstraintPool, contacts);
        Grow(m_orderFrictionConstraintPool, contacts * 2);
    }

  private:
    // Only capacity changes; the contents are left to Bullet. A demand of 65 reserves 128 and one
    // of 200 reserves 256, after which nothing is allocated until the demand passes that size.
    // Capacity is never given back.
    template <typename Array> static void Grow(Array& array, int wanted)
    {
        if (array.capacity() < wanted)
        {
            int capacity = 64;
            while (capacity < wanted)
            {
                capacity *= 2;
            }
            array.reserve(capacity);
        }
    }
};

enum class TriggerPhase : std::uint8_t
{
    Enter,
    Stay,
    Exit,
};

// An event waits between the step that found it and DispatchTriggers, and a collider may be
// destroyed in that time. The references are weak, so such an event is recognised and skipped at
// delivery.
struct TriggerEvent
{
    TriggerPhase Phase = TriggerPhase::Enter;
    Ref<Collider> A;
    Ref<Collider> B;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// 2. Records
// ---------------------------------------------------------------------------------------------

// A collider's membership of a world. Either standalone (its own Bullet object: static, moved by
// script, trigger or character) or one part of a body's shape.
struct ColliderProxy
{
    Collider* Owner = nullptr;
    PhysicsWorld* World = nullptr;
    // The scene at the moment of joining. The object may move to another scene later;
    // CollectMembers finds such members by comparing the two.
    Scene* OwnerScene = nullptr;
    // Set for a part of a body, null for a standalone collider. Once AddCollider is done, a record
    // has either this or Object.
    BodyProxy* Body = nullptr;
    std::unique_ptr<btCollisionObject> Object;
    // Owned here even when a body or its compound points at it, so the body has to be rebuilt
    // without this part before the shape is freed or reused.
    std::unique_ptr<btConvexInternalShape> Shape;
    WorldShape Geometry;                            // size in the world (pose for standalone ones)
    btTransform Local = btTransform::getIdentity(); // pose in the body's frame
    std::uint64_t Version = 0;                      // transform version last followed
    // The collider's creation index. It orders trigger pairs and breaks ties between ray hits, so
    // results do not depend on addresses or on the order of Bullet's tree.
    std::uint64_t Serial = 0;
    // Index of this record in Impl::Colliders, which lets RemoveCollider take it out without
    // searching. It must be updated whenever the record is moved in the vector.
    std::size_t Slot = 0;
    int Layer = 0;
    // False for a character, even if its collider is marked as a trigger.
    bool Trigger = false;
    bool Character = false;
    bool Moving = false; // a standalone collider seen moving: kinematic from then on
};

struct BodyProxy
{
    Rigidbody* Owner = nullptr;
    PhysicsWorld* World = nullptr;
    Scene* OwnerScene = nullptr;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound; // several parts, or one on a child object
    // In the order in which the parts were added to Compound, so a child index from Bullet is also
    // an index into this list. Each change of the list has to be followed by RebuildBody.
    std::vector<ColliderProxy*> Children;
    btTransform Offset = btTransform::getIdentity(); // object frame → body frame
    // Scale of the object at the last rebuild. Part sizes depend on it, so a change needs a
    // rebuild where a plain move only needs a teleport.
    Vec3 Scale{1.0f};
    // Transform version last written or followed. A different value means that something other
    // than the simulation moved the object.
    std::uint64_t Version = 0;
    std::size_t Slot = 0;
    int Layer = 0;
    // Mass, shape and flags are changed only while this is false; it also prevents removing the
    // body from Bullet twice.
    bool InWorld = false;
};

// ---------------------------------------------------------------------------------------------
// 3. The world
// ---------------------------------------------------------------------------------------------
struct PhysicsWorld::Impl
{
    // Members are built in the order of their declaration, not of this list, so the broadphase and
    // the solver exist by the time World receives their addresses.
    Impl(PhysicsWorld& self, PhysicsSystem& system, Scene& scene)
        : Self(self), System(system), OwnerScene(scene), Configuration(PoolsFor(system, scene)),
          Dispatcher(&Configuration), World(&Dispatcher, &Broadphase, &ContactSolver, &Configuration)
    {
        Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&Filter);
        // Fatten moving bounds along their motion, so that walking bodies are not re-inserted
        // into the broadphase tree at every step.
        Broadphase.m_prediction = 0.5f;
        // Bullet looks up algorithms by ordered pair of shape types, so both orders are
        // registered. Each entry tells the algorithm on which side the box is.
        Dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &CapsuleBox);
        Dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &BoxCapsule);
        // The step then leaves the bounds of sleeping objects alone. Code that moves or resizes an
        // object must call updateSingleAabb itself, or the broadphase keeps it at the old place.
        World.setForceUpdateAllAabbs(false);
        // Six solver rounds, as game engines commonly use, instead of Bullet's ten.
        World.getSolverInfo().m_numIterations = 6;
        Candidates.reserve(256);
        Gravity = scene.Gravity();
        World.setGravity(ToBt(Gravity));
    }

    // Bullet objects have to leave the world before they are destroyed, and the components must
    // stop pointing at records that are about to go.
    ~Impl() { RemoveAll(); }

    // Bullet keeps pools of contact manifolds and pair algorithms, 4096 each by default (4.4 MB),
    // so that pairs made during play do not allocate. The scene of objects kept across scene
    // changes holds a handful of colliders and gets small pools; a level keeps the defaults.
    static btDefaultCollisionConstructionInfo PoolsFor(PhysicsSystem& system, Scene& scene)
    {
        // Runs while Impl is still being constructed, so it is static and uses only its arguments.
        btDefaultCollisionConstructionInfo info;
        if (&scene == &system.GetApplication().DontDestroyScene())
        {
            info.m_defaultMaxPersistentManifoldPoolSize = KeptScenePoolSize;
            info.m_defaultMaxCollisionAlgorithmPoolSize = KeptScenePoolSize;
        }
        return info;
    }

    PhysicsWorld& Self;
    PhysicsSystem& System;
    Scene& OwnerScene;
    // The order of these members matters: the dispatcher uses the configuration, and World uses
    // the four before it. Destruction goes the other way round.
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher;
    btDbvtBroadphase Broadphase;
    Solver ContactSolver;
    btDiscreteDynamicsWorld World;
    // Bullet keeps plain pointers to the filter and the two create functions below, which is why
    // they are members and not temporaries.
    PairFilter Filter;
    CapsuleBoxAlgorithm::CreateFunc CapsuleBox{false};
    CapsuleBoxAlgorithm::CreateFunc BoxCapsule{true};
    // Shape of a body that has no solid collider. Bullet needs some shape, and such a body still
    // falls and carries velocity.
    btEmptyShape EmptyShape;
    // Shared by SweepCapsule and CapsuleContacts, which resize it at the start of each call. Two
    // such queries on the same world must not overlap in time.
    CapsuleShape QueryCapsule;
    Vec3 Gravity{0.0f};

    // Held by pointer so that a record keeps its address while the vector grows or reorders.
    // Components, Bullet user pointers and Pairs all refer to that address.
    std::vector<std::unique_ptr<ColliderProxy>> Colliders;
    std::vector<std::unique_ptr<BodyProxy>> Bodies;

    struct Pair
    {
        // A is the collider with the lower serial, so the same two colliders make the same pair
        // whichever way round Bullet reports them.
        ColliderProxy* A;
        ColliderProxy* B;
    };
    std::vector<Pair> Pairs;                // overlapping after the last step, sorted by serials
    std::vector<Pair> Current;              // being found
    std::vector<TriggerEvent> Events;       // found by the last step, for DispatchTriggers
    std::vector<TriggerEvent> PendingExits; // colliders that left since
    std::vector<TriggerEvent> Delivering;
    std::vector<TriggerEvent> EnterScratch;
    std::vector<TriggerEvent> StayScratch;
    // Used as a stack by DeliverTo: each call appends its receivers and cuts the vector back to
    // where it began.
    std::vector<Ref<Behaviour>> Receivers;
    // Raised by RemoveAll. If that happens inside a trigger callback, the delivery loops see it
    // and stop.
    bool ShutDown = false;

    // Result of the last broadphase search, overwritten by each query and by WakeAround. Nothing
    // that searches may be called while looping over it.
    std::vector<const btCollisionObject*> Candidates;
    std::vector<Collider*> ColliderScratch;
    // Other bodies whose list of parts changed. They are collected first so that each is rebuilt
    // once, however many parts it gains or loses.
    std::vector<BodyProxy*> DirtyBodies;

    // One bit per layer, so the layer has to be in 0..31.
    int Group(int layer) const { return static_cast<int>(1u << layer); }
    int Mask(int layer) const { return static_cast<int>(System.CollisionMask(layer)); }

    // --- standalone colliders ---

    void AddCollider(Collider& c)
    {
        // Sets up the record and its shape, then either hands the shape to the nearest rigid body
        // or gives the collider its own Bullet object. The collider must not be in a world yet.
        assert(!c.m_Proxy && "collider is already in a world");
        GameObject& go = c.GetGameObject();
        // Computed before the record exists because the kind decides which spare can be reused.
        const WorldShape geometry = c.ComputeWorldShape();
        std::unique_ptr<ColliderProxy> owned = TakeSpare(geometry.Kind);
        ColliderProxy* p = owned.get();
        p->Owner = &c;
        p->World = &Self;
        p->OwnerScene = &go.GetScene();
        p->Serial = c.CreationIndex();
        p->Layer = go.Layer();
        p->Character = c.IsCharacter();
        // Being a character wins over being a trigger, so a record is never both.
        p->Trigger = c.IsTrigger() && !p->Character;
        p->Geometry = geometry;
        // A reused record brings a shape of the right kind with it; a new one has none.
        if (!p->Shape)
        {
            p->Shape = MakeShape(p->Geometry.Kind);
        }
        ApplySize(*p->Shape, p->Geometry);
        p->Slot = Colliders.size();
        (void)c.Life(); // weak references to it are made per contact; make the token now
        c.m_Proxy = p;
        Colliders.push_back(std::move(owned));

        // Triggers and characters never become parts of a body, even with a rigid body above them;
        // they follow their own transform.
        BodyProxy* body = (p->Trigger || p->Character) ? nullptr : FindBody(c, nullptr);
        if (body)
        {
            p->Body = body;
            body->Children.push_back(p);
            // A new part changes shape, centre of mass and inertia, so the whole body is built
            // anew.
            RebuildBody(*body);
        }
        else
        {
            MakeStandalone(*p);
        }
    }

    // With `silently`, overlaps with this collider end without an exit event. The record p is
    // reset or destroyed at the end and must not be used afterwards.
    void RemoveCollider(ColliderProxy& p, bool silently)
    {
        // Comes first, while p still has its owner: the exit events are made from it, and Pairs
        // holds plain pointers to this record.
        EndPairs(p, silently);
        if (BodyProxy* body = p.Body)
        {
            p.Body = nullptr;
            body->Children.erase(std::remove(body->Children.begin(), body->Children.end(), &p),
                                 body->Children.end());
            // The body has to let go of the part's shape before the shape goes to the spares.
            RebuildBody(*body);
        }
        else
        {
            DropStandalone(p);
        }
        p.Owner->m_Proxy = nullptr;
        std::size_t slot = p.Slot;
        std::unique_ptr<ColliderProxy> gone = std::move(Colliders[slot]);
        // Removal by moving the last record into the gap: with five records and slot 1 leaving,
        // record 4 moves to slot 1 and its Slot is corrected. The test avoids moving the last
        // record onto itself.
        if (slot + 1 != Colliders.size())
        {
            Colliders[slot] = std::move(Colliders.back());
            Colliders[slot]->Slot = slot;
        }
        Colliders.pop_back();
        KeepSpare(std::move(gone));
    }

    // Pooled entities switch their colliders off and on at every hide and show: the records, shapes
    // and Bullet objects of removed colliders are kept for the next collider of the same kind.
    static constexpr std::size_t MaxSpares = 1024;
    struct SpareProxy
    {
        // Kept beside the record because resetting the record also resets the kind in its
        // Geometry.
        ShapeKind Kind;
        std::unique_ptr<ColliderProxy> Proxy;
    };
    std::vector<SpareProxy> SpareProxies;
    std::vector<std::unique_ptr<btCollisionObject>> SpareObjects;

    // Searches from the back, so the record put away last is found first. Without a match it
    // returns a new record with no shape, which AddCollider then makes.
    std::unique_ptr<ColliderProxy> TakeSpare(ShapeKind kind)
    {
        for (std::size_t i = SpareProxies.size(); i-- > 0;)
        {
            if (SpareProxies[i].Kind == kind)
            {
                std::unique_ptr<ColliderProxy> spare = std::move(SpareProxies[i].Proxy);
                SpareProxies[i] = std::move(SpareProxies.back());
                SpareProxies.pop_back();
                return spare;
            }
        }
        return std::make_unique<ColliderProxy>();
    }

    void KeepSpare(std::unique_ptr<ColliderProxy> gone)
    {
        // With the store full, or without a shape worth keeping, the record is simply destroyed on
        // return.
        if (SpareProxies.size() >= MaxSpares || !gone->Shape)
        {
            return;
        }
        const ShapeKind kind = gone->Geometry.Kind;
        // The shape is taken out before the record is reset to defaults and then put back, so no
        // layer, version or moving state reaches the next collider.
        std::unique_ptr<btConvexInternalShape> shape = std::move(gone->Shape);
        *gone = ColliderProxy{};
        gone->Shape = std::move(shape);
        SpareProxies.push_back(SpareProxy{kind, std::move(gone)});
    }

    // Objects in the store have already been removed from the world by DropStandalone.
    std::unique_ptr<btCollisionObject> TakeObject()
    {
        if (SpareObjects.empty())
        {
            return std::make_unique<btCollisionObject>();
        }
        std::unique_ptr<btCollisionObject> object = std::move(SpareObjects.back());
        SpareObjects.pop_back();
        // A fresh object in the old storage: no flags, filters or handles carried over.
        object->~btCollisionObject();
        // The unique_ptr still owns the storage, so what is built there has to be the same type as
        // before.
        new (object.get()) btCollisionObject();
        return object;
    }

    // Gives the record its own Bullet object. Used for a new collider and for a part whose body
    // has gone; the record must have no object and no body.
    void MakeStandalone(ColliderProxy& p)
    {
        std::unique_ptr<btCollisionObject> object = TakeObject();
        // Computed again because a former part's pose was last read when its body was rebuilt.
        p.Geometry = p.Owner->ComputeWorldShape();
        ApplySize(*p.Shape, p.Geometry);
        object->setCollisionShape(p.Shape.get());
        object->setWorldTransform(Pose(p.Geometry.Position, p.Geometry.Rotation));
        // Moving is kept while a collider is a part of a body, so one that has been seen moving
        // comes back as kinematic.
        bool moving = p.Moving || p.Character;
        int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        int index = 0;
        if (p.Trigger)
        {
            // Bullet still finds contacts for the object, which CollectTriggerEvents reads, but
            // the solver does not push anything apart.
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            index |= kTrigger;
        }
        if (p.Character)
        {
            index |= kCharacter;
        }
        object->setCollisionFlags(flags);
        object->setUserPointer(&p);
        // Set before addCollisionObject, since the pair filter reads it as soon as the object is
        // inserted.
        object->setUserIndex(index);
        // Resting static objects sleep, so that the step neither refreshes their bounds nor
        // tests them against each other.
        object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // The current pose has been applied, so the next SyncFromTransforms does not take the
        // collider for one that moved.
        p.Version = p.Owner->GetTransform().ChangeVersion();
        p.Local = btTransform::getIdentity();
        World.addCollisionObject(object.get(), Group(p.Layer), Mask(p.Layer));
        // After the object is in the world, so that sleeping bodies nearby wake and look for
        // contacts with it.
        WakeAround(*object);
        p.Object = std::move(object);
    }

    // Does nothing for a part of a body, which has no object, so RemoveAll can call it on each
    // record.
    void DropStandalone(ColliderProxy& p)
    {
        if (p.Object)
        {
            // Before the removal, because removing the object also discards the manifolds that
            // show what it touches.
            WakeTouching(*p.Object);
            World.removeCollisionObject(p.Object.get());
            if (SpareObjects.size() < MaxSpares)
            {
                SpareObjects.push_back(std::move(p.Object));
            }
            // Still holds the object only if the store was full; otherwise the pointer is already
            // empty.
            p.Object.reset();
        }
    }

    // Bullet leaves sleeping bodies as they are when what they touch goes away or changes, and
    // does not look for contacts between a sleeping body and a new static collider.
    void WakeTouching(const btCollisionObject& object)
    {
        // Goes through the manifolds of the whole world, so the cost grows with the number of
        // pairs. A manifold can exist for two objects that are close without touching; these wake
        // too.
        const int manifolds = Dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i)
        {
            btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                             : m->getBody1() == &object ? m->getBody0()
                                                                        : nullptr;
            // Static and kinematic objects have nothing to wake, so only dynamic bodies are
            // activated.
            if (other && (other->getUserIndex() & kDynamic))
            {
                const_cast<btCollisionObject*>(other)->activate();
            }
        }
    }

    // Wakes dynamic bodies whose bounds overlap the object's, whether or not the shapes touch. It
    // overwrites Candidates.
    void WakeAround(const btCollisionObject& object)
    {
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        GatherAabb(ToVec(min), ToVec(max));
        for (const btCollisionObject* other : Candidates)
        {
            if (other != &object && (other->getUserIndex() & kDynamic))
            {
                const_cast<btCollisionObject*>(other)->activate();
            }
        }
    }

    // `moved`: the transform changed, so a static collider becomes a kinematic one.
    void SyncStandalone(ColliderProxy& p, bool moved)
    {
        // Brings the Bullet object to the collider's current pose and size. Only for a record with
        // its own object.
        WorldShape g = p.Owner->ComputeWorldShape();
        if (!g.SameSize(p.Geometry))
        {
            ApplySize(*p.Shape, g);
        }
        p.Geometry = g;
        btCollisionObject& object = *p.Object;
        object.setWorldTransform(Pose(g.Position, g.Rotation));
        // The change is one way: once a collider has been seen moving it stays kinematic, which
        // spares switching back and forth. Characters were made kinematic at the start.
        if (moved && !p.Moving && !p.Character)
        {
            p.Moving = true;
            object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
            object.forceActivationState(DISABLE_DEACTIVATION);
        }
        // The broadphase is updated at once, so queries made before the next step already find the
        // collider in its new place.
        World.updateSingleAabb(&object);
    }

    // --- bodies ---

    BodyProxy* FindBody(const Collider& c, const Rigidbody* exclude) const
    {
        // Starts at the collider's own object and climbs, so the nearest body wins. Bodies that
        // have not joined this world are passed over.
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        {
            Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>();
            // `exclude` is for a body that is being removed: its proxy is still set at that time
            // and it would otherwise be found again.
            if (rb && rb != exclude && rb->m_Proxy && rb->m_Proxy->World == &Self)
            {
                return rb->m_Proxy;
            }
        }
        return nullptr;
    }

    // Registers the body, takes over the colliders below it and builds its shape. It works in
    // either order: colliders added later find this body through FindBody.
    void AddBody(Rigidbody& rb)
    {
        assert(!rb.m_Proxy && "rigid body is already in a world");
        GameObject& go = rb.GetGameObject();
        auto owned = std::make_unique<BodyProxy>();
        BodyProxy* b = owned.get();
        b->Owner = &rb;
        b->World = &Self;
        b->OwnerScene = &go.GetScene();
        b->Layer = go.Layer();
        // Mass, inertia and shape here are placeholders that RebuildBody replaces below. No motion
        // state is given; WriteBack copies poses to the transforms instead.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &EmptyShape,
                                                      btVector3(0.1f, 0.1f, 0.1f));
        b->Body = std::make_unique<btRigidBody>(info);
        b->Body->setUserPointer(b);
        b->Body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        // Gyroscopic effects only matter for fast spinning tops; game bodies do without the cost.
        b->Body->setFlags(b->Body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b->Slot = Bodies.size();
        (void)rb.Life();
        // Must be set before the loop below, because FindBody recognises a body by its proxy.
        rb.m_Proxy = b;
        Bodies.push_back(std::move(owned));

        // Take over the solid colliders this body is now the nearest body of.
        DirtyBodies.clear();
        ColliderScratch.clear();
        go.GetComponentsInChildren<Collider>(ColliderScratch, false);
        for (Collider* c : ColliderScratch)
        {
            // Skipped are colliders outside this world, triggers, characters, parts this body
            // already has, and colliders with another body nearer to them.
            ColliderProxy* p = c->m_Proxy;
            if (!p || p->World != &Self || p->Trigger || p->Character || p->Body == b ||
                FindBody(*c, nullptr) != b)
            {
                continue;
            }
            // The part belonged to a body further up. That body is rebuilt after the loop, once it
            // has lost all the parts it is going to lose.
            if (BodyProxy* old = p->Body)
            {
                old->Children.erase(std::remove(old->Children.begin(), old->Children.end(), p),
                                    old->Children.end());
                if (std::find(DirtyBodies.begin(), DirtyBodies.end(), old) == DirtyBodies.end())
                {
                    DirtyBodies.push_back(old);
                }
            }
            else
            {
                DropStandalone(*p);
            }
            p->Body = b;
            b->Children.push_back(p);
        }
        for (BodyProxy* old : DirtyBodies)
        {
            RebuildBody(*old);
        }
        // Also needed when no collider was found: it applies the settings and is what adds the
        // body to the Bullet world.
        RebuildBody(*b);

        btRigidBody& body = *b->Body;
        // A velocity set while the body was out of the world is applied; otherwise it starts at
        // rest, even though RemoveBody stored the velocity it had when it left.
        body.setLinearVelocity(rb.m_VelocitySetWhileAway ? ToBt(rb.m_Velocity) : btVector3(0, 0, 0));
        body.setAngularVelocity(rb.m_AngularVelocitySetWhileAway ? ToBt(rb.m_AngularVelocity)
                                                                 : btVector3(0, 0, 0));
        rb.m_VelocitySetWhileAway = false;
        rb.m_AngularVelocitySetWhileAway = false;
    }

    // With keepChildren the colliders live on in this world; without it they are left with neither
    // body nor object, which RemoveAll uses because it removes them next. The reference b is dead
    // at the end.
    void RemoveBody(BodyProxy& b, bool keepChildren)
    {
        Rigidbody& rb = *b.Owner;
        btRigidBody& body = *b.Body;
        // Stored in the component, which outlives the Bullet body.
        rb.m_Velocity = ToVec(body.getLinearVelocity());
        rb.m_AngularVelocity = ToVec(body.getAngularVelocity());
        if (b.InWorld)
        {
            // While the contacts still exist: whatever rested on this body has to wake and fall.
            WakeTouching(body);
            World.removeRigidBody(&body);
            b.InWorld = false;
        }
        std::vector<ColliderProxy*> children = std::move(b.Children);
        b.Children.clear();
        if (keepChildren)
        {
            // The parts become static again, or parts of a body further up.
            DirtyBodies.clear();
            for (ColliderProxy* p : children)
            {
                p->Body = nullptr;
                // This body's own proxy is still set, so it is excluded by name; otherwise its
                // parts would be given back to it.
                if (BodyProxy* next = FindBody(*p->Owner, &rb))
                {
                    p->Body = next;
                    next->Children.push_back(p);
                    if (std::find(DirtyBodies.begin(), DirtyBodies.end(), next) == DirtyBodies.end())
                    {
                        DirtyBodies.push_back(next);
                    }
                }
                else
                {
                    MakeStandalone(*p);
                }
            }
            for (BodyProxy* next : DirtyBodies)
            {
                RebuildBody(*next);
            }
        }
        else
        {
            for (ColliderProxy* p : children)
            {
                p->Body = nullptr;
            }
        }
        rb.m_Proxy = nullptr;
        std::size_t slot = b.Slot;
        // As in RemoveCollider, the last record fills the gap and gets its new slot.
        if (slot + 1 != Bodies.size())
        {
            Bodies[slot] = std::move(Bodies.back());
            Bodies[slot]->Slot = slot;
        }
        Bodies.pop_back(); // destroys b
    }

    static btTransform ObjectPose(const Transform& t) { return Pose(t.Position(), t.Rotation()); }

    // Shape, centre of mass and settings from the current parts; keeps the object where it is.
    void RebuildBody(BodyProxy& b)
    {
        // Takes the body out of the world, chooses a shape from its parts, recomputes offset, mass
        // and flags, and adds it again. The transform is the source of the pose; the velocity is
        // not touched.
        btRigidBody& body = *b.Body;
        if (b.InWorld)
        {
            // Bodies resting on this one are woken before their contacts are dropped by the
            // removal.
            WakeTouching(body);
            World.removeRigidBody(&body);
            b.InWorld = false;
        }
        const Transform& t = b.Owner->GetTransform();
        btTransform objectPose = ObjectPose(t);
        btTransform toObject = objectPose.inverse();
        // The Bullet body still points at the old compound, so it is kept alive until
        // setCollisionShape has replaced it.
        std::unique_ptr<btCompoundShape> oldCompound = std::move(b.Compound);
        btCollisionShape* shape = &EmptyShape;
        b.Offset = btTransform::getIdentity();
        for (ColliderProxy* p : b.Children)
        {
            // Sizes and versions are refreshed for each part first, since offset, volume and
            // inertia below depend on them.
            p->Geometry = p->Owner->ComputeWorldShape();
            ApplySize(*p->Shape, p->Geometry);
            p->Version = p->Owner->GetTransform().ChangeVersion();
        }
        // This form avoids a compound and its cost. A single part on a child object does not
        // qualify: it can move against the body, and only compounds have their parts checked for
        // that.
        if (b.Children.size() == 1 && &b.Children[0]->Owner->GetGameObject() == &b.Owner->GetGameObject())
        {
            // One part on the body's own object: the body is that shape, its frame the part's.
            ColliderProxy* p = b.Children[0];
            // The part's pose seen from the object, taken as the body's frame. A collider centred
            // at (0, 1, 0) on an unrotated object gives an offset of one unit up.
            b.Offset = toObject * Pose(p->Geometry.Position, p->Geometry.Rotation);
            p->Local = btTransform::getIdentity();
            shape = p->Shape.get();
        }
        else if (!b.Children.empty())
        {
            btVector3 centre(0, 0, 0);
            float total = 0.0f;
            for (ColliderProxy* p : b.Children)
            {
                p->Local = toObject * Pose(p->Geometry.Position, p->Geometry.Rotation);
                // The floor keeps the total above zero when the parts have no volume, since it is
                // divided by below.
                float v = std::max(Volume(p->Geometry), 1e-6f);
                centre += p->Local.getOrigin() * v;
                total += v;
            }
            // The centre of mass is the average of the part centres weighted by volume: a part of
            // volume 1 at x = 0 and one of volume 3 at x = 4 give x = 3. The body's axes stay
            // those of the object.
            b.Offset = btTransform(btQuaternion::getIdentity(), centre / total);
            btTransform fromCentre = b.Offset.inverse();
            // False leaves out the compound's own bounding tree, and the second argument reserves
            // room for the parts.
            b.Compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.Children.size()));
            for (ColliderProxy* p : b.Children)
            {
                // Local was relative to the object up to here; from now on it is relative to the
                // centre of mass, as Bullet and the queries expect.
                p->Local = fromCentre * p->Local;
                b.Compound->addChildShape(p->Local, p->Shape.get());
            }
            shape = b.Compound.get();
        }
        body.setCollisionShape(shape);
        oldCompound.reset();
        b.Scale = t.LossyScale();
        b.Version = t.ChangeVersion();
        // Comes after setCollisionShape because the inertia is computed from the shape, and before
        // addRigidBody because Bullet sorts bodies into static and moving by their flags when they
        // are added.
        ApplyBodySettings(b);
        // Object pose times offset gives the body pose; WriteBack applies the inverse.
        body.setCenterOfMassTransform(objectPose * b.Offset);
        World.addRigidBody(&body, Group(b.Layer), Mask(b.Layer));
        b.InWorld = true;
    }

    // Only while the body is out of the world.
    void ApplyBodySettings(BodyProxy& b)
    {
        btRigidBody& body = *b.Body;
        const Rigidbody& rb = *b.Owner;
        // Both flags are cleared first, so a body that was kinematic can become dynamic again.
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (rb.m_IsKinematic)
        {
            body.setMassProps(0.0f, btVector3(0, 0, 0)); // marks it static; the flags below say otherwise
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setUserIndex(kBody);
            // Kept awake for good, so that Bullet goes on following its pose while script moves
            // it.
            body.forceActivationState(DISABLE_DEACTIVATION);
        }
        else
        {
            float mass = std::max(rb.m_Mass, kMinMass);
            btVector3 inertia(0, 0, 0);
            btCollisionShape* shape = body.getCollisionShape();
            if (shape == &EmptyShape)
            {
                // The empty shape cannot compute an inertia, so a tenth of the mass is used on
                // each axis: 1 for a mass of 10. It gives the body a finite resistance to turning.
                inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
            }
            else
            {
                shape->calculateLocalInertia(mass, inertia);
            }
            body.setMassProps(mass, inertia);
            body.setCollisionFlags(flags);
            // PairFilter and the wake functions read this flag, so it has to change together with
            // the kinematic state.
            body.setUserIndex(kBody | kDynamic);
            // The body starts awake with its rest timer at zero, so new settings take effect even
            // if it was asleep.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.0f);
        }
        body.updateInertiaTensor();
        RigidbodyConstraints c = rb.m_Constraints;
        // A factor of zero cancels forces and contact impulses along that world axis; one leaves
        // it free.
        body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                       HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                       HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                        HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                        HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
        // The flag as well as the vector has to be set: without the flag, adding the body or
        // changing the world's gravity would give it gravity again.
        if (rb.m_UseGravity)
        {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(World.getGravity());
        }
        else
        {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    // A part's size or centre changed.
    void ShapeChanged(ColliderProxy& p)
    {
        // A standalone collider is woken around twice: before the change for what touches the old
        // size, after it for what the new size reaches.
        if (!p.Body)
        {
            WakeTouching(*p.Object);
            // False, because a resize alone does not turn a static collider into a kinematic one.
            SyncStandalone(p, false);
            WakeAround(*p.Object);
            return;
        }
        BodyProxy& b = *p.Body;
        if (b.Compound)
        {
            // In a compound a new size or centre also shifts the centre of mass and with it the
            // local pose of each part.
            RebuildBody(b);
            return;
        }
        // The single part: resize in place and move the body's frame to the new centre.
        btRigidBody& body = *b.Body;
        // The common case of one collider resized every frame, done without removing the body from
        // the world or allocating a compound.
        const Transform& t = b.Owner->GetTransform();
        btTransform objectPose = ObjectPose(t);
        p.Geometry = p.Owner->ComputeWorldShape();
        ApplySize(*p.Shape, p.Geometry);
        // The body's frame sits at the collider's centre, so a new centre moves the frame; the
        // object itself stays where it is.
        b.Offset = objectPose.inverse() * Pose(p.Geometry.Position, p.Geometry.Rotation);
        // A kinematic body has no mass for Bullet, so giving it one here would undo its setting.
        if (!b.Owner->m_IsKinematic)
        {
            float mass = std::max(b.Owner->m_Mass, kMinMass);
            btVector3 inertia(0, 0, 0);
            p.Shape->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
        }
        body.setCenterOfMassTransform(objectPose * b.Offset);
        World.updateSingleAabb(&body);
        // A sleeping body would not notice that its shape has changed, so it is forced awake.
        body.activate(true);
    }

    // Empties the world without reporting exits: waiting events are dropped. Delivering is left
    // alone, as this may run from a callback inside the loop over it; ShutDown stops that loop.
    void RemoveAll()
    {
        ShutDown = true;
        Pairs.clear();
        Events.clear();
        PendingExits.clear();
        // From the back, so that no other record has to be moved.
        while (!Bodies.empty())
        {
            RemoveBody(*Bodies.back(), false);
        }
        for (auto& p : Colliders)
        {
            // Former parts of bodies have no object left, and for those this does nothing.
            DropStandalone(*p);
            p->Owner->m_Proxy = nullptr;
        }
        Colliders.clear();
    }

    // The layer is recorded even for a part of a body, but there it changes no filter: contacts of
    // a part go by the layer of its body.
    void SetLayer(ColliderProxy& p, int layer)
    {
        p.Layer = layer;
        if (p.Object)
        {
            btBroadphaseProxy* handle = p.Object->getBroadphaseHandle();
            handle->m_collisionFilterGroup = Group(layer);
            handle->m_collisionFilterMask = Mask(layer);
            // Bullet replaces the proxy with a new one that copies group and mask from the old, so
            // they have to be written before this call. The new proxy's pairs are filtered afresh,
            // and `handle` must not be used any more.
            World.refreshBroadphaseProxy(p.Object.get());
        }
    }

    void SetLayer(BodyProxy& b, int layer)
    {
        b.Layer = layer;
        if (b.InWorld)
        {
            btBroadphaseProxy* handle = b.Body->getBroadphaseHandle();
            handle->m_collisionFilterGroup = Group(layer);
            handle->m_collisionFilterMask = Mask(layer);
            World.refreshBroadphaseProxy(b.Body.get());
        }
    }

    // ------------------------------------------------------------------------------------------
    // 4. The fixed step
    // ------------------------------------------------------------------------------------------

    void SyncFromTransforms()
    {
        // Compares version numbers, so an object at rest costs one comparison and no shape
        // computation. Runs at the start of each step and on demand through SyncTransforms.
        for (auto& owned : Colliders)
        {
            ColliderProxy& p = *owned;
            const GameObject& go = p.Owner->GetGameObject();
            if (go.Layer() != p.Layer)
            {
                SetLayer(p, go.Layer());
            }
            // Parts of bodies are followed in the second loop, through their body.
            if (p.Body)
            {
                continue;
            }
            std::uint64_t v = go.GetTransform().ChangeVersion();
            if (v != p.Version)
            {
                p.Version = v;
                SyncStandalone(p, true);
            }
        }
        for (std::size_t i = 0; i < Bodies.size(); ++i)
        {
            BodyProxy& b = *Bodies[i];
            const GameObject& go = b.Owner->GetGameObject();
            if (go.Layer() != b.Layer)
            {
                SetLayer(b, go.Layer());
            }
            bool rebuild = false;
            // Without a compound the one part sits on the body's own object, and the check of that
            // transform below covers it.
            if (b.Compound)
            {
                for (ColliderProxy* p : b.Children)
                {
                    const Transform& ct = p->Owner->GetTransform();
                    // Moving the parent may change a child's version as well, so a new version
                    // only leads to a closer look in PartMovedOnBody.
                    if (ct.ChangeVersion() != p->Version)
                    {
                        p->Version = ct.ChangeVersion();
                        rebuild = rebuild || PartMovedOnBody(b, *p);
                    }
                }
            }
            const Transform& t = go.GetTransform();
            if (t.ChangeVersion() != b.Version)
            {
                b.Version = t.ChangeVersion();
                // A new scale changes the size of the parts and needs a rebuild; a new position or
                // rotation only moves the body as it is.
                if (t.LossyScale() != b.Scale)
                {
                    rebuild = true;
                }
                else
                {
                    Teleport(b, t);
                }
            }
            if (rebuild)
            {
                RebuildBody(b);
            }
        }
    }

    // Whether a part on a child object has moved against the body, or changed size.
    bool PartMovedOnBody(const BodyProxy& b, const ColliderProxy& p) const
    {
        // Compares where the part should be on the body with where it is, in the object's frame. A
        // part carried along by the body gives the same result as before, and no rebuild follows.
        WorldShape g = p.Owner->ComputeWorldShape();
        if (!g.SameSize(p.Geometry))
        {
            return true;
        }
        // Local is relative to the body frame and Offset leads from the object to that frame, so
        // their product is the part as seen from the object.
        btTransform expected = b.Offset * p.Local;
        btTransform actual = ObjectPose(b.Owner->GetTransform()).inverse() * Pose(g.Position, g.Rotation);
        // Tolerances absorb the rounding of going through world space: 1e-8 is a squared length,
        // so 0.0001 units. The absolute value of the dot product is used because q and -q are the
        // same rotation.
        return (expected.getOrigin() - actual.getOrigin()).length2() > 1e-8f ||
               std::abs(std::abs(expected.getRotation().dot(actual.getRotation())) - 1.0f) > 1e-6f;
    }

    // Moves the body to the transform without resetting its velocity, so a body placed elsewhere
    // by script continues with the motion it had.
    void Teleport(BodyProxy& b, const Transform& t)
    {
        btRigidBody& body = *b.Body;
        btTransform pose = ObjectPose(t) * b.Offset;
        body.setWorldTransform(pose);
        if (!b.Owner->m_IsKinematic)
        {
            // Kinematic bodies keep their last pose here: Bullet derives their velocity from it.
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        World.updateSingleAabb(&body);
    }

    // Transforms flow into Bullet, Bullet simulates, the result flows back, and trigger overlaps
    // are read from the contacts of this step. No callback runs here; DispatchTriggers delivers
    // the events later.
    void Step(float dt)
    {
        const Vec3& g = OwnerScene.Gravity();
        // Compared first because setGravity goes through the bodies of the world.
        if (g != Gravity)
        {
            Gravity = g;
            World.setGravity(ToBt(g));
        }
        SyncFromTransforms();
        // A manifold holds up to four points; 64 more leave room for pairs that begin in this
        // step. Ten manifolds ask for 104 contacts, which reserves 128.
        ContactSolver.Reserve(static_cast<int>(Bodies.size()), 4 * Dispatcher.getNumManifolds() + 64);
        // With zero substeps Bullet advances once by exactly dt instead of dividing time into
        // steps of its own, so the caller decides the step length.
        World.stepSimulation(dt, 0, dt);
        WriteBack(dt);
        CollectTriggerEvents();
    }

    void WriteBack(float dt)
    {
        for (auto& owned : Bodies)
        {
            BodyProxy& b = *owned;
            const Rigidbody& rb = *b.Owner;
            btRigidBody& body = *b.Body;
            // Kinematic bodies are driven by their transform and must not write to it; sleeping
            // ones have not moved.
            if (!b.InWorld || rb.m_IsKinematic || !body.isActive())
            {
                continue;
            }
            if (rb.m_Drag > 0.0f)
            {
                // Drag takes away a share of the velocity per second: a drag of 2 with dt 0.02
                // leaves 0.96 of it. The clamp matters for large values: a drag of 60 would give
                // -0.2 and turn the body round, so it stops instead.
                body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.m_Drag * dt));
            }
            if (rb.m_AngularDrag > 0.0f)
            {
                body.setAngularVelocity(body.getAngularVelocity() *
                                        std::max(0.0f, 1.0f - rb.m_AngularDrag * dt));
            }
            // From the body's frame back to the object's, the inverse of what RebuildBody and
            // Teleport apply.
            btTransform pose = body.getWorldTransform() * b.Offset.inverse();
            Transform& t = b.Owner->GetTransform();
            t.SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
            // Records our own write, so that the next sync does not mistake it for a move by
            // script and teleport the body.
            b.Version = t.ChangeVersion();
            if (b.Compound)
            {
                for (ColliderProxy* p : b.Children)
                {
                    // The children moved along with the body, so their versions are brought up to
                    // date for the same reason.
                    p->Version = p->Owner->GetTransform().ChangeVersion();
                }
            }
        }
    }

    // ------------------------------------------------------------------------------------------
    // 5. Trigger contacts
    // ------------------------------------------------------------------------------------------

    static ColliderProxy* Resolve(const btCollisionObject* object, int childIndex)
    {
        // Finds the collider behind one side of a contact. Null if it is a body with no parts
        // left.
        if (object->getUserIndex() & kBody)
        {
            auto* b = static_cast<BodyProxy*>(object->getUserPointer());
            if (b->Children.empty())
            {
                return nullptr;
            }
            // The child index has a meaning only for compounds; otherwise, or when it is out of
            // range, the first part stands for the body.
            if (b->Compound && childIndex >= 0 && childIndex < static_cast<int>(b->Children.size()))
            {
                return b->Children[static_cast<std::size_t>(childIndex)];
            }
            return b->Children[0];
        }
        return static_cast<ColliderProxy*>(object->getUserPointer());
    }

    // Triggers within a body's or a character's own hierarchy are part of it, not things it meets.
    static bool SameThing(const ColliderProxy& a, const ColliderProxy& b)
    {
        if (&a.Owner->GetGameObject() == &b.Owner->GetGameObject())
        {
            return true;
        }
        auto hosts = [](const ColliderProxy& x, const ColliderProxy& y)
        {
            // The root that a collider belongs to: its body's object for a part, its own object
            // for a character. Plain static colliders and triggers have none, so two of them are
            // the same thing only on the same object.
            const Transform* host = x.Body        ? &x.Body->Owner->GetTransform()
                                    : x.Character ? &x.Owner->GetTransform()
                                                  : nullptr;
            return host && y.Owner->GetTransform().IsChildOf(*host);
        };
        // Either side may be the host, as a pair is ordered by serial and not by role.
        return hosts(a, b) || hosts(b, a);
    }

    static bool Before(const Pair& a, const Pair& b)
    {
        // Orders by A's serial, then by B's. The merge in CollectTriggerEvents needs both lists
        // sorted this way.
        return a.A->Serial != b.A->Serial ? a.A->Serial < b.A->Serial : a.B->Serial < b.B->Serial;
    }

    static bool Same(const Pair& a, const Pair& b) { return a.A == b.A && a.B == b.B; }

    static TriggerEvent MakeEvent(TriggerPhase phase, const Pair& pair)
    {
        return TriggerEvent{phase, Ref<Collider>(pair.A->Owner), Ref<Collider>(pair.B->Owner)};
    }

    // Compares the pairs that overlap now with those of the previous step: new ones enter, missing
    // ones exit, the rest stay. Events are appended, so several steps before one DispatchTriggers
    // add up.
    void CollectTriggerEvents()
    {
        Current.clear();
        const int manifolds = Dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i)
        {
            const btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (((a->getUserIndex() | b->getUserIndex()) & kTrigger) == 0)
            {
                continue;
            }
            const int contacts = m->getNumContacts();
            for (int k = 0; k < contacts; ++k)
            {
                const btManifoldPoint& pt = m->getContactPoint(k);
                // Manifolds also hold points that are still slightly apart; only zero or negative
                // distance counts as an overlap.
                if (pt.getDistance() > 0.0f)
                {
                    continue;
                }
                ColliderProxy* pa = Resolve(a, pt.m_index0);
                ColliderProxy* pb = Resolve(b, pt.m_index1);
                if (pa && pb && pa != pb && !SameThing(*pa, *pb))
                {
                    // The lower serial goes first, so that the same two colliders compare equal
                    // from step to step.
                    Current.push_back(pa->Serial < pb->Serial ? Pair{pa, pb} : Pair{pb, pa});
                }
                // One touching point is enough to decide the manifold.
                break;
            }
        }
        std::sort(Current.begin(), Current.end(), Before);
        // Two colliders may share more than one manifold. After sorting, equal pairs are
        // neighbours and collapse into one, so there is one event per pair.
        Current.erase(std::unique(Current.begin(), Current.end(), Same), Current.end());

        // Exits first (those left over from colliders that went away, then this step's), then
        // enters, then stays.
        for (TriggerEvent& e : PendingExits)
        {
            Events.push_back(std::move(e));
        }
        PendingExits.clear();
        EnterScratch.clear();
        StayScratch.clear();
        std::size_t i = 0;
        std::size_t j = 0;
        // Walks both sorted lists together. With (1,2) and (1,5) before and (1,2) and (3,4) now:
        // (1,2) is in both and stays, (1,5) comes before (3,4) and exits, and (3,4) is left over
        // and enters.
        while (i < Pairs.size() || j < Current.size())
        {
            if (j == Current.size() || (i < Pairs.size() && Before(Pairs[i], Current[j])))
            {
                Events.push_back(MakeEvent(TriggerPhase::Exit, Pairs[i++]));
            }
            else if (i == Pairs.size() || Before(Current[j], Pairs[i]))
            {
                EnterScratch.push_back(MakeEvent(TriggerPhase::Enter, Current[j++]));
            }
            else
            {
                StayScratch.push_back(MakeEvent(TriggerPhase::Stay, Current[j]));
                ++i;
                ++j;
            }
        }
        for (TriggerEvent& e : EnterScratch)
        {
            Events.push_back(std::move(e));
        }
        for (TriggerEvent& e : StayScratch)
        {
            Events.push_back(std::move(e));
        }
        // This step's pairs become the ones to compare with next time; the old vector is kept for
        // its storage.
        std::swap(Pairs, Current);
    }

    // Called while the record is still whole. The exits are made now, because the next step can no
    // longer see that the pair existed.
    void EndPairs(const ColliderProxy& p, bool silently)
    {
        auto involved = [&](const Pair& pair) { return pair.A == &p || pair.B == &p; };
        if (!silently)
        {
            for (const Pair& pair : Pairs)
            {
                if (involved(pair))
                {
                    PendingExits.push_back(MakeEvent(TriggerPhase::Exit, pair));
                }
            }
        }
        // Done even when silent: Pairs must not keep a pointer to a record that is about to be
        // reused.
        Pairs.erase(std::remove_if(Pairs.begin(), Pairs.end(), involved), Pairs.end());
    }

    // Runs the callbacks of the events collected so far. Each pair is told from both sides, A
    // first.
    void DispatchTriggers()
    {
        ShutDown = false;
        // The list is moved aside so that callbacks can cause new events without changing the one
        // being walked. Exits caused by a callback wait in PendingExits for the next step.
        std::swap(Delivering, Events);
        Events.clear();
        for (std::size_t i = 0; i < Delivering.size() && !ShutDown; ++i)
        {
            const TriggerEvent& e = Delivering[i];
            Deliver(e.Phase, e.A, e.B);
            // The first callback may have emptied the world, in which case the other side is not
            // told.
            if (!ShutDown)
            {
                Deliver(e.Phase, e.B, e.A);
            }
        }
        Delivering.clear();
    }

    void Deliver(TriggerPhase phase, const Ref<Collider>& self, const Ref<Collider>& other)
    {
        Collider* c = self.Get();
        // If either collider was destroyed since the step, the event is dropped, exits included.
        if (!c || !other)
        {
            return;
        }
        GameObject& go = c->GetGameObject();
        GameObject* bodyObject = nullptr;
        // A part on a child object also reports to the object carrying the rigid body. When both
        // are the same object it is told once.
        if (c->m_Proxy && c->m_Proxy->Body && &c->m_Proxy->Body->Owner->GetGameObject() != &go)
        {
            bodyObject = &c->m_Proxy->Body->Owner->GetGameObject();
        }
        // Held weakly, since the callbacks of the first delivery may destroy the body's object.
        Ref<GameObject> bodyRef(bodyObject);
        DeliverTo(go, phase, other);
        if (GameObject* b = bodyRef.Get())
        {
            DeliverTo(*b, phase, other);
        }
    }

    void DeliverTo(GameObject& go, TriggerPhase phase, const Ref<Collider>& other)
    {
        if (!go.ActiveInHierarchy() || go.IsDestroying())
        {
            return;
        }
        // Weak references first: a callback may add, remove or destroy components.
        const std::size_t start = Receivers.size();
        // Components are listed before any callback runs, because a callback may change the
        // component list that this loop goes through.
        for (const auto& component : go.Components())
        {
            if (auto* b = dynamic_cast<Behaviour*>(component.get()))
            {
                Receivers.emplace_back(b);
            }
        }
        // Fixed before the callbacks: anything a nested delivery appends lies beyond it and is not
        // ours.
        const std::size_t end = Receivers.size();
        for (std::size_t i = start; i < end && !ShutDown; ++i)
        {
            // Looked up by index on each round, since a nested delivery may grow the vector and
            // move its storage.
            Behaviour* b = Receivers[i].Get();
            Collider* o = other.Get();
            // Checked on each round too: once the other collider is gone there is nothing left to
            // report to the remaining receivers.
            if (!o)
            {
                break;
            }
            // An earlier callback may have switched off or destroyed this object, so its later
            // behaviours are skipped.
            if (!b || !b->GetGameObject().ActiveInHierarchy() || b->GetGameObject().IsDestroying())
            {
                continue;
            }
            switch (phase)
            {
            case TriggerPhase::Enter:
                b->OnTriggerEnter(*o);
                break;
            case TriggerPhase::Stay:
                b->OnTriggerStay(*o);
                break;
            case TriggerPhase::Exit:
                b->OnTriggerExit(*o);
                break;
            }
        }
        // Cuts off our own entries and leaves those of an outer call in place.
        Receivers.resize(start);
    }

    // ------------------------------------------------------------------------------------------
    // 6. Queries
    // ------------------------------------------------------------------------------------------

    struct AabbCollector final : btBroadphaseAabbCallback
    {
        explicit AabbCollector(std::vector<const btCollisionObject*>& out) : Out(out) {}
        bool process(const btBroadphaseProxy* proxy) override
        {
            Out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // True continues the search; the callback only collects and leaves the exact tests to
            // the caller.
            return true;
        }
        std::vector<const btCollisionObject*>& Out;
    };

    struct RayCollector final : btBroadphaseRayCallback
    {
        RayCollector(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
            : Out(out)
        {
            // The two points must differ, since a zero vector has no direction. Both ray queries
            // reject such input before they come here.
            btVector3 dir = (to - from).normalized();
            for (int i = 0; i < 3; ++i)
            {
                // The tree's slab test multiplies by the inverse direction. An axis the ray does
                // not move along gets a huge number in place of a division by zero.
                m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
            }
            // Length of the ray, beyond which the tree is not searched.
            m_lambda_max = dir.dot(to - from);
        }
        bool process(const btBroadphaseProxy* proxy) override
        {
            Out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
        std::vector<const btCollisionObject*>& Out;
    };

    // Collects objects whose broadphase bounds meet the box. Those bounds are fattened and no
    // layer is checked, so the result can hold too many objects and an exact test must follow.
    void GatherAabb(const Vec3& min, const Vec3& max)
    {
        Candidates.clear();
        AabbCollector collector(Candidates);
        Broadphase.aabbTest(ToBt(min), ToBt(max), collector);
    }

    // Each collider of a Bullet object with its pose in the world.
    template <typename F> static void ForEachPart(const btCollisionObject* object, F&& f)
    {
        if (object->getUserIndex() & kBody)
        {
            const auto* b = static_cast<const BodyProxy*>(object->getUserPointer());
            const btTransform& pose = object->getWorldTransform();
            for (ColliderProxy* p : b->Children)
            {
                // The pose comes from Bullet's current body pose, so parts are right even though
                // their Geometry still holds the pose of the last rebuild. For a body of one part
                // Local is the identity.
                f(*p, pose * p->Local);
            }
        }
        else
        {
            f(*static_cast<ColliderProxy*>(object->getUserPointer()), object->getWorldTransform());
        }
    }

    static bool Passes(const ColliderProxy& p, std::uint32_t mask, QueryTriggers triggers)
    {
        if (p.Trigger && triggers == QueryTriggers::Ignore)
        {
            return false;
        }
        // Read from the object, so a layer changed since the last sync already counts for these
        // queries.
        int layer = p.Owner->GetGameObject().Layer();
        return ((mask >> layer) & 1u) != 0;
    }

    // Takes the size from the record and the pose from Bullet, replacing the stored pose, which
    // can be out of date for parts of bodies.
    static WorldShape ShapeAt(const ColliderProxy& p, const btTransform& pose)
    {
        WorldShape w = p.Geometry;
        w.Position = ToVec(pose.getOrigin());
        w.Rotation = ToQuat(pose.getRotation());
        return w;
    }

    // Nearest hit along the ray. The tree gives candidates in no useful order, so all are tested
    // exactly and the best is kept. `hit` may be null when only the answer matters, and is left as
    // it was on a miss.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t mask,
                 QueryTriggers triggers, RaycastHit* hit)
    {
        float length = glm::length(direction);
        // Written as a negated comparison so that a distance that is not a number is refused along
        // with zero and negative ones.
        if (length < 1e-8f || !(maxDistance > 0.0f))
        {
            return false;
        }
        // With a unit direction, t is a distance in world units: direction (0, 0, 2) with
        // maxDistance 5 still reaches 5 units, not 10.
        Vec3 dir = direction / length;
        float reach = std::min(maxDistance, kMaxRayLength);
        Candidates.clear();
        RayCollector collector(ToBt(origin), ToBt(origin + dir * reach), Candidates);
        Broadphase.rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
        bool found = false;
        float best = reach;
        std::uint64_t bestSerial = 0;
        RaycastHit result;
        for (const btCollisionObject* object : Candidates)
        {
            ForEachPart(object,
                        [&](const ColliderProxy& p, const btTransform& pose)
                        {
                            if (!Passes(p, mask, triggers))
                            {
                                return;
                            }
                            float t = 0.0f;
                            Vec3 n{0.0f};
                            // The limit passed in shrinks with each hit found, which lets farther
                            // shapes fail early. At equal distance the older collider wins, so the
                            // answer does not depend on the order of the candidates.
                            if (ShapeMath::Raycast(ShapeAt(p, pose), origin, dir, best, t, n) &&
                                (!found || t < best || (t == best && p.Serial < bestSerial)))
                            {
                                found = true;
                                best = t;
                                bestSerial = p.Serial;
                                result = RaycastHit{p.Owner, origin + dir * t, n, t};
                            }
                        });
        }
        if (found && hit)
        {
            *hit = result;
        }
        return found;
    }

    // Like Raycast, but each shape is tested against the full reach and gives at most one hit.
    // `out` is emptied even when the input is refused.
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t mask,
                   QueryTriggers triggers, std::vector<RaycastHit>& out)
    {
        out.clear();
        float length = glm::length(direction);
        if (length < 1e-8f || !(maxDistance > 0.0f))
        {
            return 0;
        }
        Vec3 dir = direction / length;
        float reach = std::min(maxDistance, kMaxRayLength);
        Candidates.clear();
        RayCollector collector(ToBt(origin), ToBt(origin + dir * reach), Candidates);
        Broadphase.rayTest(ToBt(origin), ToBt(origin + dir * reach), collector);
        for (const btCollisionObject* object : Candidates)
        {
            ForEachPart(object,
                        [&](const ColliderProxy& p, const btTransform& pose)
                        {
                            float t = 0.0f;
                            Vec3 n{0.0f};
                            if (Passes(p, mask, triggers) &&
                                ShapeMath::Raycast(ShapeAt(p, pose), origin, dir, reach, t, n))
                            {
                                out.push_back(RaycastHit{p.Owner, origin + dir * t, n, t});
                            }
                        });
        }
        // Nearest first, with the creation index deciding ties, so equal scenes give equal lists.
        std::sort(out.begin(), out.end(),
                  [](const RaycastHit& a, const RaycastHit& b)
                  {
                      return a.Distance != b.Distance
                                 ? a.Distance < b.Distance
                                 : a.Collider->CreationIndex() < b.Collider->CreationIndex();
                  });
        return static_cast<int>(out.size());
    }

    // Common part of OverlapSphere and CheckSphere: the broadphase narrows the search, then layer,
    // trigger and exact shape tests decide. The callers have already refused a negative radius.
    template <typename Visit>
    void ForEachSphereOverlap(const Vec3& centre, float radius, std::uint32_t mask, QueryTriggers triggers,
                              Visit&& visit)
    {
        GatherAabb(centre - Vec3(radius), centre + Vec3(radius));
        for (const btCollisionObject* object : Candidates)
        {
            ForEachPart(object,
                        [&](const ColliderProxy& p, const btTransform& pose)
                        {
                            if (Passes(p, mask, triggers) &&
                                ShapeMath::OverlapsSphere(ShapeAt(p, pose), centre, radius))
                            {
                                visit(p);
                            }
                        });
        }
    }

    int OverlapSphere(const Vec3& centre, float radius, std::uint32_t mask, QueryTriggers triggers,
                      std::vector<Collider*>& out)
    {
        out.clear();
        // Refuses negative radii and NaN; a radius of zero is allowed and tests a single point.
        if (!(radius >= 0.0f))
        {
            return 0;
        }
        ForEachSphereOverlap(centre, radius, mask, triggers,
                             [&](const ColliderProxy& p) { out.push_back(p.Owner); });
        // Sorted by creation, because the order of the tree changes as objects move.
        std::sort(out.begin(), out.end(),
                  [](const Collider* a, const Collider* b)
                  { return a->CreationIndex() < b->CreationIndex(); });
        return static_cast<int>(out.size());
    }

    bool CheckSphere(const Vec3& centre, float radius, std::uint32_t mask, QueryTriggers triggers)
    {
        if (!(radius >= 0.0f))
        {
            return false;
        }
        bool found = false;
        ForEachSphereOverlap(centre, radius, mask, triggers, [&](const ColliderProxy&) { found = true; });
        return found;
    }

    // p0 and p1 are the centres of the caps, so the capsule reaches a radius beyond each of them,
    // as the bounds below allow for.
    bool CheckCapsule(const Vec3& p0, const Vec3& p1, float radius, std::uint32_t mask,
                      QueryTriggers triggers)
    {
        if (!(radius >= 0.0f))
        {
            return false;
        }
        GatherAabb(glm::min(p0, p1) - Vec3(radius), glm::max(p0, p1) + Vec3(radius));
        if (Candidates.empty())
        {
            return false;
        }
        bool found = false;
        for (const btCollisionObject* object : Candidates)
        {
            ForEachPart(object,
                        [&](const ColliderProxy& p, const btTransform& pose)
                        {
                            // A lambda cannot leave the loop in ForEachPart, so the remaining
                            // parts are skipped here once one has been found.
                            if (found || !Passes(p, mask, triggers))
                            {
                                return;
                            }
                            if (p.Geometry.Kind != ShapeKind::Box)
                            {
                                found = ShapeMath::CapsuleOverlapsRound(ShapeAt(p, pose), p0, p1, radius);
                                return;
                            }
                            // The segment is taken into the box's frame, and the capsule overlaps
                            // if the segment comes within a radius of the box: a distance of 0.4
                            // with a radius of 0.5 is an overlap.
                            btTransform toBox = pose.inverse();
                            Vec3 onSegment, onBox;
                            found = ShapeMath::SegmentBoxClosest(
                                        ToVec(toBox * ToBt(p0)), ToVec(toBox * ToBt(p1)),
                                        p.Geometry.HalfExtents, onSegment, onBox) <= radius;
                        });
            if (found)
            {
                break;
            }
        }
        return found;
    }

    // ------------------------------------------------------------------------------------------
    // 7. Character support
    // ------------------------------------------------------------------------------------------

    struct SweepCallback final : btCollisionWorld::ConvexResultCallback
    {
        // Replaces Bullet's two-way filter: only the layer of the object is tested against the
        // caller's mask. Triggers never stop a sweep, and the character's own object is left out.
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == Ignore || (object->getUserIndex() & kTrigger))
            {
                return false;
            }
            return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & Mask) != 0;
        }
        // Called for each hit. Bullet uses the returned fraction as the limit for further tests,
        // so returning the old one means that this hit is ignored.
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
        {
            // Bullet may give the normal in the frame of the object that was hit; it is turned
            // into world space, where Direction is.
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Surfaces we slide along (within about 3 degrees) or move away from do not stop us.
            if (n.dot(Direction) > -0.05f || r.m_hitFraction >= m_closestHitFraction)
            {
                return m_closestHitFraction;
            }
            m_closestHitFraction = r.m_hitFraction;
            Normal = n;
            // Despite the member's name, Bullet's own closest-hit callback treats this as a
            // world-space point for convex sweeps, and so does this one.
            Point = r.m_hitPointLocal;
            Hit = true;
            return m_closestHitFraction;
        }
        const btCollisionObject* Ignore = nullptr;
        std::uint32_t Mask = 0;
        btVector3 Direction{0, 0, 0};
        btVector3 Normal{0, 0, 0};
        btVector3 Point{0, 0, 0};
        bool Hit = false;
    };

    // Null for a collider outside a world and for a part of a body, which has no object of its
    // own; nothing is ignored then.
    static const btCollisionObject* ObjectOf(const Collider* c)
    {
        return c && c->m_Proxy ? c->m_Proxy->Object.get() : nullptr;
    }

    // Moves an upright capsule from one centre to another and reports the first thing in the way.
    // A result without a hit means that the path is free or too short to test.
    PhysicsWorld::SweepResult SweepCapsule(float radius, float halfHeight, const Vec3& from, const Vec3& to,
                                           std::uint32_t mask, const Collider* ignore)
    {
        PhysicsWorld::SweepResult result;
        Vec3 delta = to - from;
        float length = glm::length(delta);
        // Such a short move has no reliable direction, and the division below would blow up.
        if (length < 1e-6f)
        {
            return result;
        }
        QueryCapsule.Resize(radius, halfHeight);
        SweepCallback callback;
        callback.Ignore = ObjectOf(ignore);
        callback.Mask = mask;
        callback.Direction = ToBt(delta / length);
        // Both ends have no rotation, so the sweep is a pure shift of a capsule standing along y.
        btTransform a = Pose(from, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        btTransform b = Pose(to, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        World.convexSweepTest(&QueryCapsule, a, b, callback, 0.0f);
        if (callback.Hit)
        {
            result.Hit = true;
            // The fraction is relative to the whole move: 0.25 of a move of 2 units is a distance
            // of 0.5.
            result.Distance = callback.m_closestHitFraction * length;
            result.Normal = Math::Normalize(ToVec(callback.Normal));
            result.Point = ToVec(callback.Point);
        }
        return result;
    }

    // Lists colliders closer than `reach` to an upright capsule, overlapping ones with a negative
    // distance. At most maxCount entries are written to `out`, in broadphase order; when it is
    // full, the rest are left out.
    int CapsuleContacts(float radius, float halfHeight, const Vec3& centre, float reach, std::uint32_t mask,
                        const Collider* ignore, PhysicsWorld::Contact* out, int maxCount)
    {
        // Half size of the capsule's bounds, widened by reach; only y includes the half height.
        Vec3 extent(radius + reach, radius + halfHeight + reach, radius + reach);
        GatherAabb(centre - extent, centre + extent);
        const btCollisionObject* self = ObjectOf(ignore);
        QueryCapsule.Resize(radius, halfHeight);
        btTransform capsulePose = Pose(centre, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        int count = 0;
        for (const btCollisionObject* object : Candidates)
        {
            // The layer tested is that of the Bullet object, so for a part it is the layer of its
            // body.
            if (object == self || count == maxCount ||
                (static_cast<std::uint32_t>(object->getBroadphaseHandle()->m_collisionFilterGroup) & mask) ==
                    0)
            {
                continue;
            }
            ForEachPart(
                object,
                [&](const ColliderProxy& p, const btTransform& pose)
                {
                    float distance = 0.0f;
                    btVector3 normal;
                    // Repeats the count test because one body can have several parts. The capsule
                    // is passed first, so the normal points from the collider towards the capsule.
                    if (p.Trigger || count == maxCount ||
                        !ConvexDistance(QueryCapsule, capsulePose, *p.Shape, pose, distance, normal) ||
                        distance >= reach)
                    {
                        return;
                    }
                    out[count++] = PhysicsWorld::Contact{Math::Normalize(ToVec(normal)), distance};
                });
        }
        return count;
    }

    // ------------------------------------------------------------------------------------------
    // 8. Debug lines
    // ------------------------------------------------------------------------------------------

    void AppendDebugLines(std::vector<DebugLine>& out) const
    {
        static const Color kStatic{0.3f, 0.8f, 0.3f, 1.0f};
        static const Color kMoving{0.3f, 0.5f, 1.0f, 1.0f};
        static const Color kTriggerColor{1.0f, 0.85f, 0.2f, 1.0f};
        static const Color kCharacterColor{0.2f, 0.9f, 1.0f, 1.0f};
        static const Color kAwake{1.0f, 0.5f, 0.1f, 1.0f};
        static const Color kAsleep{0.5f, 0.35f, 0.2f, 1.0f};
        static const Color kKinematic{0.6f, 0.4f, 1.0f, 1.0f};
        for (const auto& owned : Colliders)
        {
            const ColliderProxy& p = *owned;
            btTransform pose;
            Color color = kStatic;
            // A part is drawn at the pose Bullet has for its body, so the lines show what is
            // simulated and not what the transform says.
            if (p.Body)
            {
                const btRigidBody& body = *p.Body->Body;
                pose = body.getWorldTransform() * p.Local;
                color = p.Body->Owner->m_IsKinematic ? kKinematic : body.isActive() ? kAwake : kAsleep;
            }
            else if (p.Object)
            {
                pose = p.Object->getWorldTransform();
                color = p.Trigger     ? kTriggerColor
                        : p.Character ? kCharacterColor
                        : p.Moving    ? kMoving
                                      : kStatic;
            }
            else
            {
                continue;
            }
            ShapeMath::AppendLines(ShapeAt(p, pose), color, out);
        }
    }
};

// ---------------------------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSystem& system, Scene& scene)
{
    // Has to come before Impl is built, since its Bullet members allocate in their constructors
    // and that memory must be freed by the matching function.
    RouteBulletAllocations();
    m_Impl = std::make_unique<Impl>(*this, system, scene);
}

// Defined here, where Impl is a complete type, as unique_ptr needs for deleting it.
PhysicsWorld::~PhysicsWorld() = default;

Scene& PhysicsWorld::GetScene() const
{
    return m_Impl->OwnerScene;
}

PhysicsSystem& PhysicsWorld::System() const
{
    return m_Impl->System;
}

void PhysicsWorld::Add(Collider& collider)
{
    m_Impl->AddCollider(collider);
}

// Does nothing for a collider that is in no world or in another one, so callers need not check.
void PhysicsWorld::Remove(Collider& collider, bool silently)
{
    if (collider.m_Proxy && collider.m_Proxy->World == this)
    {
        m_Impl->RemoveCollider(*collider.m_Proxy, silently);
    }
}

void PhysicsWorld::Add(Rigidbody& body)
{
    m_Impl->AddBody(body);
}

void PhysicsWorld::Remove(Rigidbody& body)
{
    if (body.m_Proxy && body.m_Proxy->World == this)
    {
        // True keeps the colliders in the world: they become standalone or join a body further up.
        m_Impl->RemoveBody(*body.m_Proxy, true);
    }
}

// Appends to `out` without clearing it, colliders before bodies. It only reads, so the caller can
// remove the members found afterwards without disturbing these loops.
void PhysicsWorld::CollectMembers(const Scene* scene, std::vector<Component*>& out) const
{
    // With a scene, selects the members whose object is in it now; with null, those whose object
    // is in another scene than when they joined.
    auto wanted = [scene](const Scene* joined, const Scene& now)
    { return scene ? &now == scene : &now != joined; };
    for (const auto& p : m_Impl->Colliders)
    {
        if (wanted(p->OwnerScene, p->Owner->GetGameObject().GetScene()))
        {
            out.push_back(p->Owner);
        }
    }
    for (const auto& b : m_Impl->Bodies)
    {
        if (wanted(b->OwnerScene, b->Owner->GetGameObject().GetScene()))
        {
            out.push_back(b->Owner);
        }
    }
}

void PhysicsWorld::RemoveAll()
{
    m_Impl->RemoveAll();
}

// Sets each layer to the value it has already. That reads the masks again and makes Bullet filter
// the pairs anew.
void PhysicsWorld::LayerMatrixChanged()
{
    for (auto& p : m_Impl->Colliders)
    {
        m_Impl->SetLayer(*p, p->Layer);
    }
    for (auto& b : m_Impl->Bodies)
    {
        m_Impl->SetLayer(*b, b->Layer);
    }
}

void PhysicsWorld::Step(float dt)
{
    m_Impl->Step(dt);
}

void PhysicsWorld::DispatchTriggers()
{
    m_Impl->DispatchTriggers();
}

// Lets queries between steps see transforms changed since the last step, without simulating.
void PhysicsWorld::SyncTransforms()
{
    m_Impl->SyncFromTransforms();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers, RaycastHit* hit)
{
    return m_Impl->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             std::uint32_t layerMask, QueryTriggers triggers, std::vector<RaycastHit>& out)
{
    return m_Impl->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
}

int PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                                QueryTriggers triggers, std::vector<Collider*>& out)
{
    return m_Impl->OverlapSphere(centre, radius, layerMask, triggers, out);
}

bool PhysicsWorld::CheckSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                               QueryTriggers triggers)
{
    return m_Impl->CheckSphere(centre, radius, layerMask, triggers);
}

bool PhysicsWorld::CheckCapsule(const Vec3& p0, const Vec3& p1, float radius, std::uint32_t layerMask,
                                QueryTriggers triggers)
{
    return m_Impl->CheckCapsule(p0, p1, radius, layerMask, triggers);
}

PhysicsWorld::SweepResult PhysicsWorld::SweepCapsule(float radius, float halfHeight, const Vec3& from,
                                                     const Vec3& to, std::uint32_t layerMask,
                                                     const Collider* ignore)
{
    return m_Impl->SweepCapsule(radius, halfHeight, from, to, layerMask, ignore);
}

int PhysicsWorld::CapsuleContacts(float radius, float halfHeight, const Vec3& centre, float reach,
                                  std::uint32_t layerMask, const Collider* ignore, Contact* out, int maxCount)
{
    return m_Impl->CapsuleContacts(radius, halfHeight, centre, reach, layerMask, ignore, out, maxCount);
}

// Updates the collider's Bullet object right after a move, so that other queries in the same step
// find it at the new place.
void PhysicsWorld::CharacterMoved(Collider& character)
{
    if (ColliderProxy* p = character.m_Proxy; p && p->World == this && p->Object)
    {
        m_Impl->SyncStandalone(*p, true);
        // Noted as followed, so that the next SyncFromTransforms does not do the same work again.
        p->Version = character.GetTransform().ChangeVersion();
    }
}

void PhysicsWorld::AppendDebugLines(std::vector<DebugLine>& out) const
{
    m_Impl->AppendDebugLines(out);
}

std::size_t PhysicsWorld::ColliderCount() const
{
    return m_Impl->Colliders.size();
}

std::size_t PhysicsWorld::BodyCount() const
{
    return m_Impl->Bodies.size();
}

PhysicsWorld& PhysicsWorld::Of(const ColliderProxy& proxy)
{
    return *proxy.World;
}

Rigidbody* PhysicsWorld::AttachedBody(const ColliderProxy& proxy)
{
    return proxy.Body ? proxy.Body->Owner : nullptr;
}

void PhysicsWorld::ColliderShapeChanged(ColliderProxy& proxy)
{
    proxy.World->m_Impl->ShapeChanged(proxy);
}

void PhysicsWorld::BodySettingsChanged(BodyProxy& proxy)
{
    // A full rebuild, because mass, flags and gravity may only be changed while the body is out of
    // the world.
    proxy.World->m_Impl->RebuildBody(proxy);
}

Vec3 PhysicsWorld::BodyVelocity(const BodyProxy& proxy)
{
    return ToVec(proxy.Body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(BodyProxy& proxy, const Vec3& velocity)
{
    // The velocity of a kinematic body follows from how its transform moves, so a value set here
    // has no place.
    if (proxy.Owner->m_IsKinematic)
    {
        return;
    }
    // Multiplied per axis by the lock factors: (3, 4, 5) with y frozen becomes (3, 0, 5).
    proxy.Body->setLinearVelocity(ToBt(velocity) * proxy.Body->getLinearFactor());
    // A sleeping body keeps its velocity but is not moved by the step, so it is woken.
    proxy.Body->activate(true);
}

Vec3 PhysicsWorld::BodyAngularVelocity(const BodyProxy& proxy)
{
    return ToVec(proxy.Body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(BodyProxy& proxy, const Vec3& radiansPerSecond)
{
    if (proxy.Owner->m_IsKinematic)
    {
        return;
    }
    proxy.Body->setAngularVelocity(ToBt(radiansPerSecond) * proxy.Body->getAngularFactor());
    proxy.Body->activate(true);
}

// Ignored for kinematic bodies. Forces add up until the next step and act over its length;
// impulses change the velocity at once. Bullet applies the axis locks itself.
void PhysicsWorld::AddBodyForce(BodyProxy& proxy, const Vec3& force, ForceMode mode)
{
    btRigidBody& body = *proxy.Body;
    if (proxy.Owner->m_IsKinematic)
    {
        return;
    }
    // The same lower limit as in ApplyBodySettings, so that the mass cancels out exactly in the
    // two modes that ignore it.
    float mass = std::max(proxy.Owner->m_Mass, kMinMass);
    btVector3 f = ToBt(force);
    switch (mode)
    {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's division by it: 10 units/s² on a mass of 2 is a
        // force of 20, which again gives 10.
        body.applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // In the same way, an impulse of velocity times mass changes the velocity by just that
        // amount.
        body.applyCentralImpulse(f * mass);
        break;
    }
    body.activate(true);
}

bool PhysicsWorld::BodySleeping(const BodyProxy& proxy)
{
    // A kinematic body is never reported as sleeping, whatever its state in Bullet.
    return !proxy.Owner->m_IsKinematic && !proxy.Body->isActive();
}

void PhysicsWorld::WakeBody(BodyProxy& proxy)
{
    proxy.Body->activate(true);
}

Vec3 PhysicsWorld::BodyCenterOfMass(const BodyProxy& proxy)
{
    // In world space. The body's frame has its origin at the centre of mass: the collider's centre
    // for a single part, the volume-weighted centre for a compound.
    return ToVec(proxy.Body->getCenterOfMassPosition());
}
} // namespace Engine
