#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/hostservices/AppPlatform.h"
#include "game/hostservices/GamePlatform.h"

#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
class FrameworkRoot;
}

namespace Corvath
{
// The host-services component (GameEntry::Ad()): advert requests and host pages, forwarded to the
// host application that owns them. A component of the launch scene's entry object for the whole
// process; it registers itself in the framework root's service registry when it is added, like the
// game's own components.
//
// This build runs without a host application: it is a free-app build (app type 0), every advert
// and page request logs the bridge's failure warning and answers false, and no reward ever comes
// back. The fields are the scene's settings ("IsWhitePackage", "CurrentAppPlatform" and
// "CurrentGamePlatform" as numbers or member names, "SimulatedRewards", "RewardIconEnable",
// "IsClearData", "IsNeedMuteSound").
class AdComponent final : public Engine::Behaviour
{
public:
    using Args = std::vector<std::string>;

    // Start-up: logs the build's settings, reads the app type once, and wipes the stored settings
    // when IsClearData is set.
    void Init();

    // True for the free-app build (app type 0); false for an overseas build (-1).
    bool IsFreeApp();
    // The app type the host gives (0 without a host).
    int GetAppType();
    // Stands in for the host's answer where a script plays the host (tests, headless runs).
    void SetAppType(int appType) { m_AppType = appType; }
    bool IsSea() { return GetAppType() == -1; }
    bool IsOverseas() { return GetAppType() == -1; }

    // Each forwards to the host; false when the host could not be reached.
    bool ShowRewardedVideoAd(const Args& args = {});
    bool ShowBannerAd(const Args& args = {});
    bool ShowFullScreenAd(const Args& args = {});
    bool ShowInterstitialAd(const Args& args = {});
    bool ShowNativeAd(const Args& args = {});
    bool MoreWonderful(const Args& args = {});
    bool ContactCustomerService(const Args& args = {});
    bool PrivacyPolicy(const Args& args = {});
    void ShowGameComment() {}

    bool IsWhitePackage() const { return m_IsWhitePackage; }
    bool SimulatedRewards() const { return m_SimulatedRewards; }
    bool RewardIconEnable() const { return m_RewardIconEnable; }
    // Logs "NeedMute:{0}".
    bool IsNeedMuteSound() const;
    GamePlatform CurrentGamePlatformType() const { return m_CurrentGamePlatformType; }
    AppPlatform CurrentAppPlatform() const { return m_CurrentPlatformType; }
    // Logs "设置当前发布平台为：{0}".
    void SetCurrentAppPlatform(AppPlatform platform);

    // The arguments as the bridge writes them in its messages: "空" for none, else each followed by ";".
    static std::string GetArgsStr(const Args& args);

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

protected:
    void OnAddedToObject() override;
    void OnRemovedFromObject() override;

private:
    // A host method call; without a host it logs the failure warning and answers false.
    bool Call(std::string_view method, const Args& args);

    bool m_IsWhitePackage = true;
    AppPlatform m_CurrentPlatformType = AppPlatform::Android;
    GamePlatform m_CurrentGamePlatformType = GamePlatform::Hw;
    bool m_SimulatedRewards = false;
    bool m_RewardIconEnable = false;
    bool m_IsClearData = false;
    bool m_IsNeedMuteSound = false;
    int m_AppType = 0;
    Engine::Ref<Framework::FrameworkRoot> m_Root;
};
} // namespace Corvath
