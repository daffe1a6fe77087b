#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "render/GLContext.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace RenderTest
{
// The API the render tests run on: OpenGL ES 3.0 when QUORVANE_TEST_GL is "es" (the ctest entry
// render-tests-gles), else OpenGL 3.3 core.
inline Render::GLApi TestApi()
{
    const char* api = std::getenv("QUORVANE_TEST_GL");
    return api && std::string_view(api) == "es" ? Render::GLApi::Es30 : Render::GLApi::Core33;
}

// One hidden GL context for the whole test run (made on first use); null when this machine can
// make none, and the tests that need one skip.
inline Render::GLContext* SharedContext(std::string& why)
{
    static std::string s_Error;
    // Kept to the end of the process: Mesa leaks a little each time a GL window goes away, and the
    // sanitizer run would report it as ours.
    static Render::GLContext* s_Context =
        Render::GLContext::CreateHidden(64, 64, s_Error, TestApi()).release();
    why = s_Error;
    if (s_Context)
    {
        s_Context->MakeCurrent();
    }
    return s_Context;
}

#define QUORVANE_REQUIRE_GL()                                                                                \
    do                                                                                                       \
    {                                                                                                        \
        std::string whyNoGl;                                                                                 \
        if (!::RenderTest::SharedContext(whyNoGl))                                                           \
        {                                                                                                    \
            if (::RenderTest::TestApi() == ::Render::GLApi::Es30)                                            \
            {                                                                                                \
                FAIL() << "OpenGL ES 3.0 was asked for and can not be made: " << whyNoGl;                    \
            }                                                                                                \
            GTEST_SKIP() << "no OpenGL context here: " << whyNoGl;                                           \
        }                                                                                                    \
    } while (false)

inline Engine::Color PixelAt(const Engine::Texture& image, int x, int y)
{
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(x)) *
        4;
    return Engine::Color(image.Pixels[i] / 255.0f, image.Pixels[i + 1] / 255.0f, image.Pixels[i + 2] / 255.0f,
                         image.Pixels[i + 3] / 255.0f);
}

inline ::testing::AssertionResult Near(const Engine::Color& actual, const Engine::Color& expected,
                                       float tolerance)
{
    for (int c = 0; c < 3; ++c)
    {
        if (std::abs(actual[c] - expected[c]) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
                   << expected.r << ", " << expected.g << ", " << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
} // namespace RenderTest
