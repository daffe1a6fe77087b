/*
 * Checks that the shared test context, its version string and its shader prelude agree on one API,
 * desktop core or ES; the context must be current before glGetString is called.
 */
#include "render/GLContext.h"

#include "tests/render/GlTestContext.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <string>

namespace
{
TEST(GLContext, TheTestContextSpeaksTheAskedApiAndItsShadersPrelude)
{
    QUORVANE_REQUIRE_GL();
    const bool es = RenderTest::TestApi() == Render::GLApi::Es30;
    EXPECT_EQ(Render::GLContext::CurrentApi(), RenderTest::TestApi());
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // rfind with position 0 can match only at the start, making it a prefix test.
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0) == 0, es) << version;
    const std::string prelude = Render::GLContext::ShaderPrelude();
    EXPECT_EQ(prelude.rfind(es ? "#version 300 es\n" : "#version 330 core\n", 0), 0u) << prelude;
    EXPECT_EQ(prelude.find("precision highp float;") != std::string::npos, es) << prelude;
}
} // namespace
