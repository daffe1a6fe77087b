#pragma once

#include "bench/support/MemoryLoader.h"
#include "engine/app/Application.h"
#include "framework/root/FrameworkRoot.h"

#include <string_view>

namespace Bench
{
// Starts the framework on the application with templates from the loader, settings in a folder of
// the system's temporary folder and an empty environment.
Framework::FrameworkRoot& StartFramework(Engine::Application& app, MemoryLoader& loader,
                                         std::string_view settingsFolder);
} // namespace Bench
