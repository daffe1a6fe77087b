/*
 * Connects a starting game to the host application that answers its ad and platform calls. Attach
 * first looks up the ad component, because that component's message object is handed to the host
 * and the finished host is set back on it. It then applies the channel option, and last sets up
 * the desktop host, the Java host or none. The chosen host is also kept in Activity. A return of
 * false comes after an error has been logged.
 */
#include "app/HostSetup.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/root/FrameworkRoot.h"
#include "game/economy/PlatformComponent.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"
#include "game/hostservices/GamePlatform.h"
#include "game/hostservices/JavaHostActivity.h"

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace App
{
namespace
{
// The game's channel of an operating channel: the channel rules know HuaWei, Oppo and Vivo.
std::string_view ChannelOf(Corvath::GamePlatform platform)
{
    using Corvath::GamePlatform;
    // Variants of one operating channel collapse into one name, so HwOverseas and HwQg both give
    // HuaWei. A platform outside these three families gives Unknown instead of failing.
    switch (platform)
    {
    case GamePlatform::Hw:
    case GamePlatform::HwOverseas:
    case GamePlatform::HwQg:
        return "HuaWei";
    case GamePlatform::Oppo:
    case GamePlatform::OppoQg:
        return "Oppo";
    case GamePlatform::Vivo:
    case GamePlatform::VivoQg:
        return "Vivo";
    default:
        return "Unknown";
    }
}

// The system browser, without a shell between us and the path.
void OpenInBrowser(const std::filesystem::path& page)
{
    // posix_spawnp takes char* arguments, so the path needs a writable string that lives until the
    // call returns. As a single argv entry it may hold spaces or quotes without being split.
    std::string path = page.string();
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t pid = 0;
    // The call returns an error number rather than setting errno. Zero only means that the process
    // was started, not that a page came up.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
    {
        Engine::Log::Warning("The page {0} could not be opened: xdg-open did not start.", path);
    }
}
} // namespace

bool HostSetup::Attach(Engine::Application& app, Framework::FrameworkRoot& root, const LaunchOptions& options,
                       const std::filesystem::path& docsDir)
{
    Corvath::AdComponent* ad = root.Services().Get<Corvath::AdComponent>();
    if (ad == nullptr)
    {
        Engine::Log::Error("The host can not be attached: the game has no host-services component.");
        return false;
    }
    // A name that parses to no platform leaves both components as they were, and attaching goes
    // on.
    const std::optional<Corvath::GamePlatform> channel =
        Corvath::EnumNames<Corvath::GamePlatform>::Parse(options.Channel);
    if (channel)
    {
        ad->SetCurrentGamePlatformType(*channel);
        if (Quorvane::PlatformComponent* platform = root.Services().Get<Quorvane::PlatformComponent>())
        {
            Engine::TemplateContext context(app, "--channel");
            // The two components hold the channel at a different grain: GamePlatform::OppoQg stays
            // OppoQg in the ad component but reaches this one as "Oppo".
            platform->Deserialize(nlohmann::json{{"CurrentPlatformType", std::string(ChannelOf(*channel))}},
                                  context);
        }
    }

    const std::string host = options.Host.empty() ? "desktop" : options.Host;
    if (host == "none")
    {
        ad->SetHostActivity(nullptr);
        Engine::Log::Info("No host application: every host call fails and the build is a free app.");
        return true;
    }
    if (host == "jvm")
    {
        std::string error;
        std::shared_ptr<Corvath::JavaHostActivity> java =
            Corvath::JavaHostActivity::Start(QUORVANE_JAVA_HOST_JAR, ad->Messages(), error);
        if (!java)
        {
            Engine::Log::Error("The Java host did not start: {0}", error);
            return false;
        }
        // Properties are passed as text, and the delay changes from seconds to whole milliseconds:
        // 1.5 becomes "1500".
        Corvath::JavaHostActivity::SetProperty("quorvane.host.appType", std::to_string(options.AppType));
        // Its videos wait in real time on its own thread.
        Corvath::JavaHostActivity::SetProperty(
            "quorvane.host.rewardDelayMs",
            std::to_string(static_cast<long long>(options.RewardDelay * 1000.0)));
        Activity = java;
        ad->SetHostActivity(Activity);
        return true;
    }
    Corvath::DesktopHostActivity::Settings settings;
    settings.AppType = std::to_string(options.AppType);
    settings.RewardDelaySeconds = options.RewardDelay;
    settings.Overlay = !options.Headless;
    settings.AppLanguage = static_cast<int>(Framework::Language::ChineseSimplified);
    const bool headless = options.Headless;
    // The folder and the flag are copied into the callback, because it can run after Attach has
    // returned. A page named "help" maps to help.html in docsDir; headless, or without that file,
    // the request is only logged.
    settings.OpenPage = [docsDir, headless](std::string_view page)
    {
        const std::filesystem::path file = docsDir / (std::string(page) + ".html");
        Engine::Log::Info("The host opens its page {0}: {1}", page, file.string());
        if (!headless && std::filesystem::exists(file))
        {
            OpenInBrowser(file);
        }
    };
    // The application is captured by reference, so it must outlive the host that holds this
    // callback.
    settings.Quit = [&app](int /*language*/) { app.Quit(); };
    Desktop = std::make_shared<Corvath::DesktopHostActivity>(std::move(settings), ad->Messages());
    Activity = Desktop;
    ad->SetHostActivity(Activity);
    return true;
}
} // namespace App
