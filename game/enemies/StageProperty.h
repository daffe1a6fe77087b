#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/StagePropertyData.h"
#include "game/entities/NormalEntityLogic.h"

#include <string_view>

namespace Quorvane
{
class MonsterMap;

// A pickup a boss drops (group "StageProperty", shown by Boss::GenerateStageProperty through
// BossExtension::ShowStageProperty). It appears near a random spawn point, bobs and spins where it
// lies, shows on the minimap through the marker on its child "Map" (pinned to the minimap's edge
// beyond MarkerMaxDistance), and when a collider tagged "Player" enters its trigger it gives the
// fighter its bonus (Player::AddProperty), puts its aura (a BossSkill) on the fighter's model and
// hides. One pickup is consumed once per show, however many of the fighter's colliders touch it.
// Like every NormalEntityLogic it also vanishes when a run is lost, won or restarted. Owned with
// its instance by the entity manager.
class StageProperty : public NormalEntityLogic
{
  public:
    static constexpr float MarkerMaxDistance = 25.0f;
    static constexpr int PlacementRange = 80; // fallback x and z are drawn from [-80, 80)
    static constexpr float PlacementHeight = 1.0f;
    static constexpr std::string_view MapName = "Map";

    StagePropertyData* GetStagePropertyData() const { return m_StagePropertyData.Get(); }
    MonsterMap* GetMonsterMap() const { return m_MonsterMap.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override;

  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    // Per frame, not scaled by the frame time: up by sin(game time) x s x 0.02 and a turn of
    // s x 10 degrees about its own up axis, s being the data's move speed.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    Engine::GameObject* FindMapObject();

    Engine::Ref<StagePropertyData> m_StagePropertyData;
    Engine::Ref<MonsterMap> m_MonsterMap;
    // Cached: a marker pinned to the minimap's edge is no longer below the root.
    Engine::Ref<Engine::GameObject> m_MapObject;
    bool m_Consumed = false;
};
} // namespace Quorvane
