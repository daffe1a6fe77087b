/*
 * Reports the framework's version as the game's own, unchanged.
 */
#include "game/entry/GameVersion.h"

#include "framework/base/FrameworkVersion.h"

namespace Quorvane
{
std::string_view GameVersion()
{
    return Framework::FrameworkVersion();
}
} // namespace Quorvane
