#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/localization/Language.h"
#include "game/hostservices/AppPlatform.h"
#include "game/hostservices/GamePlatform.h"
#include "game/hostservices/HostMessageQueue.h"
#include "game/hostservices/HostValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Framework
{
class FrameworkRoot;
}

namespace Corvath
{
class IGameRewards;
class IHostActivity;
class IPlatform;
class NativeMsgReceiver;

// The host-services component (GameEntry::Ad()): advert requests and host pages, forwarded to the
// host application through the bridge it makes in Init. A component of the launch scene's entry
// object for the whole process; it registers itself in the framework root's service registry when
// it is added, like the game's own components.
//
// The host: whoever runs the game attaches the host activity (SetHostActivity) before the launch
// procedure calls Init: the Java host, the desktop shell's host, or none (every call then fails
// with the bridge's warning and the build is a free app). The host's answers arrive as messages in
// Messages(), from any thread; Update drains them once per frame and delivers each on the main
// thread to the named object's method (the receiver's "OnRewardedVideoAdSuccess").
//
// The fields are the scene's settings ("IsWhitePackage", "CurrentAppPlatform" and
// "CurrentGamePlatform" as numbers or member names, "SimulatedRewards", "RewardIconEnable",
// "IsClearData", "IsNeedMuteSound").
class AdComponent final : public Engine::Behaviour
{
  public:
    using Args = HostArgs;

    AdComponent();
    ~AdComponent() override;

    // Start-up: logs the build's settings, makes the bridge, finds or adds the receiver on the
    // framework's root object, reads the app type once, and wipes the stored settings when
    // IsClearData is set.
    void Init();

    // The bridge's answers; a build without a bridge (Ios) is a free app whose calls all fail.
    bool IsFreeApp();
    bool AllowVorelQuit();
    int GetAppType();
    bool IsSea() { return GetAppType() == -1; }
    bool IsOverseas() { return GetAppType() == -1; }

    // Each forwards to the host; false when the host could not be reached. With simulated rewards
    // the first three then grant their key at once.
    bool ShowRewardedVideoAd(const Args& args = {});
    bool ShowBannerAd(const Args& args = {});
    bool ShowFullScreenAd(const Args& args = {});
    bool ShowInterstitialAd(const Args& args = {});
    bool ShowNativeAd(const Args& args = {});
    bool MoreWonderful(const Args& args = {});
    bool ContactCustomerService(const Args& args = {});
    bool PrivacyPolicy(const Args& args = {});
    Framework::Language GetAppLanguage();
    // Quits, or hands the quit to the host with the dictionary's language as a number.
    bool Quit();
    void ShowGameComment() {}

    bool IsWhitePackage() const { return m_IsWhitePackage; }
    bool SimulatedRewards() const { return m_SimulatedRewards; }
    void SetSimulatedRewards(bool simulated) { m_SimulatedRewards = simulated; }
    bool RewardIconEnable() const { return m_RewardIconEnable; }
    // Logs "NeedMute:{0}".
    bool IsNeedMuteSound() const;
    GamePlatform CurrentGamePlatformType() const { return m_CurrentGamePlatformType; }
    void SetCurrentGamePlatformType(GamePlatform platform) { m_CurrentGamePlatformType = platform; }
    AppPlatform CurrentAppPlatform() const { return m_CurrentPlatformType; }
    // Logs "设置当前发布平台为：{0}".
    void SetCurrentAppPlatform(AppPlatform platform);
    IPlatform* CurrentGamePlatform() const { return m_CurrentGamePlatform.get(); }
    // Finds the receiver on the framework's root object when none is held yet.
    Corvath::NativeMsgReceiver* NativeMsgReceiver();

    void SetHostActivity(std::shared_ptr<IHostActivity> activity) { m_HostActivity = std::move(activity); }
    const std::shared_ptr<IHostActivity>& HostActivity() const { return m_HostActivity; }
    const std::shared_ptr<HostMessageQueue>& Messages() const { return m_Messages; }
    // Sees every host message as it is delivered (a recording); null for none.
    void SetDeliveryWatch(std::function<void(const HostMessage&)> watch)
    {
        m_DeliveryWatch = std::move(watch);
    }
    // The game's side of the rewards; the game installs it when its entry wakes.
    void SetGameRewards(std::shared_ptr<IGameRewards> rewards) { m_GameRewards = std::move(rewards); }
    IGameRewards* GameRewards() const { return m_GameRewards.get(); }
    // How often the host was asked for each method, as the host counted it (empty without one).
    std::map<std::string, int> HostCallCounts() const;

    // The arguments as the bridge writes them in its messages: "空" for none, else each followed by ";".
    static std::string GetArgsStr(const Args& args);

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;
    void OnRemovedFromObject() override;
    void Update() override;

  private:
    void MakeBridge();
    void ProcessSimulated(const Args& args);
    void Deliver(const HostMessage& message);

    bool m_IsWhitePackage = true;
    AppPlatform m_CurrentPlatformType = AppPlatform::Android;
    GamePlatform m_CurrentGamePlatformType = GamePlatform::Hw;
    bool m_SimulatedRewards = false;
    bool m_RewardIconEnable = false;
    bool m_IsClearData = false;
    bool m_IsNeedMuteSound = false;
    std::unique_ptr<IPlatform> m_CurrentGamePlatform;
    Engine::Ref<Corvath::NativeMsgReceiver> m_NativeMsgReceiver;
    std::shared_ptr<IHostActivity> m_HostActivity;
    std::shared_ptr<HostMessageQueue> m_Messages = std::make_shared<HostMessageQueue>();
    std::vector<HostMessage> m_Delivering;
    std::function<void(const HostMessage&)> m_DeliveryWatch;
    std::shared_ptr<IGameRewards> m_GameRewards;
    Engine::Ref<Framework::FrameworkRoot> m_Root;
};
} // namespace Corvath
