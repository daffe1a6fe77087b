#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>

namespace App
{
class ReplayPlayer;

// Feeds a replay's inputs that came inside a frame: the autopilot's touches, which it made in its
// Update. Attached where the autopilot was (an object of its own in the don't-destroy scene, made
// at the same moment), so it runs at the same place among the behaviours and the game sees each
// touch exactly when it saw the autopilot's.
class ReplayDriver final : public Engine::Behaviour
{
  public:
    static constexpr std::string_view ObjectName = "Replay";

    ReplayPlayer* Player = nullptr; // owned by the GameShell, which outlives the game's objects

    void Update() override;
};
} // namespace App
