#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Tools::CityGen
{
// Writes scene JSON for people as well as for the loader: one key per line down to the objects,
// short leaves (vectors, components, empty markers) on one line, numbers in their shortest exact
// form. The same tree always gives the same bytes.
class JsonWriter
{
public:
    static std::string Write(const nlohmann::ordered_json& value);
};
} // namespace Tools::CityGen
