#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Render
{
// A glyph of the cache: where it sits in its atlas page and how to place it. Positions are pixels
// relative to the pen at the top of the line (y down from the line's top).
struct Glyph
{
    unsigned Texture = 0;                 // the atlas page (alpha in every channel's place: white glyphs)
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0; // V0 is the glyph's top row
    int Left = 0;                         // from the pen to the bitmap's left edge
    int Top = 0;                          // from the line's top to the bitmap's top edge
    int Width = 0;
    int Height = 0;
    int Advance = 0; // pen movement to the next glyph
};

// Text glyphs through SDL2_ttf from one font file (our CJK font: wqy-microhei.ttc, face 0),
// rasterised on first use per pixel size, weight and outline into 1024 x 1024 atlas pages, and kept
// for the life of the cache (the HUD uses a handful of sizes). A steady HUD rasterises nothing.
// Create and destroy it with the GL context current.
class FontCache
{
  public:
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int PageSize = 1024;

    // nullptr and `error` when SDL_ttf can not start or the font does not open.
    static std::unique_ptr<FontCache> Create(const std::string& fontPath, std::string& error);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The glyph of a code point at a pixel size, with an outline of `outline` pixels around it when
    // above 0 (the outline bitmap alone, to be drawn under the plain glyph). Never null: a code
    // point the font lacks gives the font's own missing-glyph box, an empty glyph for controls.
    const Glyph& Get(char32_t codePoint, int pixelSize, bool bold, int outline = 0);
    // Pixels from one line's top to the next one's at that size.
    int LineHeight(int pixelSize);
    // Pixels from the line's top to the baseline at that size.
    int Ascent(int pixelSize);
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    std::size_t GlyphCount() const { return m_Glyphs.size(); }

  private:
    struct Face;
    struct Page
    {
        unsigned Texture = 0;
        int X = 0, Y = 0, ShelfHeight = 0;
    };
    FontCache() = default;
    Face& FaceFor(int pixelSize, bool bold, int outline);
    Glyph Rasterise(Face& face, char32_t codePoint, int outline);
    bool Place(int width, int height, int& page, int& x, int& y);

    std::string m_Path;
    std::unordered_map<std::uint64_t, std::unique_ptr<Face>> m_Faces;
    std::unordered_map<std::uint64_t, Glyph> m_Glyphs;
    std::vector<Page> m_Pages;
    std::vector<std::uint8_t> m_Scratch;
    Glyph m_Empty;
};
} // namespace Render
