#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class UIImage;
} // namespace Engine

namespace Render
{
class FontCache;
class QuadBatch;
class SceneRenderer;

struct UiStats
{
    int DrawCalls = 0;
    int Triangles = 0;
    int Images = 0;
    int Texts = 0;
};

// One line of laid-out text, for measuring.
struct TextLayoutInfo
{
    int Lines = 0;
    float Width = 0.0f;  // the widest line, in pixels
    float Height = 0.0f; // all lines, in pixels
};

// Draws the UI canvases of an Application over the frame, in their sort order: images (sprite or
// plain colour, tinted, horizontally, vertically or radially filled), texts through the font cache
// (the <color=...> runs, sizes, bold, an outline), all under the alpha of their canvas groups and
// scaled from the canvases' reference resolution to the framebuffer.
//
// An image shows a camera's render texture (the minimap) when its sprite's texture has no pixels
// and is named like the camera's TargetTexture; RenderTextureSprite makes such a sprite.
//
// Owned by the app next to the SceneRenderer it reads textures from (which must outlive it);
// create and destroy it with the GL context current.
class UiRenderer
{
  public:
    static std::unique_ptr<UiRenderer> Create(SceneRenderer& scene, const std::string& fontPath,
                                              std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Render(Engine::Application& app, int width, int height, unsigned framebuffer = 0);
    const UiStats& LastFrame() const { return m_Stats; }

    // Text drawing for overlays outside the canvas model (and the canvas texts): `rect` in pixels.
    void BeginOverlay(int width, int height, unsigned framebuffer = 0);
    void DrawText(std::string_view text, const Engine::UIRect& rect, int pixelSize,
                  const Engine::Color& color, Engine::TextAlignment alignment, bool outline);
    void DrawImage(const Engine::UIRect& rect, const Engine::SpritePtr& sprite, const Engine::Color& color);
    void EndOverlay();

    // How a plain text would be laid out inside a box `maxWidth` pixels wide.
    TextLayoutInfo MeasureText(std::string_view text, int pixelSize, float maxWidth);

    // A sprite that stands for the named render texture.
    static Engine::SpritePtr RenderTextureSprite(std::string name);
    FontCache& Fonts() { return *m_Fonts; }

  private:
    struct LaidGlyph
    {
        char32_t CodePoint = 0;
        std::uint32_t Run = 0;
        int Size = 0;
        bool Bold = false;
        float X = 0.0f; // pen position within its line
        int Line = 0;
    };
    struct LineInfo
    {
        float Width = 0.0f;
        float Height = 0.0f;
    };
    UiRenderer() = default;
    void DrawImageComponent(const Engine::UIImage& image, const Engine::UIRect& rect, float groupAlpha);
    void DrawSprite(const Engine::UIRect& rect, const Engine::SpritePtr& sprite, const Engine::Color& color,
                    const Engine::UIImage* fill);
    // Lays out `plain` with its runs into m_Glyphs / m_Lines (sizes in pixels; `unitScale` turns the
    // runs' <size=n> into pixels); returns the total height.
    float Layout(std::string_view plain, const std::vector<Engine::RichTextRun>& runs, int baseSize,
                 float unitScale, float maxWidth);
    void EmitText(const std::vector<Engine::RichTextRun>& runs, const Engine::UIRect& rect,
                  Engine::TextAlignment alignment, float totalHeight, bool outline,
                  const Engine::Color& outlineColor, const Engine::Color& tint, float alpha);
    unsigned TextureOf(const Engine::Sprite& sprite);

    SceneRenderer* m_Scene = nullptr;
    std::unique_ptr<QuadBatch> m_Batch;
    std::unique_ptr<FontCache> m_Fonts;
    UiStats m_Stats;
    std::vector<LaidGlyph> m_Glyphs;
    std::vector<LineInfo> m_Lines;
    std::vector<Engine::RichTextRun> m_PlainRun;
};
} // namespace Render
