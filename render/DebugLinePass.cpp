/*
 * Draws one set of coloured lines twice over a finished scene, with opposite depth tests, so
 * hidden and visible parts get different strengths. Create compiles the program and records the
 * vertex layout once; Draw then uploads the segments and issues both passes from the same buffer.
 */
#include "render/DebugLinePass.h"

#include "render/detail/GlProgram.h"

#include <cstddef>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace Render
{
namespace
{
// Moves a vertex u_Nudge along its line to the eye: at distance 2 with a nudge of 0.05, toEye is
// scaled by 0.025. A vertex nearer than the nudge stays put, which avoids overshooting the eye and
// dividing by zero.
constexpr const char* LineVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
uniform mat4 u_ViewProj;
uniform vec3 u_Eye;
uniform float u_Nudge;
out vec4 v_Color;
void main() {
    vec3 toEye = u_Eye - a_Position;
    float distance = length(toEye);
    vec3 nudged = distance > u_Nudge ? a_Position + toEye * (u_Nudge / distance) : a_Position;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(nudged, 1.0);
}
)";

constexpr const char* LineFragment = R"(
in vec4 v_Color;
uniform float u_Alpha;
out vec4 o_Color;
void main() {
    o_Color = vec4(v_Color.rgb, v_Color.a * u_Alpha);
}
)";
} // namespace

struct DebugLinePass::Impl
{
    Detail::GlProgram Program;
    Detail::StreamBuffer Vertices{GL_ARRAY_BUFFER};
    GLuint Vao = 0;
    GLint ViewProj = -1;
    GLint Eye = -1;
    GLint Nudge = -1;
    GLint Alpha = -1;

    ~Impl()
    {
        if (Vao != 0)
        {
            glDeleteVertexArrays(1, &Vao);
        }
    }
};

DebugLinePass::DebugLinePass() : m_Impl(std::make_unique<Impl>()) {}

DebugLinePass::~DebugLinePass() = default;

std::unique_ptr<DebugLinePass> DebugLinePass::Create(std::string& error)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DebugLinePass> pass(new DebugLinePass());
    Impl& g = *pass->m_Impl;
    if (!g.Program.Build("debug lines", LineVertex, LineFragment, error))
    {
        return nullptr;
    }
    g.ViewProj = g.Program.Uniform("u_ViewProj");
    g.Eye = g.Program.Uniform("u_Eye");
    g.Nudge = g.Program.Uniform("u_Nudge");
    g.Alpha = g.Program.Uniform("u_Alpha");
    glGenVertexArrays(1, &g.Vao);
    glBindVertexArray(g.Vao);
    // glVertexAttribPointer stores the buffer bound at this moment in the vertex array, so this
    // bind must come first. Draw then needs only the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, g.Vertices.Id());
    const GLsizei stride = sizeof(DebugLineVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DebugLineVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DebugLineVertex, Colour)));
    glBindVertexArray(0);
    return pass;
}

void DebugLinePass::Draw(std::span<const DebugLineVertex> segments, const Engine::Mat4& viewProjection,
                         const Engine::Vec3& eye, unsigned framebuffer, int width, int height)
{
    m_DrawCalls = 0;
    // Clears the lowest bit to drop an unpaired last vertex: 5 vertices draw as 4, and a single
    // one draws nothing.
    const auto count = static_cast<GLsizei>(segments.size() & ~std::size_t{1});
    if (count == 0 || width <= 0 || height <= 0)
    {
        return;
    }
    Impl& g = *m_Impl;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    g.Vertices.Upload(segments.data(), static_cast<std::size_t>(count) * sizeof(DebugLineVertex));
    g.Program.Use();
    glUniformMatrix4fv(g.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(g.Eye, eye.x, eye.y, eye.z);
    glUniform1f(g.Nudge, DepthNudge);
    glBindVertexArray(g.Vao);
    glEnable(GL_DEPTH_TEST);
    // Lines test against the scene's depth without changing it, so neither pass affects the
    // other's test.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so an opaque target stays opaque: 0.2 over 1 gives 0.2 + 0.8
    // = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The parts behind something first, faint; then the parts in front, as given.
    glDepthFunc(GL_GREATER);
    glUniform1f(g.Alpha, HiddenAlpha);
    glDrawArrays(GL_LINES, 0, count);
    // GL_LEQUAL is the exact complement of GL_GREATER, so a fragment passes in one of the two
    // draws and is not blended twice.
    glDepthFunc(GL_LEQUAL);
    glUniform1f(g.Alpha, 1.0f);
    glDrawArrays(GL_LINES, 0, count);
    m_DrawCalls = 2;
    glBindVertexArray(0);
    // Depth writes must come back on, since the mask also blocks depth clears. The depth test,
    // GL_LEQUAL, the framebuffer and the viewport stay as set here.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
} // namespace Render
