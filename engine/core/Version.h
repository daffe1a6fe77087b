#pragma once

#include <string_view>

namespace Engine
{
// The version of the build, from the project's CMake version.
std::string_view Version();
} // namespace Engine
