/*
 * Hands out the build's version macro as a view, without copying the text.
 */
#include "engine/core/Version.h"

namespace Engine
{
std::string_view Version()
{
    return QUORVANE_VERSION;
}
} // namespace Engine
