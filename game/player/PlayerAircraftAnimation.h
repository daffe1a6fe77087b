#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Quorvane
{
class Player;

// The receiver of an aircraft ring's clip events: on each ring's "Body" object, added by the fighter
// on the first show of an instance. The ring clips bring the model back or hide it behind the aircraft
// and strike the aircraft's blows. Owned by the ring object; the fighter reference reads as null once
// the fighter is gone.
class PlayerAircraftAnimation final : public Engine::Component
{
  public:
    Player* GetPlayer() const { return m_Player.Get(); }
    void SetPlayer(Player* player) { m_Player = player; }

    // The model and its weapon effect come back (the flying form's engines go off).
    void HideRing();
    // The model and its weapon effect disappear behind the aircraft (the flying form's engines go on).
    void HideBody();
    // Sound 23, then area (0.3, 0.3).
    void Check4Hit();
    // Area (distance, attackedRadius).
    void AttackedDamage(float distance, float attackedRadius);

  private:
    Engine::Ref<Player> m_Player;
};
} // namespace Quorvane
