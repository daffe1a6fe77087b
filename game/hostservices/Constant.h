/*
 * Gathers compile-time names and settings into nested structs, so that a use reads as
 * Constant::Group::Name. Nothing here runs or holds state. DesktopHostActivity compares the method
 * names it receives with the AdMethodName group, so a changed text there changes which calls it
 * recognises.
 */
#pragma once

#include <string_view>

namespace Corvath
{
// The library's fixed names: host methods, stored keys, verification vocabulary.
struct Constant
{
    // The Java method of each host operation.
    struct AdMethodName
    {
        static constexpr std::string_view GetAppType = "GetAppType";
        static constexpr std::string_view AllowVorelQuit = "AllowVorelQuit";
        static constexpr std::string_view ShowRewardedVideoAd = "ShowRewardedVideoAd";
        static constexpr std::string_view ShowFullScreenAd = "ShowFullScreenAd";
        static constexpr std::string_view ShowInterstitialAd = "ShowInterstitialAd";
        static constexpr std::string_view ShowNativeAd = "ShowNativeAd";
        static constexpr std::string_view ShowBannerAd = "ShowBannerAd";
        static constexpr std::string_view MoreWonderful = "MoreWonderful";
        // The one entry whose text differs from its constant: the host method is called
        // "ShowContact".
        static constexpr std::string_view ContactCustomerService = "ShowContact";
        static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
        static constexpr std::string_view GetAppLanguage = "GetAppLanguage";
        static constexpr std::string_view Quit = "Quit";
    };

    struct Regex
    {
        // Matches text made only of digits: "12" passes and "12a" does not. The star accepts the
        // empty string too, so code that needs at least one digit has to check for that
        // separately.
        static constexpr std::string_view Num = "^[0-9]*$";
    };

    struct Data
    {
        // Changing the text of a stored key leaves any value saved under the old text unread.
        static constexpr std::string_view IsVerifiedKey = "IsVerified5";
        static constexpr std::string_view IdentityNum = "IdentityNum5";
        static constexpr std::string_view UserName = "UserName5";
    };

    struct Setting
    {
        static constexpr std::string_view GameId = "5";
        static constexpr bool LogEnable = true;
        static constexpr std::string_view IsFreeApp = "App_t5";
        static constexpr std::string_view Language = "App_Language5";
    };

    struct Res
    {
        static constexpr std::string_view UiRoot = "CanvasVerified";
        static constexpr std::string_view EventSystem = "EventSystem";
    };

    struct ResPath
    {
        // Ends in a slash so that a resource name can be appended directly.
        static constexpr std::string_view UiPath = "Ui/";
    };

    // The verification service. Its base address and the identity-check API are deployment
    // settings; these placeholders name no real service.
    struct Url
    {
        static constexpr std::string_view ServiceBase = "https://verification.invalid/";
        // Has no leading slash because ServiceBase ends in one, and ends in a question mark so
        // that the format below can follow directly.
        static constexpr std::string_view AuthenticationStatusQuery =
            "polymerization-tools/antiindulge/get-auth-status?";
        static constexpr std::string_view AuthenticationStatusQueryFormat = "gameid={0}&cardid={1}";
        static constexpr std::string_view AuthenticationStatusModify =
            "polymerization-tools/antiindulge/set-auth-status";
        static constexpr std::string_view OnlineTimeToday =
            "polymerization-tools/antiindulge/game-duration-today";
        // Brings its own question mark, as OnlineTimeToday ends without one. With 5 and 123 it
        // gives "?gameid=5&cardid=123".
        static constexpr std::string_view OnlineTimeTodayFormat = "?gameid={0}&cardid={1}";
        static constexpr std::string_view RequestMethodPost = "POST";
        static constexpr std::string_view RequestHeaderName = "Content-Type";
        static constexpr std::string_view RequestHeaderValue = "application/json;charset=utf-8";
        static constexpr std::string_view VerifySysUrl = "https://identity-check.invalid/";
        static constexpr std::string_view HeaderName = "Authorization";
    };
};
} // namespace Corvath
