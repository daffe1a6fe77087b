#pragma once

#include "game/hostservices/AppPlatformBase.h"
#include "game/hostservices/IHostActivity.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvath
{
// What the bridge needs of the platform it runs on.
struct PlatformServices
{
    // The host activity, looked up afresh on every call (null when there is no host).
    std::function<std::shared_ptr<IHostActivity>()> CurrentActivity;
    // The application's own quit.
    std::function<void()> QuitApplication;
    // Real seconds since start-up.
    std::function<double()> RealtimeSinceStartup;
};

// The host bridge of an Android build: each operation calls the Java method of its name on the
// host activity. Every call is guarded: a missing host, a missing method or a Java exception is
// logged ("调用Android层参数为【{0}】的方法【{1}】时发生错误：{2}") and turns into false, 0 or no text,
// so without a host the build behaves as a free-app build whose host methods do nothing.
//
// The app type is asked from the host only during the first 30 real seconds after start-up; later
// calls answer the cached value.
class PlatformAndroid final : public AppPlatformBase
{
  public:
    static constexpr double AppTypeAskSeconds = 30.0;

    explicit PlatformAndroid(PlatformServices services) : m_Services(std::move(services)) {}

    bool IsFreeApp() override;
    bool AllowVorelQuit() override;
    int GetAppType(const HostArgs& args) override;
    bool ShowRewardedVideoAd(const HostArgs& args) override;
    bool ShowBannerAd(const HostArgs& args) override;
    bool ShowInterstitialAd(const HostArgs& args) override;
    bool ShowNativeAd(const HostArgs& args) override;
    bool ShowFullScreenAd(const HostArgs& args) override;
    bool MoreWonderful(const HostArgs& args) override;
    bool ContactCustomerService(const HostArgs& args) override;
    bool PrivacyPolicy(const HostArgs& args) override;
    Framework::Language GetAppLanguage(const HostArgs& args) override;
    bool Quit(const HostArgs& args) override;

    // "空" for no arguments, otherwise each argument's text followed by ";".
    static std::string GetArgsStr(const HostArgs& args);

    int AppType() const { return m_AppType; }

  private:
    std::shared_ptr<IHostActivity> GetAndroidJavaObject() const;
    bool Call(std::string_view method, const HostArgs& args);
    template <typename T> T Call(std::string_view method, const HostArgs& args);
    bool CallStatic(std::string_view method, const HostArgs& args);
    template <typename T> T CallStatic(std::string_view method, const HostArgs& args);
    HostAnswer Ask(std::string_view method, const HostArgs& args, HostResult result, bool isStatic);

    PlatformServices m_Services;
    int m_AppType = 0;
};
} // namespace Corvath
