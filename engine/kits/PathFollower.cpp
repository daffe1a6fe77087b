/*
 * Moves an object along its waypoints by spending a distance budget each frame. Start fixes the
 * origin for relative waypoints; Update then walks until the frame's distance is used up. m_Next
 * and m_Finished carry the walk from frame to frame, and Restart resets just these two, leaving
 * the object where it stands.
 */
#include "engine/kits/PathFollower.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
void PathFollower::Restart()
{
    m_Next = 0;
    m_Finished = false;
}

Vec3 PathFollower::WaypointPosition(std::size_t i) const
{
    return Relative ? m_Origin + Waypoints[i] : Waypoints[i];
}

void PathFollower::Start()
{
    // Taken once, before the object moves, so relative waypoints don't drift along with it.
    m_Origin = GetTransform().Position();
}

void PathFollower::Update()
{
    if (m_Finished || Waypoints.empty() || Speed <= 0.0f)
    {
        return;
    }
    Transform& t = GetTransform();
    Vec3 position = t.Position();
    // Metres to cover this frame: speed 1.5 over 0.1 s gives 0.15, shared among the waypoints
    // passed on the way.
    float budget = Speed * Time().DeltaTime();
    Vec3 heading(0.0f);
    // A lap can end inside one frame; waypoints on top of each other must not spin for ever.
    std::size_t steps = 0;
    const std::size_t maxSteps = Waypoints.size() + 1;
    while (budget > 0.0f && steps++ < maxSteps)
    {
        // Waypoints is public and may have shrunk since the last frame, so the index is checked
        // before use.
        if (m_Next >= Waypoints.size())
        {
            m_Next = 0;
        }
        const Vec3 target = WaypointPosition(m_Next);
        const Vec3 toTarget = target - position;
        const float distance = Math::Length(toTarget);
        if (distance > budget)
        {
            heading = toTarget / distance;
            position += heading * budget;
            budget = 0.0f;
            break;
        }
        // A waypoint at the current position has no direction; dividing by zero would spoil the
        // heading.
        if (distance > 0.0f)
        {
            heading = toTarget / distance;
        }
        position = target;
        budget -= distance;
        ++m_Next;
        if (m_Next >= Waypoints.size())
        {
            if (!Loop)
            {
                m_Finished = true;
                break;
            }
            m_Next = 0;
        }
    }
    t.SetPosition(position);
    // Height is dropped to keep the object upright on slopes, and a purely vertical move keeps the
    // old rotation.
    Vec3 flat(heading.x, 0.0f, heading.z);
    if (OrientToPath && Math::Length(flat) > 1e-5f)
    {
        t.SetRotation(Math::LookRotation(flat));
    }
    if (m_Finished && OnComplete)
    {
        auto done = OnComplete; // the callback may remove this component
        done();
    }
}

void PathFollower::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    Json::Read(fields, "speed", Speed, context);
    Json::Read(fields, "loop", Loop, context);
    Json::Read(fields, "orientToPath", OrientToPath, context);
    Json::Read(fields, "relative", Relative, context);
    if (auto it = fields.find("waypoints"); it != fields.end())
    {
        // The list is replaced as a whole, and bad entries are skipped: [[0,0,0], "x", [1,0,0]]
        // leaves two waypoints and reports one error.
        Waypoints.clear();
        bool bad = !it->is_array();
        if (!bad)
        {
            for (const auto& w : *it)
            {
                Vec3 p;
                if (!Json::ReadVec3(w, p))
                {
                    bad = true;
                    continue;
                }
                Waypoints.push_back(p);
            }
        }
        if (bad)
        {
            context.Error("field 'waypoints' should be a list of [x, y, z]");
        }
    }
    if (Speed < 0.0f)
    {
        context.Error("field 'speed' must not be negative");
        Speed = 0.0f;
    }
}
} // namespace Engine
