#pragma once

#include <string_view>

namespace Render
{
// Which GL profile the desktop renderer asks for.
std::string_view RequiredGLProfile();
} // namespace Render
