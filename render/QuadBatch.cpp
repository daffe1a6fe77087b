/*
 * Collects 2D triangles on the CPU and sends them to GL in one upload. Begin empties the lists,
 * Quad and Triangle append vertices, and End uploads them and issues one draw per range. A range
 * is a contiguous run of vertices that share a small set of textures, which Use opens and fills.
 * Only the newest range is ever extended, which is what keeps the drawing order equal to the order
 * of the calls.
 */
#include "render/QuadBatch.h"

#include "render/detail/GlProgram.h"
#include "render/detail/GpuCaches.h"
#include "render/detail/Shaders.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace Render
{
struct QuadBatch::Gl
{
    Detail::GlProgram Program;
    Detail::StreamBuffer Buffer{GL_ARRAY_BUFFER};
    GLuint Vao = 0;
    GLuint White = 0;
    GLuint Sampler = 0;
    GLint ScreenSize = -1;
    GLint Textures = -1;

    // Create can fail before these are generated; GL ignores deletes of name 0.
    ~Gl()
    {
        glDeleteVertexArrays(1, &Vao);
        glDeleteTextures(1, &White);
        glDeleteSamplers(1, &Sampler);
    }
};

QuadBatch::QuadBatch() : m_Gl(std::make_unique<Gl>()) {}

// Defined here because Gl is incomplete in the header and unique_ptr needs the full type to delete
// it.
QuadBatch::~QuadBatch() = default;

std::unique_ptr<QuadBatch> QuadBatch::Create(std::string& error)
{
    std::unique_ptr<QuadBatch> batch(new QuadBatch());
    Gl& g = *batch->m_Gl;
    if (!g.Program.Build("quad", Detail::Shaders::QuadVertex, Detail::Shaders::QuadFragment, error))
    {
        return nullptr;
    }
    g.ScreenSize = g.Program.Uniform("u_ScreenSize");
    g.Textures = g.Program.Uniform("u_Textures");
    const std::uint8_t white[4] = {255, 255, 255, 255};
    g.White = Detail::MakeTexture(1, 1, white, false);
    // UI pictures are clamped at their edges and never mipmapped: they are drawn near their size.
    glGenSamplers(1, &g.Sampler);
    glSamplerParameteri(g.Sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g.Sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.Sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(g.Sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &g.Vao);
    glBindVertexArray(g.Vao);
    // The vertex array records this buffer's id with each attribute pointer, so End only has to
    // bind the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, g.Buffer.Id());
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, R)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, Slot)));
    glBindVertexArray(0);
    batch->m_Vertices.reserve(6 * 512);
    batch->m_Ranges.reserve(64);
    return batch;
}

void QuadBatch::Begin(int width, int height, unsigned framebuffer)
{
    m_Width = width;
    m_Height = height;
    m_Framebuffer = framebuffer;
    m_Vertices.clear();
    m_Ranges.clear();
    m_DrawCalls = 0;
    m_Triangles = 0;
}

// Returns the slot as a float because it is stored as a vertex attribute. With two slots, textures
// A, B, A, C give 0, 1, 0 and then 0 in a new range, since C finds the first one full.
float QuadBatch::Use(unsigned texture)
{
    if (!m_Ranges.empty())
    {
        Range& r = m_Ranges.back();
        for (int i = 0; i < r.TextureCount; ++i)
        {
            if (r.Textures[i] == texture)
            {
                return static_cast<float>(i);
            }
        }
        if (r.TextureCount < TexturesPerDraw)
        {
            r.Textures[r.TextureCount] = texture;
            return static_cast<float>(r.TextureCount++);
        }
    }
    Range next;
    next.Textures[0] = texture;
    next.TextureCount = 1;
    // The range starts at the next vertex to be added, so Use has to run before the caller appends
    // its vertices.
    next.First = static_cast<std::uint32_t>(m_Vertices.size());
    m_Ranges.push_back(next);
    return 0.0f;
}

void QuadBatch::Quad(const Engine::UIRect& r, const Engine::Vec4& uv, const Engine::Color& c,
                     unsigned texture)
{
    // Nothing visible is dropped before Use, so it takes no texture slot and splits no draw.
    if (r.IsEmpty() || c.a <= 0.0f)
    {
        return;
    }
    const float slot = Use(texture);
    // a, b, d, e run from bottom left counter-clockwise; the two triangles a b d and a d e share
    // the diagonal.
    const Vertex a{r.Min.x, r.Min.y, uv.x, uv.y, c.r, c.g, c.b, c.a, slot};
    const Vertex b{r.Max.x, r.Min.y, uv.z, uv.y, c.r, c.g, c.b, c.a, slot};
    const Vertex d{r.Max.x, r.Max.y, uv.z, uv.w, c.r, c.g, c.b, c.a, slot};
    const Vertex e{r.Min.x, r.Max.y, uv.x, uv.w, c.r, c.g, c.b, c.a, slot};
    m_Vertices.insert(m_Vertices.end(), {a, b, d, a, d, e});
    m_Ranges.back().Count += 6;
}

// Both pointers must give three elements.
void QuadBatch::Triangle(const Engine::Vec2* p, const Engine::Vec2* uv, const Engine::Color& c,
                         unsigned texture)
{
    if (c.a <= 0.0f)
    {
        return;
    }
    const float slot = Use(texture);
    for (int i = 0; i < 3; ++i)
    {
        m_Vertices.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, slot});
    }
    m_Ranges.back().Count += 3;
}

void QuadBatch::End()
{
    if (m_Vertices.empty())
    {
        return;
    }
    Gl& g = *m_Gl;
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Width, m_Height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.Buffer.Upload(m_Vertices.data(), m_Vertices.size() * sizeof(Vertex));
    g.Program.Use();
    glUniform2f(g.ScreenSize, static_cast<float>(m_Width), static_cast<float>(m_Height));
    // One entry per slot; it has to grow together with TexturesPerDraw.
    const GLint units[TexturesPerDraw] = {0, 1};
    glUniform1iv(g.Textures, TexturesPerDraw, units);
    for (GLuint unit = 0; unit < TexturesPerDraw; ++unit)
    {
        // A bound sampler overrides the texture's own filter and wrap settings, so textures shared
        // with the 3D pass need no change.
        glBindSampler(unit, g.Sampler);
    }
    glBindVertexArray(g.Vao);
    for (const Range& r : m_Ranges)
    {
        if (r.Count == 0)
        {
            continue;
        }
        // The slots a draw leaves empty hold white too: what a software driver compiles its shader
        // for then depends on the textures drawn, not on what was bound before.
        for (int i = 0; i < TexturesPerDraw; ++i)
        {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            glBindTexture(GL_TEXTURE_2D, i < r.TextureCount && r.Textures[i] ? r.Textures[i] : g.White);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.First), static_cast<GLsizei>(r.Count));
        ++m_DrawCalls;
        m_Triangles += static_cast<int>(r.Count / 3);
    }
    glBindVertexArray(0);
    // The samplers are taken off again so that later draws use their textures' own settings.
    // Counting down leaves unit 0 active.
    for (GLuint unit = TexturesPerDraw; unit-- > 0;)
    {
        glBindSampler(unit, 0);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
} // namespace Render
