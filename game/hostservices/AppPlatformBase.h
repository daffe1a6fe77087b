/*
 * Stands between IPlatform and the concrete bridges as a class that cannot be instantiated: its
 * methods are redeclared pure, so a bridge must define them all before it can be created. As they
 * are marked override, changing a signature in IPlatform stops this header compiling until it is
 * matched here.
 */
#pragma once

#include "game/hostservices/IPlatform.h"

namespace Corvath
{
// The abstract base of every host bridge: declares the whole interface, implements none of it.
class AppPlatformBase : public IPlatform
{
  public:
    bool IsFreeApp() override = 0;
    bool AllowVorelQuit() override = 0;
    int GetAppType(const HostArgs& args) override = 0;
    bool ShowRewardedVideoAd(const HostArgs& args) override = 0;
    bool ShowBannerAd(const HostArgs& args) override = 0;
    bool ShowInterstitialAd(const HostArgs& args) override = 0;
    bool ShowNativeAd(const HostArgs& args) override = 0;
    bool ShowFullScreenAd(const HostArgs& args) override = 0;
    bool MoreWonderful(const HostArgs& args) override = 0;
    bool ContactCustomerService(const HostArgs& args) override = 0;
    bool PrivacyPolicy(const HostArgs& args) override = 0;
    Framework::Language GetAppLanguage(const HostArgs& args) override = 0;
    bool Quit(const HostArgs& args) override = 0;
};
} // namespace Corvath
