/*
 * Looks variables up with std::getenv at each call, caching nothing.
 */
#include "framework/utility/Environment.h"

#include <cstdlib>

namespace Framework
{
EnvironmentReader ProcessEnvironment()
{
    return [](const char* name) -> const char* { return std::getenv(name); };
}
} // namespace Framework
