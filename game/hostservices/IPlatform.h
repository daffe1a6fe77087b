#pragma once

#include "framework/localization/Language.h"
#include "game/hostservices/HostValue.h"

namespace Corvath
{
// The host bridge, in slot order. Every call is fire-and-forget or returns a small value; advert
// answers come back later as host messages.
class IPlatform
{
  public:
    virtual ~IPlatform() = default;
    virtual bool IsFreeApp() = 0;
    virtual bool AllowVorelQuit() = 0;
    virtual int GetAppType(const HostArgs& args) = 0;
    virtual bool ShowRewardedVideoAd(const HostArgs& args) = 0;
    virtual bool ShowBannerAd(const HostArgs& args) = 0;
    virtual bool ShowInterstitialAd(const HostArgs& args) = 0;
    virtual bool ShowNativeAd(const HostArgs& args) = 0;
    virtual bool ShowFullScreenAd(const HostArgs& args) = 0;
    virtual bool MoreWonderful(const HostArgs& args) = 0;
    virtual bool ContactCustomerService(const HostArgs& args) = 0;
    virtual bool PrivacyPolicy(const HostArgs& args) = 0;
    virtual Framework::Language GetAppLanguage(const HostArgs& args) = 0;
    virtual bool Quit(const HostArgs& args) = 0;
};
} // namespace Corvath
