#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Render
{
// The 2D pass: coloured, textured triangles in screen pixels (origin bottom left, y up) drawn over
// what is in the framebuffer, alpha-blended, in the order they were added. A draw call binds up to
// TexturesPerDraw textures at once and every vertex names its own, so a run of shapes goes out in
// one draw until it needs one texture more (a HUD's pictures and its glyph pages interleave). Owns
// its GL buffer; reuses its vertex array from frame to frame. Create and destroy it with the GL
// context current.
class QuadBatch
{
  public:
    struct Vertex
    {
        float X, Y, U, V, R, G, B, A;
        float Slot; // which of its draw's textures
    };
    // The shader's texture units (u_Textures). Two: a picture and a glyph page, the HUD's usual
    // alternation. More would batch further, but a software driver (Mesa's llvmpipe) compiles a
    // shader variant for every mix of texture kinds across the units, and with eight the HUD's
    // changing mixes kept it compiling frame after frame.
    static constexpr int TexturesPerDraw = 2;

    static std::unique_ptr<QuadBatch> Create(std::string& error);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a pass over a framebuffer (0: the window's) of the given size.
    void Begin(int width, int height, unsigned framebuffer = 0);
    // `uv` is (u0, v0, u1, v1) for the rect's bottom-left and top-right corners; texture 0 is white.
    void Quad(const Engine::UIRect& rect, const Engine::Vec4& uv, const Engine::Color& color,
              unsigned texture);
    void Triangle(const Engine::Vec2* positions, const Engine::Vec2* uvs, const Engine::Color& color,
                  unsigned texture);
    // Draws everything added since Begin.
    void End();

    int DrawCalls() const { return m_DrawCalls; }
    int Triangles() const { return m_Triangles; }

  private:
    struct Range
    {
        unsigned Textures[TexturesPerDraw] = {};
        int TextureCount = 0;
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
    };
    struct Gl;
    QuadBatch();
    // The slot of `texture` in the current draw, starting a new draw when it is full.
    float Use(unsigned texture);

    std::unique_ptr<Gl> m_Gl;
    std::vector<Vertex> m_Vertices;
    std::vector<Range> m_Ranges;
    int m_Width = 0;
    int m_Height = 0;
    unsigned m_Framebuffer = 0;
    int m_DrawCalls = 0;
    int m_Triangles = 0;
};
} // namespace Render
