/*
 * Answers the game's questions about the build and its platforms, and takes its advert and host
 * page requests. Joining an object registers the component with the framework root's services, and
 * leaving it undoes that; Deserialize fills the settings that Init later logs and acts on. The
 * request methods all end in Call, which logs a warning and returns false. The app type is plain
 * state here, so the free-app and overseas answers follow whatever SetAppType last stored.
 */
#include "game/hostservices/AdComponent.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"

#include <fmt/format.h>

namespace Corvath
{
namespace
{
// Fills the reason slot of the warning written by Call.
constexpr std::string_view NoHostMessage = "no host application is attached";

// A platform field written as its number or as a member name.
template <typename TEnum>
void ReadPlatform(const nlohmann::json& fields, std::string_view key, TEnum& out, TEnum first, TEnum last,
                  Engine::TemplateContext& context)
{
    // A missing field is no error: the member keeps its default.
    auto it = fields.find(key);
    if (it == fields.end())
    {
        return;
    }
    if (it->is_number_integer())
    {
        const int value = it->get<int>();
        // The range test accepts each number from first to last, so it relies on the enum having
        // no gaps. For AppPlatform 0 to 2 pass; 3 falls through to the error at the end and leaves
        // the member unchanged.
        if (value >= static_cast<int>(first) && value <= static_cast<int>(last))
        {
            out = static_cast<TEnum>(value);
            return;
        }
    }
    else if (it->is_string())
    {
        const std::string text = it->get<std::string>();
        // Tries each member's Name in turn; the match is exact, so "Android" is accepted and
        // "android" is reported as an error.
        for (int value = static_cast<int>(first); value <= static_cast<int>(last); ++value)
        {
            if (Name(static_cast<TEnum>(value)) == text)
            {
                out = static_cast<TEnum>(value);
                return;
            }
        }
    }
    context.Error(fmt::format("'{0}' is no platform: {1}", key, it->dump()));
}
} // namespace

void AdComponent::OnAddedToObject()
{
    Engine::Behaviour::OnAddedToObject();
    Framework::FrameworkRoot* root = GetApplication().GetSubsystem<Framework::FrameworkRoot>();
    if (root == nullptr)
    {
        Engine::Log::Error("'Corvath::AdComponent' can not register itself: the application has no framework root.");
        return;
    }
    // The root is remembered only after a successful registration, so OnRemovedFromObject never
    // unregisters a component that was refused. Init also reaches the settings through this
    // reference.
    if (root->Services().Register<AdComponent>(*this))
    {
        m_Root = root;
    }
}

void AdComponent::OnRemovedFromObject()
{
    // The reference reads as null when the root has gone first; then there is no registry left to
    // leave.
    if (Framework::FrameworkRoot* root = m_Root.Get())
    {
        root->Services().Unregister<AdComponent>(*this);
    }
    m_Root.Reset();
    Engine::Behaviour::OnRemovedFromObject();
}

void AdComponent::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Engine::Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "IsWhitePackage", m_IsWhitePackage, context);
    ReadPlatform(fields, "CurrentAppPlatform", m_CurrentPlatformType, AppPlatform::Pc, AppPlatform::Ios, context);
    ReadPlatform(fields, "CurrentGamePlatform", m_CurrentGamePlatformType, GamePlatform::Hw, GamePlatform::W4399,
                 context);
    Engine::Json::Read(fields, "SimulatedRewards", m_SimulatedRewards, context);
    Engine::Json::Read(fields, "RewardIconEnable", m_RewardIconEnable, context);
    Engine::Json::Read(fields, "IsClearData", m_IsClearData, context);
    Engine::Json::Read(fields, "IsNeedMuteSound", m_IsNeedMuteSound, context);
}

void AdComponent::Init()
{
    Engine::Log::Info("白包：{0}", m_IsWhitePackage);
    Engine::Log::Info("模拟发送奖励：{0}", m_SimulatedRewards);
    Engine::Log::Info("当前游戏发布平台：{0}", Name(m_CurrentPlatformType));
    Engine::Log::Info("当前游戏运营平台：{0}", Name(m_CurrentGamePlatformType));
    GetAppType();
    // The wipe needs both the flag and a registered component. It runs at every Init while the
    // flag is set, and Save makes the removal lasting.
    if (m_IsClearData && m_Root)
    {
        if (Framework::SettingManager* settings = m_Root->Services().Get<Framework::SettingManager>())
        {
            settings->RemoveAllSettings();
            settings->Save();
        }
    }
}

bool AdComponent::IsFreeApp()
{
    // Only app type 0 gives true; -1 and any other number give false.
    if (GetAppType() == -1)
    {
        return false;
    }
    return m_AppType == 0;
}

int AdComponent::GetAppType()
{
    // There is no host to ask: the app type stays the free-app build's.
    return m_AppType;
}

bool AdComponent::IsNeedMuteSound() const
{
    Engine::Log::Info("NeedMute:{0}", m_IsNeedMuteSound);
    return m_IsNeedMuteSound;
}

void AdComponent::SetCurrentAppPlatform(AppPlatform platform)
{
    m_CurrentPlatformType = platform;
    Engine::Log::Info("设置当前发布平台为：{0}", Name(platform));
}

bool AdComponent::ShowRewardedVideoAd(const Args& args)
{
    return Call("ShowRewardedVideoAd", args);
}

bool AdComponent::ShowBannerAd(const Args& args)
{
    return Call("ShowBannerAd", args);
}

bool AdComponent::ShowFullScreenAd(const Args& args)
{
    return Call("ShowFullScreenAd", args);
}

bool AdComponent::ShowInterstitialAd(const Args& args)
{
    return Call("ShowInterstitialAd", args);
}

bool AdComponent::ShowNativeAd(const Args& args)
{
    return Call("ShowNativeAd", args);
}

bool AdComponent::MoreWonderful(const Args& args)
{
    return Call("MoreWonderful", args);
}

bool AdComponent::ContactCustomerService(const Args& args)
{
    // The method name handed on is "ShowContact", unlike the other requests, whose names match
    // their C++ methods.
    return Call("ShowContact", args);
}

bool AdComponent::PrivacyPolicy(const Args& args)
{
    return Call("PrivacyPolicy", args);
}

std::string AdComponent::GetArgsStr(const Args& args)
{
    // An empty list is written as a word, which keeps it apart from a list holding one empty
    // string, written ";". The list {"a", "b"} gives "a;b;".
    if (args.empty())
    {
        return "空";
    }
    std::string text;
    for (const std::string& arg : args)
    {
        text += arg;
        text += ';';
    }
    return text;
}

bool AdComponent::Call(std::string_view method, const Args& args)
{
    // The arguments come first and the method second, in the order of the numbered slots in the
    // message.
    Engine::Log::Warning("调用Android层参数为【{0}】的方法【{1}】时发生错误：{2}", GetArgsStr(args), method,
                         NoHostMessage);
    return false;
}
} // namespace Corvath
