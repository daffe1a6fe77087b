/*
 * Moves an upright capsule through the physics world by sweeps, sliding along what it meets and
 * stepping onto low edges. Move copies the world shape and the limits into a Pass, pushes the
 * capsule out of anything too close, then travels up, across and down; the helpers change only
 * that Pass. The transform is written once at the end, by the distance the capsule covered. The
 * grounded state left by one Move decides whether the next may step up.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine
{
namespace
{
// Motion still left after this many hits in one slide is dropped.
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr int kMaxContacts = 8;
} // namespace

// State of one Move: where the capsule is and what it has touched.
struct CharacterController::Pass
{
    PhysicsWorld* World = nullptr;
    std::uint32_t Mask = 0;
    float Radius = 0.0f;
    float HalfHeight = 0.0f;
    float Skin = 0.0f;
    float MinWalkableUp = 0.0f; // cosine of the slope limit
    // Centre of the capsule, which differs from the object's position when the collider has a
    // centre offset.
    Vec3 Position{0.0f};
    Vec3 LastHitPoint{0.0f};
    float StepTop = 0.0f; // edges up to this height are steps to stand on, whatever their slope
    bool Below = false;   // touched walkable ground while moving across
    bool Landed = false;  // the way down ended on walkable ground
};

void CharacterController::SetCenter(const Vec3& center)
{
    if (center != m_Center)
    {
        m_Center = center;
        ShapeChanged();
    }
}

void CharacterController::SetRadius(float radius)
{
    assert(radius >= 0.0f && "character radius must not be negative");
    radius = std::max(radius, 0.0f);
    if (radius != m_Radius)
    {
        m_Radius = radius;
        ShapeChanged();
    }
}

void CharacterController::SetHeight(float height)
{
    assert(height >= 0.0f && "character height must not be negative");
    height = std::max(height, 0.0f);
    if (height != m_Height)
    {
        m_Height = height;
        ShapeChanged();
    }
}

void CharacterController::SetStepOffset(float offset)
{
    // Step offset, slope limit and skin width do not alter the shape, so no ShapeChanged is
    // needed; the next Move reads them.
    m_StepOffset = std::max(offset, 0.0f);
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetSkinWidth(float width)
{
    // Kept above zero because the ground probe and the recovery threshold are both multiples of
    // the skin.
    m_SkinWidth = std::max(width, 0.0001f);
}

bool CharacterController::MoverEnabled() const
{
    return Enabled() && IsActiveInHierarchy();
}

WorldShape CharacterController::ComputeWorldShape() const
{
    const Transform& t = GetTransform();
    Vec3 s = glm::abs(t.LossyScale());
    WorldShape w;
    w.Kind = ShapeKind::Capsule;
    // The offset is scaled but not rotated, and no rotation is set: the capsule stays upright
    // however the object turns.
    w.Position = t.Position() + m_Center * s;
    w.Radius = m_Radius * std::max(s.x, s.z);
    w.HalfHeight = std::max(0.0f, m_Height * s.y * 0.5f - w.Radius);
    return w;
}

// Moves the capsule along motion up to the first hit and returns the distance covered. A zero
// hitNormal tells the caller that nothing was hit, which includes a motion too short to sweep.
float CharacterController::SweepAlong(Pass& pass, const Vec3& motion, Vec3& hitNormal) const
{
    hitNormal = Vec3(0.0f);
    float length = glm::length(motion);
    if (length < 1e-7f)
    {
        return 0.0f;
    }
    Vec3 dir = motion / length;
    PhysicsWorld::SweepResult hit = pass.World->SweepCapsule(pass.Radius, pass.HalfHeight, pass.Position,
                                                             pass.Position + motion, pass.Mask, this);
    if (!hit.Hit)
    {
        pass.Position += motion;
        return length;
    }
    // Stop short so that the skin stays between us and the surface.
    float back = pass.Skin / std::max(-glm::dot(dir, hit.Normal), 0.1f);
    // When already nearer than the back-off, the capsule stays where it is instead of moving
    // backwards.
    float travel = std::clamp(hit.Distance - back, 0.0f, length);
    pass.Position += dir * travel;
    pass.LastHitPoint = hit.Point;
    hitNormal = hit.Normal;
    return travel;
}

void CharacterController::Slide(Pass& pass, const Vec3& motion) const
{
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i)
    {
        float length = glm::length(remaining);
        if (length < 1e-5f)
        {
            return;
        }
        Vec3 normal;
        float travel = SweepAlong(pass, remaining, normal);
        if (normal == Vec3(0.0f))
        {
            return;
        }
        // Keep only the part not yet travelled: 1.0 with 0.4 covered leaves 0.6.
        remaining *= (length - travel) / length;
        if (normal.y >= pass.MinWalkableUp)
        {
            pass.Below = true; // walkable ground or a slope we may go up
        }
        else
        {
            // Too steep to walk: a wall, whatever its tilt.
            normal.y = 0.0f;
            float flat = glm::length(normal);
            if (flat < 1e-4f)
            {
                // A nearly vertical normal, such as a flat ceiling's, has no sideways direction to
                // slide along.
                return;
            }
            normal /= flat;
        }
        // Removes the part of the motion along the normal; on walkable ground the rest follows the
        // slope upwards.
        remaining -= normal * glm::dot(remaining, normal);
    }
}

void CharacterController::Recover(Pass& pass) const
{
    // Something moved into us (a body, a door moved by script): step out to the skin distance.
    PhysicsWorld::Contact contacts[kMaxContacts];
    for (int i = 0; i < kRecoverIterations; ++i)
    {
        int count = pass.World->CapsuleContacts(pass.Radius, pass.HalfHeight, pass.Position, pass.Skin,
                                                pass.Mask, this, contacts, kMaxContacts);
        const PhysicsWorld::Contact* deepest = nullptr;
        for (int k = 0; k < count; ++k)
        {
            // Only contacts nearer than half the skin count, so a capsule resting at skin distance
            // is not nudged each time. With skin 0.08, a distance of 0.05 is ignored, while -0.02
            // pushes out by 0.10.
            if (contacts[k].Distance < pass.Skin * 0.5f &&
                (!deepest || contacts[k].Distance < deepest->Distance))
            {
                deepest = &contacts[k];
            }
        }
        if (!deepest)
        {
            return;
        }
        // Only the deepest contact is resolved per round; the contacts are queried again because
        // this push changes the other distances.
        pass.Position += deepest->Normal * (pass.Skin - deepest->Distance);
    }
}

void CharacterController::Descend(Pass& pass, float distance, float probe) const
{
    // Down, sliding off anything too steep to stand on (a steep roof, an edge higher than a step).
    Vec3 remaining = -Math::Up * (distance + probe);
    bool hitAnything = false;
    for (int i = 0; i < kSlideIterations; ++i)
    {
        float length = glm::length(remaining);
        if (length < 1e-6f)
        {
            break;
        }
        Vec3 normal;
        float travel = SweepAlong(pass, remaining, normal);
        if (normal == Vec3(0.0f))
        {
            break;
        }
        hitAnything = true;
        // The round bottom of the capsule meets a step's edge with a tilted normal that can fail
        // the slope test, so upward-facing hits at or below StepTop count as ground too.
        if (normal.y >= pass.MinWalkableUp || (normal.y > 0.0f && pass.LastHitPoint.y <= pass.StepTop))
        {
            pass.Landed = true;
            return;
        }
        remaining *= (length - travel) / length;
        // What remains runs down along the steep surface in the next round.
        remaining -= normal * glm::dot(remaining, normal);
    }
    if (!hitAnything)
    {
        pass.Position.y += probe; // nothing below within the probe: do not drop by it
    }
}

void CharacterController::Travel(Pass& pass, const Vec3& delta, float stepUp) const
{
    // Up (the step and any rise), across (sliding), then down (the step back, any fall, and a
    // short probe for the ground).
    Vec3 normal;
    Vec3 across(delta.x, 0.0f, delta.z);
    float rise = stepUp + std::max(delta.y, 0.0f);
    float risen = rise > 0.0f ? SweepAlong(pass, Math::Up * rise, normal) : 0.0f;
    if (glm::dot(across, across) > 1e-12f)
    {
        Slide(pass, across);
    }
    // Only the step is taken back, and only as far as it was really climbed: a step of 0.3 stopped
    // by a ceiling at 0.1 goes down 0.1, while a rise of 0.2 on top of a full step is kept. The
    // capsule floats about one skin above the ground, so a probe of two skins reaches it.
    Descend(pass, std::min(risen, stepUp) + std::max(-delta.y, 0.0f), 2.0f * pass.Skin);
}

Vec3 CharacterController::Move(const Vec3& delta)
{
    if (!MoverEnabled())
    {
        return Vec3(0.0f);
    }
    Transform& t = GetTransform();
    PhysicsWorld* world = CurrentWorld();
    if (!world)
    {
        // With no world there is nothing to collide with, so the whole delta is applied.
        t.SetPosition(t.Position() + delta);
        m_Grounded = false;
        return delta;
    }
    WorldShape shape = ComputeWorldShape();
    Pass pass;
    pass.World = world;
    pass.Mask = world->System().CollisionMask(GetGameObject().Layer());
    pass.Radius = shape.Radius;
    pass.HalfHeight = shape.HalfHeight;
    pass.Skin = m_SkinWidth;
    // Compared with the y of unit normals: a limit of 45 degrees accepts a y of about 0.707 or
    // more.
    pass.MinWalkableUp = std::cos(m_SlopeLimit * Math::Deg2Rad);
    pass.Position = shape.Position;
    const Vec3 start = shape.Position;

    Recover(pass);
    // Measured from the feet after recovery and before the step up: feet at 1.0, step 0.3 and skin
    // 0.08 give 1.38.
    pass.StepTop = pass.Position.y - shape.HalfHeight - shape.Radius + m_StepOffset + m_SkinWidth;
    // Saved so that a second attempt starts with the same position and cleared ground flags.
    const Pass recovered = pass;
    bool sideways = delta.x * delta.x + delta.z * delta.z > 1e-12f;
    // In the air or without sideways motion there is no step up, so a jump does not gain extra
    // height.
    float stepUp = m_Grounded && sideways ? m_StepOffset : 0.0f;
    Travel(pass, delta, stepUp);
    if (stepUp > 0.0f && !pass.Landed)
    {
        // A step is only taken onto something we can stand on; otherwise walk without it.
        pass = recovered;
        Travel(pass, delta, 0.0f);
    }
    m_Grounded = pass.Landed || pass.Below;

    // Includes the push from recovery, so the result can be non-zero even for a zero delta.
    Vec3 moved = pass.Position - start;
    // Added as an offset because the Pass tracks the capsule's centre.
    t.SetPosition(t.Position() + moved);
    world->CharacterMoved(*this);
    return moved;
}

void CharacterController::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = Enabled();
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    // Values are written straight to the fields, not through the setters, so one ShapeChanged at
    // the end covers them all.
    Json::Read(fields, "center", m_Center, context);
    struct Field
    {
        const char* Key;
        float* Value;
        float Min;
    };
    const Field kFields[] = {
        {"radius", &m_Radius, 0.0f},          {"height", &m_Height, 0.0f},
        {"stepOffset", &m_StepOffset, 0.0f},  {"slopeLimit", &m_SlopeLimit, 0.0f},
        {"skinWidth", &m_SkinWidth, 0.0001f},
    };
    for (const Field& f : kFields)
    {
        float value = 0.0f;
        if (Json::Read(fields, f.Key, value, context))
        {
            // A value below the minimum is reported and the previous one stays.
            if (value < f.Min)
            {
                context.Error(std::string("CharacterController ") + f.Key + " is too small");
            }
            else
            {
                *f.Value = value;
            }
        }
    }
    ShapeChanged();
}
} // namespace Engine
