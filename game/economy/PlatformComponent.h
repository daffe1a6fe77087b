#pragma once

#include "game/entry/Enums.h"
#include "game/entry/GameComponent.h"

namespace Quorvane
{
// The channel of the build and its in-run advert permissions (GameEntry::Platform()), and the count
// of games. A component of the entry object for the whole process; initialised once by the preload.
// The channel is scene data ("CurrentPlatformType": a number or a member name; Unknown when absent)
// and no code changes it.
//
// The channel's own in-run prompts (revive, extra time) exist only on the HuaWei channel of a build
// that is not a free-app build; each is offered at most once per run (its user clears the
// permission) and every new game restores it.
class PlatformComponent final : public GameComponent<PlatformComponent>
{
  public:
    // Logs "当前运行平台是：{0}" and "当前游戏次数是：{0}", reads "Setting.GameCount" (0 when
    // absent) and sets both permissions.
    void Initialize();

    // True exactly when the build is not a free-app build and platformType is its channel.
    bool AllowPlayPlatformAd(PlatformType platformType) const;
    // Both permissions = AllowPlayPlatformAd(HuaWei); at every game start.
    void ResetCurrentGameState();
    void SetReLifeState(bool isAllowRefe);
    void SetAddTimeState(bool isAllowAddTime);
    // One more game, written to "Setting.GameCount".
    void AddGameCount();

    PlatformType CurrentPlatformType() const { return m_CurrentPlatformType; }
    int GameCount() const { return m_GameCount; }
    bool IsAllowReLife() const { return m_IsAllowReLife; }
    bool IsAllowAddTime() const { return m_IsAllowAddTime; }

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    PlatformType m_CurrentPlatformType = PlatformType::Unknown;
    int m_GameCount = 0;
    bool m_IsAllowReLife = false;
    bool m_IsAllowAddTime = false;
};
} // namespace Quorvane
