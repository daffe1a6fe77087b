#pragma once

#include <string>
#include <typeindex>

namespace Framework
{
// The readable name of a type known only at run time ("Quorvane::ProcedureMenu"), for log lines.
std::string Demangle(std::type_index type);
} // namespace Framework
