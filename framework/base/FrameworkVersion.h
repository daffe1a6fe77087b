#pragma once

#include <string_view>

namespace Framework
{
// The framework is versioned with the engine it runs on.
std::string_view FrameworkVersion();
} // namespace Framework
