/*
 * Turns the settings of a particle effect into the JSON of a ParticleSystem component. ToJson
 * reads the struct without changing it and takes the particle limit from Capacity, so the limit
 * follows the rate, lifetime and bursts and is not set by hand. Some fields are written only when
 * their value calls for them.
 */
#include "tools/entitygen/Particles.h"

#include "tools/entitygen/SceneNode.h"
#include "tools/entitygen/Shapes.h"

#include <cmath>

namespace Tools::EntityGen
{
namespace
{
Json RangeJson(const Range& r)
{
    // Equal bounds collapse to one number, so {2, 2} is written as 2 and {1, 2} as the pair [1,
    // 2].
    if (r.Min == r.Max)
    {
        return Num(r.Min);
    }
    return Json::array({Num(r.Min), Num(r.Max)});
}
} // namespace

int Particles::Capacity() const
{
    int burst = 0;
    for (const auto& b : Bursts)
    {
        burst += b.second;
    }
    // Takes the longest lifetime and counts every burst as alive together, whatever its time. A
    // rate of 20, a longest lifetime of 0.5 and one burst of 10 give 20 alive, so the result is
    // ceil(25) + 4 = 29.
    const double alive = Rate * Lifetime.Max + burst;
    return static_cast<int>(std::ceil(alive * 1.25)) + 4;
}

Json Particles::ToJson() const
{
    Json fields = Json::object();
    fields["material"] = Additive ? Looks::ParticleGlow() : Looks::ParticleSmoke();
    fields["duration"] = Num(Duration);
    fields["looping"] = Looping;
    fields["playOnAwake"] = PlayOnAwake;
    if (StartDelay > 0.0)
    {
        fields["startDelay"] = Num(StartDelay);
    }
    fields["startLifetime"] = RangeJson(Lifetime);
    fields["startSpeed"] = RangeJson(Speed);
    fields["startSize"] = RangeJson(Size);
    fields["startColor"] = Col(StartColor);
    fields["endTint"] = Col(EndTint);
    if (EndSizeScale != 1.0)
    {
        fields["endSizeScale"] = Num(EndSizeScale);
    }
    if (Gravity != 0.0)
    {
        fields["gravityModifier"] = Num(Gravity);
    }
    fields["emissionRate"] = Num(Rate);
    if (!Bursts.empty())
    {
        Json list = Json::array();
        for (const auto& [time, count] : Bursts)
        {
            list.push_back(Json{{"time", Num(time)}, {"count", count}});
        }
        fields["bursts"] = std::move(list);
    }
    fields["maxParticles"] = Capacity();
    fields["shape"] = Shape;
    // The angle is left out for other shapes, even if it was changed.
    if (Shape == "cone")
    {
        fields["angle"] = Num(Angle);
    }
    fields["radius"] = Num(Radius);
    fields["simulationSpace"] = WorldSpace ? "world" : "local";
    return Component("ParticleSystem", std::move(fields));
}
} // namespace Tools::EntityGen
