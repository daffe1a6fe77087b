/*
 * Feeds small JSON values to Environment::FromJson and checks both the settings that come back and
 * the error text. A bad field does not empty the result: fields that are missing or unusable keep
 * their defaults, and the message names the first fault.
 */
#include "render/Environment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using Render::Environment;
using Render::FogMode;

TEST(Environment, ASceneWithoutTheBlockGetsTheDuskDefaults)
{
    std::string error;
    // A default-constructed json is null, which counts as an absent block and gives no error,
    // unlike the array in the table below.
    const Environment env = Environment::FromJson(nlohmann::json(), error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(env.Fog, FogMode::Linear);
    EXPECT_LT(env.FogStart, env.FogEnd);
    EXPECT_GT(env.SkyHorizon.r, env.SkyHorizon.b); // warm towards the horizon
    EXPECT_GT(env.SkyZenith.b, env.SkyZenith.r);   // cool above
}

TEST(Environment, ReadsItsFieldsAndReportsTheFirstBadOne)
{
    struct Case
    {
        const char* Json;
        FogMode Fog;
        float FogStart;
        float FogEnd;
        float HorizonRed;
        const char* ErrorPart; // empty: no error
    };
    // 60, 320 and 0.91 are the defaults, so they mark fields the input left unchanged. An end that
    // is not beyond the start is moved to start + 1: 100 and 50 give 100 and 101.
    const Case cases[] = {
        {R"({"fog": "exp", "fogDensity": 0.02})", FogMode::Exponential, 60, 320, 0.91f, ""},
        {R"({"fog": "none"})", FogMode::None, 60, 320, 0.91f, ""},
        {R"({"fogStart": 10, "fogEnd": 90, "skyHorizon": "#ff0000"})", FogMode::Linear, 10, 90, 1.0f, ""},
        {R"({"skyHorizon": [0.5, 0.25, 0.125]})", FogMode::Linear, 60, 320, 0.5f, ""},
        {R"({"fog": "thick"})", FogMode::Linear, 60, 320, 0.91f, "'fog'"},
        {R"({"fogStart": "near", "skyHorizon": "red"})", FogMode::Linear, 60, 320, 0.91f, "'fogStart'"},
        {R"({"fogStart": 100, "fogEnd": 50})", FogMode::Linear, 100, 101, 0.91f, "'fogEnd'"},
        {R"([1, 2])", FogMode::Linear, 60, 320, 0.91f, "object"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        const Environment env = Environment::FromJson(nlohmann::json::parse(c.Json), error);
        EXPECT_EQ(env.Fog, c.Fog) << c.Json;
        EXPECT_FLOAT_EQ(env.FogStart, c.FogStart) << c.Json;
        EXPECT_FLOAT_EQ(env.FogEnd, c.FogEnd) << c.Json;
        // The tolerance is wider than one 8-bit colour step, about 0.004.
        EXPECT_NEAR(env.SkyHorizon.r, c.HorizonRed, 0.01f) << c.Json;
        if (*c.ErrorPart)
            EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << c.Json << " gave " << error;
        else
            EXPECT_TRUE(error.empty()) << c.Json << " gave " << error;
    }
}
} // namespace
