#pragma once

#include <functional>

namespace Framework
{
// Reads an environment variable: the value, or nullptr when it is not set. Services that look at
// the environment take one so that tests can hand in their own.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The process environment.
EnvironmentReader ProcessEnvironment();
} // namespace Framework
