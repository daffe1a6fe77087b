/*
 * Forwards to the engine's version, so no second one is kept.
 */
#include "framework/base/FrameworkVersion.h"

#include "engine/core/Version.h"

namespace Framework
{
std::string_view FrameworkVersion()
{
    return Engine::Version();
}
} // namespace Framework
