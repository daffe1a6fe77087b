/*
 * Declares the game's version query; the returned view owns no text.
 */
#pragma once

#include <string_view>

namespace Quorvane
{
std::string_view GameVersion();
} // namespace Quorvane
