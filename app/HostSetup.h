#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine
{
class Application;
}

namespace Framework
{
class FrameworkRoot;
}

namespace Corvath
{
class DesktopHostActivity;
class IHostActivity;
} // namespace Corvath

namespace App
{
// The host application the game runs in, chosen by --host: the desktop host (the default; with
// its video overlay in a window, answering after --reward-delay headless), the Java host started
// in-process, or none. Also applies --channel to the build's channel. Attached before the first
// frame, so the launch procedure's host-services start-up already talks to it.
struct HostSetup
{
    std::shared_ptr<Corvath::DesktopHostActivity> Desktop; // null unless the desktop host runs
    std::shared_ptr<Corvath::IHostActivity> Activity;      // the attached host, null for none

    // False (and logged) when the asked-for host can not start.
    bool Attach(Engine::Application& app, Framework::FrameworkRoot& root, const LaunchOptions& options,
                const std::filesystem::path& docsDir);
};
} // namespace App
