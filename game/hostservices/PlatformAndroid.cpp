/*
 * Turns the game's platform operations into Java calls by method name, and their answers into a
 * bool, an int or a text. Control runs from a public operation through Call or CallStatic to Ask,
 * which fetches the activity, picks the instance or static call and logs a failure; the layers
 * above it only choose the fallback value. GetAppType goes to Ask itself, since it must tell a
 * failed call from a text that is no number, and keeps its result in m_AppType, which IsFreeApp
 * reads. Quit consults AllowVorelQuit first to decide whether the application or the host does the
 * quitting.
 */
#include "game/hostservices/PlatformAndroid.h"

#include "engine/core/Log.h"
#include "game/hostservices/Constant.h"
#include "game/hostservices/LanguageEnumNames.h"

#include <charconv>

namespace Corvath
{
namespace
{
constexpr std::string_view NoHostActivity = "there is no host activity";

// The whole text as a decimal integer, sign allowed; nothing for anything else.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // The end check rejects trailing characters: "12" gives 12 and "-1" gives -1, but "12a" stops
    // at the a and gives nothing. from_chars skips no spaces and takes no plus sign, so " 1" and
    // "+1" give nothing, as does a number outside the int range.
    if (text.empty() || error != std::errc() || end != last)
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::string PlatformAndroid::GetArgsStr(const HostArgs& args)
{
    if (args.empty())
    {
        return "空";
    }
    std::string text;
    for (const HostValue& arg : args)
    {
        text += ToText(arg);
        text += ';';
    }
    return text;
}

std::shared_ptr<IHostActivity> PlatformAndroid::GetAndroidJavaObject() const
{
    return m_Services.CurrentActivity ? m_Services.CurrentActivity() : nullptr;
}

// A null activity becomes a failed answer, so it takes the same logging path as a call that
// failed. The answer is returned even then, so that the caller can pick its own fallback.
HostAnswer PlatformAndroid::Ask(std::string_view method, const HostArgs& args, HostResult result,
                                bool isStatic)
{
    // The local shared pointer keeps the activity alive until the call has returned.
    std::shared_ptr<IHostActivity> activity = GetAndroidJavaObject();
    HostAnswer answer = activity == nullptr ? HostAnswer::Failed(std::string(NoHostActivity))
                        : isStatic          ? activity->CallStaticMethod(method, args, result)
                                            : activity->CallMethod(method, args, result);
    if (!answer.Ok)
    {
        if (isStatic)
        {
            Engine::Log::Warning("调用Android层参数为【{0}】的静态方法【{1}】时发生错误：{2}",
                                 GetArgsStr(args), method, answer.Error);
        }
        else
        {
            Engine::Log::Warning("调用Android层参数为【{0}】的方法【{1}】时发生错误：{2}", GetArgsStr(args),
                                 method, answer.Error);
        }
    }
    return answer;
}

bool PlatformAndroid::Call(std::string_view method, const HostArgs& args)
{
    return Ask(method, args, HostResult::None, false).Ok;
}

// Folds a failure into 0, so the caller can't tell it from a host that answered 0. The
// specialisation has to stand before AllowVorelQuit and GetAppLanguage, which use it.
template <> int PlatformAndroid::Call<int>(std::string_view method, const HostArgs& args)
{
    HostAnswer answer = Ask(method, args, HostResult::Int, false);
    return answer.Ok ? answer.Int : 0;
}

template <> std::string PlatformAndroid::Call<std::string>(std::string_view method, const HostArgs& args)
{
    HostAnswer answer = Ask(method, args, HostResult::Text, false);
    return answer.Ok ? answer.Text : std::string();
}

bool PlatformAndroid::CallStatic(std::string_view method, const HostArgs& args)
{
    return Ask(method, args, HostResult::None, true).Ok;
}

template <> int PlatformAndroid::CallStatic<int>(std::string_view method, const HostArgs& args)
{
    HostAnswer answer = Ask(method, args, HostResult::Int, true);
    return answer.Ok ? answer.Int : 0;
}

template <>
std::string PlatformAndroid::CallStatic<std::string>(std::string_view method, const HostArgs& args)
{
    HostAnswer answer = Ask(method, args, HostResult::Text, true);
    return answer.Ok ? answer.Text : std::string();
}

int PlatformAndroid::GetAppType(const HostArgs& /*args*/)
{
    // Without a clock the time stays 0, so the host is asked on every call.
    const double now = m_Services.RealtimeSinceStartup ? m_Services.RealtimeSinceStartup() : 0.0;
    // At exactly 30 seconds the host is still asked. If no call came before the limit, the answer
    // is the initial 0.
    if (now > AppTypeAskSeconds)
    {
        return m_AppType;
    }
    HostAnswer answer = Ask(Constant::AdMethodName::GetAppType, {}, HostResult::Text, false);
    if (!answer.Ok)
    {
        // A failure replaces an earlier answer too: the cache holds the outcome of the latest ask.
        m_AppType = 0;
        return m_AppType;
    }
    const std::optional<int> parsed = ParseInt(answer.Text);
    // Ask logged nothing here, because the call itself succeeded, so the unreadable text needs its
    // own warning before it becomes 0.
    if (!parsed)
    {
        Engine::Log::Warning("调用Android层参数为【{0}】的方法【{1}】时发生错误：{2}", GetArgsStr({}),
                             Constant::AdMethodName::GetAppType, "'" + answer.Text + "' is no integer");
    }
    m_AppType = parsed.value_or(0);
    return m_AppType;
}

// True only for type 0, which is also what a failed call or an unreadable answer leaves behind.
bool PlatformAndroid::IsFreeApp()
{
    if (GetAppType({}) == -1)
    {
        return false;
    }
    return m_AppType == 0;
}

// The host allows the quit with 0 and forbids it with any other number. A failed call reads as 0
// too, so without a host the application may quit by itself.
bool PlatformAndroid::AllowVorelQuit()
{
    const int result = Call<int>(Constant::AdMethodName::AllowVorelQuit, {});
    const bool allowed = result == 0;
    Engine::Log::Info("允许Vorel退出？：{0}，返回值为：{1}", allowed, result);
    return allowed;
}

bool PlatformAndroid::ShowRewardedVideoAd(const HostArgs& args)
{
    return Call(Constant::AdMethodName::ShowRewardedVideoAd, args);
}

bool PlatformAndroid::ShowBannerAd(const HostArgs& args)
{
    return Call(Constant::AdMethodName::ShowBannerAd, args);
}

bool PlatformAndroid::ShowInterstitialAd(const HostArgs& args)
{
    return Call(Constant::AdMethodName::ShowInterstitialAd, args);
}

bool PlatformAndroid::ShowNativeAd(const HostArgs& args)
{
    return Call(Constant::AdMethodName::ShowNativeAd, args);
}

bool PlatformAndroid::ShowFullScreenAd(const HostArgs& args)
{
    return Call(Constant::AdMethodName::ShowFullScreenAd, args);
}

bool PlatformAndroid::MoreWonderful(const HostArgs& args)
{
    return Call(Constant::AdMethodName::MoreWonderful, args);
}

bool PlatformAndroid::ContactCustomerService(const HostArgs& args)
{
    return Call(Constant::AdMethodName::ContactCustomerService, args);
}

bool PlatformAndroid::PrivacyPolicy(const HostArgs& args)
{
    return Call(Constant::AdMethodName::PrivacyPolicy, args);
}

Framework::Language PlatformAndroid::GetAppLanguage(const HostArgs& args)
{
    const int number = Call<int>(Constant::AdMethodName::GetAppLanguage, args);
    return EnumUtility<Framework::Language>::IntConvertToEnum(number);
}

bool PlatformAndroid::Quit(const HostArgs& args)
{
    if (AllowVorelQuit())
    {
        if (m_Services.QuitApplication)
        {
            m_Services.QuitApplication();
        }
        return true;
    }
    if (args.empty())
    {
        return Call(Constant::AdMethodName::Quit, {});
    }
    // The host takes the language as a number.
    const HostValue& first = args.front();
    // Only the first argument counts: an int goes on unchanged, the text "3" becomes 3, and a text
    // that is no integer becomes 0.
    int number = 0;
    if (const int* value = std::get_if<int>(&first))
    {
        number = *value;
    }
    else
    {
        number = ParseInt(std::get<std::string>(first)).value_or(0);
    }
    return Call(Constant::AdMethodName::Quit, {number});
}
} // namespace Corvath
