/*
 * Records clip events so that tests can check which ones were raised, in what order and with what
 * numbers. Register ties each event name to its own instantiation of None, One or Two, chosen by
 * how many floats the event carries. The event name is a template argument, so the instantiation
 * knows which name to append to Calls, and Count then searches that list.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace ContentTest
{
// A method name as a template argument, so that one member function template can stand for
// every clip event.
template <std::size_t K> struct EventName
{
    // Has to be public, since only a type with public members can be used as a template argument.
    // K counts the closing zero, so "Attack1" gives 8.
    char Text[K];
    // Not explicit, so that a plain string literal can be written as the template argument.
    constexpr EventName(const char (&text)[K]) { std::copy_n(text, K, Text); }
};

// Stands in for the game's animation components: notes every clip event it receives, with its
// float arguments, in order.
struct EventLog : Engine::Behaviour
{
    struct Call
    {
        std::string Method;
        std::vector<float> Floats;
    };
    // Grows for as long as the component lives; nothing here clears it.
    std::vector<Call> Calls;

    template <EventName N> void None() { Calls.push_back({N.Text, {}}); }
    template <EventName N> void One(float a) { Calls.push_back({N.Text, {a}}); }
    template <EventName N> void Two(float a, float b) { Calls.push_back({N.Text, {a, b}}); }

    // Matches the whole name, case included, and gives 0 for an event that never came.
    int Count(const std::string& method) const
    {
        return static_cast<int>(
            std::count_if(Calls.begin(), Calls.end(), [&](const Call& c) { return c.Method == method; }));
    }

    // Registers the receiver under "EventLog" with every event the fighter's clips raise.
    static void Register(Engine::ComponentRegistry& registry)
    {
        // Each name appears twice, and the two must agree: the template argument is what gets
        // recorded, the string is what the event is registered under.
        registry.Register<EventLog>("EventLog")
            .Method<&EventLog::None<"Attack1">>("Attack1")
            .Method<&EventLog::None<"Check4Hit">>("Check4Hit")
            .Method<&EventLog::None<"Check5Hit">>("Check5Hit")
            .Method<&EventLog::One<"AddForce">>("AddForce")
            .Method<&EventLog::One<"ForceBack">>("ForceBack")
            .Method<&EventLog::None<"Skill1">>("Skill1")
            .Method<&EventLog::None<"Skill2">>("Skill2")
            .Method<&EventLog::Two<"AttackedDamage">>("AttackedDamage")
            .Method<&EventLog::None<"SkillSound">>("SkillSound")
            .Method<&EventLog::None<"ShowSkill1Effect">>("ShowSkill1Effect")
            .Method<&EventLog::None<"HideSkill1Effect">>("HideSkill1Effect")
            .Method<&EventLog::None<"ShowSkill2Effect">>("ShowSkill2Effect")
            .Method<&EventLog::None<"HideSkill2Effect">>("HideSkill2Effect")
            .Method<&EventLog::None<"ShowHandEffect">>("ShowHandEffect")
            .Method<&EventLog::None<"HideHandEffect">>("HideHandEffect")
            .Method<&EventLog::None<"PlayRunSound">>("PlayRunSound")
            .Method<&EventLog::None<"PlayJumpSound">>("PlayJumpSound")
            .Method<&EventLog::None<"PlayGroundedSound">>("PlayGroundedSound")
            .Method<&EventLog::None<"ShowRing">>("ShowRing")
            .Method<&EventLog::None<"StartDeform">>("StartDeform")
            .Method<&EventLog::None<"EndDeform">>("EndDeform")
            .Method<&EventLog::None<"HideBody">>("HideBody")
            .Method<&EventLog::None<"HideRing">>("HideRing");
    }
};
} // namespace ContentTest
