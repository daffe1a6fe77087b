#pragma once

#include "engine/input/InputCodes.h"

#include <optional>

namespace App
{
// The controls of a replay in the window: Space pauses and resumes, the right arrow plays one frame
// while paused, the up and down arrows double and halve the speed, from MinSpeed to MaxSpeed. The GameShell
// asks it once per shown frame how many recorded frames to play before showing the next.
class ReplayViewer
{
  public:
    static constexpr float MinSpeed = 0.25f;
    static constexpr float MaxSpeed = 8.0f;

    // True when the key is one of the viewer's.
    bool OnKey(Engine::Key key);
    // The frames to play before the next shown frame: none while paused (one after a step), one
    // every fourth shown frame at a quarter of the speed, eight at eight times.
    int FramesToPlay();

    bool Paused() const { return m_Paused; }
    float Speed() const { return m_Speed; }

  private:
    bool m_Paused = false;
    bool m_Step = false;
    float m_Speed = 1.0f;
    float m_Owed = 0.0f; // frames owed at a slow speed
};
} // namespace App
