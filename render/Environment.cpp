/*
 * Turns a scene's environment block into a filled Environment, starting from the defaults and
 * overwriting only the fields that parse. FromJson reads each field through small helpers that
 * share one error string, then checks the fog range once both ends are known. A bad field does not
 * stop the reading of those after it.
 */
#include "render/Environment.h"

#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Render
{
namespace
{
// Writes `out` only on success, so the caller's default survives a value that fails halfway.
bool ReadColor(const nlohmann::json& value, Engine::Color& out)
{
    if (value.is_string())
    {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        {
            return false;
        }
        unsigned parts[4] = {0, 0, 0, 255};
        // Reads one pair of hex digits per turn, starting after the '#': seven characters give
        // three turns and leave alpha at 255, nine give four.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
        {
            unsigned v = 0;
            if (std::sscanf(text.c_str() + 1 + i * 2, "%2x", &v) != 1)
            {
                return false;
            }
            parts[i] = v;
        }
        out = Engine::Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4))
    {
        // Starts at 1 so that a three-number array is opaque. The numbers are taken as given,
        // without clamping to 0..1.
        Engine::Color c(1.0f);
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (!value[i].is_number())
            {
                return false;
            }
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        out = c;
        return true;
    }
    return false;
}
} // namespace

Environment Environment::FromJson(const nlohmann::json& block, std::string& error)
{
    Environment env;
    if (!block.is_object())
    {
        // A null block counts as absent and gives the defaults without an error.
        if (!block.is_null())
        {
            error = "'environment' should be an object";
        }
        return env;
    }
    auto fail = [&error](const std::string& text)
    {
        // Keeps the first message only. The string is not cleared here, so text already in it on
        // entry hides later field errors.
        if (error.empty())
        {
            error = text;
        }
    };
    auto number = [&](const char* name, float& out)
    {
        if (auto it = block.find(name); it != block.end())
        {
            if (it->is_number())
                out = it->get<float>();
            else
                fail(fmt::format("environment field '{0}' should be a number", name));
        }
    };
    auto color = [&](const char* name, Engine::Color& out)
    {
        if (auto it = block.find(name); it != block.end() && !ReadColor(*it, out))
        {
            fail(fmt::format("environment field '{0}' should be a colour", name));
        }
    };
    if (auto it = block.find("fog"); it != block.end())
    {
        // A value that is not a string becomes empty text, matches no mode and is reported along
        // with its JSON form.
        const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "none")
            env.Fog = FogMode::None;
        else if (mode == "linear")
            env.Fog = FogMode::Linear;
        else if (mode == "exp")
            env.Fog = FogMode::Exponential;
        else
            fail(fmt::format("environment field 'fog' is {0}; it should be \"none\", \"linear\" or \"exp\"",
                             it->dump()));
    }
    color("fogColor", env.FogColor);
    number("fogStart", env.FogStart);
    number("fogEnd", env.FogEnd);
    number("fogDensity", env.FogDensity);
    color("skyHorizon", env.SkyHorizon);
    color("skyZenith", env.SkyZenith);
    color("shadowColor", env.ShadowColor);
    // Compares the final values, so a block that sets only fogStart to 400 meets the default end
    // of 320 and gets 401. The end is moved even when an earlier error keeps this message from
    // being stored, so the range is not left empty or reversed.
    if (env.FogEnd <= env.FogStart)
    {
        fail("environment 'fogEnd' should be beyond 'fogStart'");
        env.FogEnd = env.FogStart + 1.0f;
    }
    return env;
}
} // namespace Render
