/*
 * Carries calls from the game to the host application and messages back. Outgoing requests make
 * the platform bridge if there is none yet, go through it, and report false when no bridge can
 * exist. Incoming messages wait in a queue until Update drains it on the main thread and delivers
 * them by object and method name. Simulated rewards take a shortcut, passing the request's first
 * argument straight to the message receiver. The framework root is remembered when the component
 * registers itself, and start-up, quitting and removal all rely on that reference.
 */
#include "game/hostservices/AdComponent.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateContext.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/hostservices/AndroidAdHelper.h"
#include "game/hostservices/IGameRewards.h"
#include "game/hostservices/IHostActivity.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/hostservices/PlatformAndroid.h"

#include <fmt/format.h>

namespace Corvath
{
namespace
{
// A platform field written as its number or as a member name.
template <typename TEnum>
void ReadPlatform(const nlohmann::json& fields, std::string_view key, TEnum& out,
                  Engine::TemplateContext& context)
{
    // A missing key is no error and leaves the caller's default in place.
    auto it = fields.find(key);
    if (it == fields.end())
    {
        return;
    }
    std::optional<TEnum> value;
    if (it->is_number_integer())
    {
        const int number = it->get<int>();
        // A cast accepts numbers that are no member, so the name lookup decides: an empty name
        // leaves the value unset, and the number ends in the error below with the output
        // unchanged.
        if (!EnumNames<TEnum>::Name(static_cast<TEnum>(number)).empty())
        {
            value = static_cast<TEnum>(number);
        }
    }
    else if (it->is_string())
    {
        value = EnumNames<TEnum>::Parse(it->get<std::string>());
    }
    if (value)
    {
        out = *value;
        return;
    }
    context.Error(fmt::format("'{0}' is no platform: {1}", key, it->dump()));
}

// The returned view points into the caller's arguments and is valid just as long as they are. No
// arguments, or a first one that is not a string, give an empty view.
std::string_view TextOfFirst(const HostArgs& args)
{
    if (args.empty())
    {
        return {};
    }
    const std::string* text = std::get_if<std::string>(&args.front());
    return text != nullptr ? std::string_view(*text) : std::string_view();
}
} // namespace

// Defined here and not in the header, where IPlatform is merely declared: the unique_ptr needs the
// complete type to destroy the bridge.
AdComponent::AdComponent() = default;
AdComponent::~AdComponent() = default;

void AdComponent::OnAddedToObject()
{
    Engine::Behaviour::OnAddedToObject();
    Framework::FrameworkRoot* root = GetApplication().GetSubsystem<Framework::FrameworkRoot>();
    if (root == nullptr)
    {
        Engine::Log::Error(
            "'Corvath::AdComponent' can not register itself: the application has no framework root.");
        return;
    }
    // The root is kept only when the registration succeeds. Otherwise removal has nothing to
    // unregister, and Init neither adds a receiver nor wipes settings.
    if (root->Services().Register<AdComponent>(*this))
    {
        m_Root = root;
    }
}

void AdComponent::OnRemovedFromObject()
{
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
    ReadPlatform(fields, "CurrentAppPlatform", m_CurrentPlatformType, context);
    ReadPlatform(fields, "CurrentGamePlatform", m_CurrentGamePlatformType, context);
    Engine::Json::Read(fields, "SimulatedRewards", m_SimulatedRewards, context);
    Engine::Json::Read(fields, "RewardIconEnable", m_RewardIconEnable, context);
    Engine::Json::Read(fields, "IsClearData", m_IsClearData, context);
    Engine::Json::Read(fields, "IsNeedMuteSound", m_IsNeedMuteSound, context);
}

// Can be called repeatedly, and the requests do so first, which lets them work before Init has
// run. On Ios the bridge stays null, and callers must test for that. Once made, the bridge stays,
// even if the platform type is changed afterwards.
void AdComponent::MakeBridge()
{
    if (m_CurrentGamePlatform != nullptr || m_CurrentPlatformType == AppPlatform::Ios)
    {
        return;
    }
    Engine::Application& app = GetApplication();
    PlatformServices services;
    // The lambda holds a checked reference instead of a bare this, so a lookup after the component
    // is gone gives null.
    Engine::Ref<AdComponent> self(this);
    // A fresh lookup on every call, as the phone's player reads its current activity.
    services.CurrentActivity = [self]() -> std::shared_ptr<IHostActivity>
    { return self ? self->m_HostActivity : nullptr; };
    // These two hold the application itself by reference and must not be called once it is gone.
    services.QuitApplication = [&app] { app.Quit(); };
    services.RealtimeSinceStartup = [&app] { return app.Time().RealTimeSinceStartup(); };
    m_CurrentGamePlatform = std::make_unique<PlatformAndroid>(std::move(services));
}

void AdComponent::Init()
{
    Engine::Log::Info("白包：{0}", m_IsWhitePackage);
    Engine::Log::Info("模拟发送奖励：{0}", m_SimulatedRewards);
    Engine::Log::Info("当前游戏发布平台：{0}", Name(m_CurrentPlatformType));
    Engine::Log::Info("当前游戏运营平台：{0}", Name(m_CurrentGamePlatformType));
    MakeBridge();

    // A receiver that already exists is kept, so running Init again does not add a second one.
    if (Corvath::NativeMsgReceiver* found =
            GetApplication().FindObjectOfType<Corvath::NativeMsgReceiver>(true))
    {
        m_NativeMsgReceiver = found;
        Engine::Log::Info("已有{0},无需再次添加.", "NativeMsgReceiver");
    }
    else if (Framework::FrameworkRoot* root = m_Root.Get())
    {
        Engine::GameObject& rootObject = root->RootObject();
        m_NativeMsgReceiver = &rootObject.AddComponent<Corvath::NativeMsgReceiver>();
        // The older receiver sits beside it, so the host reaches its methods on the same object.
        rootObject.GetOrAddComponent<AndroidAdHelper>();
        Engine::Log::Info("已添加{0}.", "NativeMsgReceiver");
    }

    GetAppType();
    // The settings manager comes from the root's registry, so without a root the wipe is skipped.
    // While the flag is set, it happens on every Init.
    if (m_IsClearData && m_Root)
    {
        if (Framework::SettingManager* settings = m_Root->Services().Get<Framework::SettingManager>())
        {
            settings->RemoveAllSettings();
            settings->Save();
        }
    }
}

Corvath::NativeMsgReceiver* AdComponent::NativeMsgReceiver()
{
    // The held reference turns null when the receiver is destroyed, and the search then runs
    // again. It covers the application's objects, not just the framework's root object, and is
    // repeated on each call while none is found.
    if (!m_NativeMsgReceiver)
    {
        m_NativeMsgReceiver = GetApplication().FindObjectOfType<Corvath::NativeMsgReceiver>(true);
    }
    return m_NativeMsgReceiver.Get();
}

bool AdComponent::IsFreeApp()
{
    MakeBridge();
    // Without a bridge this is true, while AllowVorelQuit is false in the same case. The null test
    // must stay first, as it guards the call after it.
    return m_CurrentGamePlatform == nullptr || m_CurrentGamePlatform->IsFreeApp();
}

bool AdComponent::AllowVorelQuit()
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->AllowVorelQuit();
}

int AdComponent::GetAppType()
{
    MakeBridge();
    // The 0 for a missing bridge also makes IsSea and IsOverseas false, since they compare with
    // -1.
    return m_CurrentGamePlatform != nullptr ? m_CurrentGamePlatform->GetAppType({}) : 0;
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

void AdComponent::ProcessSimulated(const Args& args)
{
    if (!m_SimulatedRewards)
    {
        return;
    }
    if (Corvath::NativeMsgReceiver* receiver = NativeMsgReceiver())
    {
        // A first argument that is missing or not a string still reaches the receiver, as empty
        // text.
        receiver->MsgProcess(TextOfFirst(args));
    }
}

// The host is asked first, and the simulated reward follows whether or not that worked. The result
// speaks for the host call alone: with simulation on and no bridge, the key is granted and this
// still returns false. The banner and full-screen requests work the same way.
bool AdComponent::ShowRewardedVideoAd(const Args& args)
{
    MakeBridge();
    const bool called = m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->ShowRewardedVideoAd(args);
    ProcessSimulated(args);
    return called;
}

bool AdComponent::ShowBannerAd(const Args& args)
{
    MakeBridge();
    const bool called = m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->ShowBannerAd(args);
    ProcessSimulated(args);
    return called;
}

bool AdComponent::ShowFullScreenAd(const Args& args)
{
    MakeBridge();
    const bool called = m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->ShowFullScreenAd(args);
    ProcessSimulated(args);
    return called;
}

// From here on the requests have no simulated step, so they never grant a key by themselves.
bool AdComponent::ShowInterstitialAd(const Args& args)
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->ShowInterstitialAd(args);
}

bool AdComponent::ShowNativeAd(const Args& args)
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->ShowNativeAd(args);
}

bool AdComponent::MoreWonderful(const Args& args)
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->MoreWonderful(args);
}

bool AdComponent::ContactCustomerService(const Args& args)
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->ContactCustomerService(args);
}

bool AdComponent::PrivacyPolicy(const Args& args)
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr && m_CurrentGamePlatform->PrivacyPolicy(args);
}

Framework::Language AdComponent::GetAppLanguage()
{
    MakeBridge();
    return m_CurrentGamePlatform != nullptr ? m_CurrentGamePlatform->GetAppLanguage({})
                                            : Framework::Language::Unspecified;
}

bool AdComponent::Quit()
{
    MakeBridge();
    if (m_CurrentGamePlatform == nullptr)
    {
        return false;
    }
    // Stays Unspecified when the root or the localization manager is missing; the quit request is
    // sent all the same.
    Framework::Language language = Framework::Language::Unspecified;
    if (Framework::FrameworkRoot* root = m_Root.Get())
    {
        if (Framework::LocalizationManager* localization =
                root->Services().Get<Framework::LocalizationManager>())
        {
            language = localization->GetLanguage();
        }
    }
    // The host receives the enum's bare number, so renumbering Framework::Language would change
    // what it is told.
    return m_CurrentGamePlatform->Quit({static_cast<int>(language)});
}

std::map<std::string, int> AdComponent::HostCallCounts() const
{
    return m_HostActivity != nullptr ? m_HostActivity->CallCounts() : std::map<std::string, int>();
}

std::string AdComponent::GetArgsStr(const Args& args)
{
    return PlatformAndroid::GetArgsStr(args);
}

void AdComponent::Update()
{
    if (m_HostActivity != nullptr)
    {
        // The host is updated before the queue is drained, so a message it queues in this step is
        // delivered in the same frame. Unscaled time keeps it running while the game speed is 0.
        m_HostActivity->Update(GetApplication().Time().UnscaledDeltaTime());
    }
    // The batch is walked in its own list: a message that a handler queues during delivery does
    // not grow the list under the loop, but waits for the next Update.
    m_Messages->Drain(m_Delivering);
    for (const HostMessage& message : m_Delivering)
    {
        // Called before delivery, so the watch also sees messages whose object or method is then
        // not found.
        if (m_DeliveryWatch)
        {
            m_DeliveryWatch(message);
        }
        Deliver(message);
    }
}

void AdComponent::Deliver(const HostMessage& message)
{
    Engine::Application& app = GetApplication();
    Engine::GameObject* target = nullptr;
    // Scenes are searched in order and the first match wins; an object of the same name in a later
    // scene gets nothing.
    for (const auto& scene : app.Scenes())
    {
        target = scene->Find(message.ObjectName);
        if (target != nullptr)
        {
            break;
        }
    }
    if (target == nullptr)
    {
        Engine::Log::Warning("The host's message for {0}.{1} found no object of that name.",
                             message.ObjectName, message.MethodName);
        return;
    }
    Engine::MethodArgs args;
    args.String = message.Message;
    // The result is compared with 0 to notice a message that no component on the object took. The
    // text travels as the method's string argument.
    if (app.Components().InvokeOnObject(*target, message.MethodName, args) == 0)
    {
        Engine::Log::Warning("The host's message for {0}.{1} found no such method.", message.ObjectName,
                             message.MethodName);
    }
}
} // namespace Corvath
