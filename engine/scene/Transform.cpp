/*
 * Stores each pose relative to the parent and derives world values from the parent chain. World
 * setters convert their input into the parent's space and store that. Every pose change ends in
 * MarkDirty, which invalidates the cached matrices of the whole subtree; LocalToWorldMatrix
 * rebuilds them when next asked. Rotation and LossyScale skip the cache and walk up the parents
 * instead. SetParent changes the links, the scene and the pose together, then refreshes activity.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine
{
// Does not stop at children that are already dirty, because their version must still rise with
// each change above them.
void Transform::MarkDirty()
{
    m_Dirty = true;
    ++m_Version;
    for (Transform* child : m_Children)
    {
        child->MarkDirty();
    }
}

std::uint64_t Transform::ChangeVersion() const
{
    return m_Version;
}

void Transform::SetLocalPosition(const Vec3& p)
{
    m_LocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& r)
{
    // Kept at unit length, so that repeated small turns do not build up rounding error.
    m_LocalRotation = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s)
{
    m_LocalScale = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const
{
    if (m_Dirty)
    {
        Mat4 local = Math::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        // Parent on the left: a point goes through the local transform first, then the parent's.
        // The recursion rebuilds dirty ancestors on the way and stops at the first clean one.
        m_LocalToWorld = m_Parent ? m_Parent->LocalToWorldMatrix() * local : local;
        m_Dirty = false;
    }
    return m_LocalToWorld;
}

Mat4 Transform::WorldToLocalMatrix() const
{
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::Position() const
{
    // glm matrices are column-major, so column 3 holds the translation.
    return Vec3(LocalToWorldMatrix()[3]);
}

Quat Transform::Rotation() const
{
    Quat r = m_LocalRotation;
    for (const Transform* p = m_Parent; p; p = p->m_Parent)
    {
        // Each ancestor multiplies from the left, giving grandparent * parent * local. Working
        // from quaternions keeps scale out of the result.
        r = p->m_LocalRotation * r;
    }
    return glm::normalize(r);
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate under a
// rotated parent with uneven scale. A scale of (2,1,1) under (3,1,1) gives (6,1,1).
Vec3 Transform::LossyScale() const
{
    Vec3 s = m_LocalScale;
    for (const Transform* p = m_Parent; p; p = p->m_Parent)
    {
        s *= p->m_LocalScale;
    }
    return s;
}

void Transform::SetPosition(const Vec3& p)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& r)
{
    // Solves parentRotation * local = r for local.
    SetLocalRotation(m_Parent ? glm::inverse(m_Parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r)
{
    if (m_Parent)
    {
        m_LocalPosition = m_Parent->InverseTransformPoint(p);
        m_LocalRotation = glm::normalize(glm::inverse(m_Parent->Rotation()) * r);
    }
    else
    {
        m_LocalPosition = p;
        m_LocalRotation = glm::normalize(r);
    }
    // One call after both fields are set, so the version rises once and the subtree is walked
    // once.
    MarkDirty();
}

Vec3 Transform::Forward() const
{
    return Rotation() * Math::Forward;
}

Vec3 Transform::Up() const
{
    return Rotation() * Math::Up;
}

Vec3 Transform::Right() const
{
    return Rotation() * Math::Right;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp)
{
    Vec3 dir = worldTarget - Position();
    // A target at our own position gives no direction to face, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f)
    {
        return;
    }
    SetRotation(Math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space)
{
    Quat q = Math::Euler(eulerDegrees);
    if (space == Space::Self)
    {
        // Multiplying on the right turns about the object's own axes; on the left, as in the other
        // branch, about the world axes.
        SetLocalRotation(m_LocalRotation * q);
    }
    else
    {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space)
{
    Quat q = Math::AngleAxis(degrees, axis);
    if (space == Space::Self)
    {
        SetLocalRotation(m_LocalRotation * q);
    }
    else
    {
        SetRotation(q * Rotation());
    }
}

void Transform::Translate(const Vec3& delta, Space space)
{
    if (space == Space::Self)
    {
        // The delta is rotated but not scaled, so its length is in world units even under a scaled
        // parent.
        SetPosition(Position() + TransformDirection(delta));
    }
    else
    {
        SetPosition(Position() + delta);
    }
}

Vec3 Transform::TransformPoint(const Vec3& local) const
{
    // A w of 1 makes the translation apply; directions use the rotation alone and keep their
    // length.
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const
{
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const
{
    return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const
{
    return glm::inverse(Rotation()) * world;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->m_Parent)
    {
        t = t->m_Parent;
    }
    return *t;
}

int Transform::SiblingIndex() const
{
    if (!m_Parent)
    {
        const auto& roots = GetGameObject().GetScene().RootObjects();
        auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(m_Parent->m_Children.begin(), m_Parent->m_Children.end(), this);
    return static_cast<int>(it - m_Parent->m_Children.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!m_Parent)
    {
        return;
    }
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts among the siblings left after the removal. Moving A in [A,B,C] to 2 leaves
    // [B,C], and inserting at 2 gives [B,C,A]; an index of 99 is clamped to the same place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Starts at this transform, so it is also true for itself. SetParent relies on that to refuse an
// object as its own parent.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->m_Parent)
    {
        if (t == &other)
        {
            return true;
        }
    }
    return false;
}

// Takes the first child with a matching name at each level and never backtracks to a later one of
// the same name. For "FlyRing/Body" it steps to FlyRing, then looks for Body among its children; a
// miss sets current to null and ends the loop.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current)
    {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children)
        {
            if (child->GetGameObject().Name() == name)
            {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Still being at the start means the path was empty, which counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

void Transform::RemoveChild(Transform* child)
{
    m_Children.erase(std::remove(m_Children.begin(), m_Children.end(), child), m_Children.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_Parent)
    {
        return;
    }
    if (parent && parent->IsChildOf(*this))
    {
        return; // would make a cycle
    }
    // Read before the links change, since all three are worked out through the old parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    GameObject& self = GetGameObject();
    Scene& oldScene = self.GetScene();
    if (m_Parent)
    {
        m_Parent->RemoveChild(this);
    }
    else
    {
        oldScene.RemoveRoot(self);
    }
    m_Parent = parent;
    if (parent)
    {
        parent->m_Children.push_back(this);
        Scene& newScene = parent->GetGameObject().GetScene();
        if (&newScene != &oldScene)
        {
            self.MoveToScene(newScene);
        }
    }
    else
    {
        oldScene.AddRoot(self);
    }

    if (worldPositionStays)
    {
        if (m_Parent)
        {
            m_LocalPosition = m_Parent->InverseTransformPoint(worldPos);
            m_LocalRotation = glm::normalize(glm::inverse(m_Parent->Rotation()) * worldRot);
            Vec3 ps = m_Parent->LossyScale();
            // Divides out the parent's scale per axis: world 6 under parent 3 stores 2. An axis
            // the parent flattens to 0 gets 0, avoiding a division by zero.
            m_LocalScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0);
        }
        else
        {
            m_LocalPosition = worldPos;
            m_LocalRotation = worldRot;
            m_LocalScale = worldScale;
        }
    }
    // Needed even when the local pose is kept, because the new parent changes the world matrix.
    MarkDirty();
    // Comes last because it can run component callbacks, which should see the finished links and
    // pose.
    self.UpdateActiveInHierarchy(m_Parent ? m_Parent->GetGameObject().ActiveInHierarchy() : true);
}
} // namespace Engine
