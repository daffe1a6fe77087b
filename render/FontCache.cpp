/*
 * Rasterises glyphs on demand and packs their coverage into texture pages. Get looks a glyph up by
 * a combined key; on a miss, FaceFor supplies the font at that size and style, Rasterise renders
 * the bitmap, Place finds room for it, and the result is stored. Faces, glyphs and pages are only
 * added until the cache is destroyed, so what has been handed out stays valid that long.
 */
#include "render/FontCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <fmt/format.h>

namespace Render
{
namespace
{
// Packs bold into bit 0, the outline into the bits from 1 and the size into those from 16: size
// 24, bold, outline 2 gives 1572864 + 4 + 1 = 1572869. The outline must stay below 32768 to keep
// clear of the size.
std::uint64_t FaceKey(int pixelSize, bool bold, int outline)
{
    return (static_cast<std::uint64_t>(pixelSize) << 16) | (static_cast<std::uint64_t>(outline) << 1) |
           (bold ? 1u : 0u);
}
} // namespace

// Owns one open font handle. Font may be null after a failed open, while the line measures still
// hold usable values.
struct FontCache::Face
{
    TTF_Font* Font = nullptr;
    int PixelSize = 0;
    int LineSkip = 0;
    int Ascent = 0;

    ~Face()
    {
        if (Font)
        {
            TTF_CloseFont(Font);
        }
    }
};

std::unique_ptr<FontCache> FontCache::Create(const std::string& fontPath, std::string& error)
{
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        error = fmt::format("SDL_ttf did not start: {0}", TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<FontCache> cache(new FontCache());
    cache->m_Path = fontPath;
    // Opens the font once at an arbitrary size so that a bad path fails here with a message, not
    // at the first glyph. FaceFor opens its own handles later.
    TTF_Font* probe = TTF_OpenFontIndex(fontPath.c_str(), 16, 0);
    if (!probe)
    {
        error = fmt::format("the font {0} did not open: {1}", fontPath, TTF_GetError());
        return nullptr;
    }
    TTF_CloseFont(probe);
    return cache;
}

FontCache::~FontCache()
{
    m_Faces.clear();
    // Page is a plain struct that the vector copies about, so it does not free its texture itself.
    for (Page& p : m_Pages)
    {
        GLuint id = p.Texture;
        glDeleteTextures(1, &id);
    }
}

// Opens a face on first request. A failed open is kept too, so it is logged once per key and not
// retried; its measures fall back to the pixel size so lines still advance.
FontCache::Face& FontCache::FaceFor(int pixelSize, bool bold, int outline)
{
    auto& slot = m_Faces[FaceKey(pixelSize, bold, outline)];
    if (!slot)
    {
        slot = std::make_unique<Face>();
        slot->PixelSize = pixelSize;
        // At 72 dpi a point is a pixel.
        slot->Font = TTF_OpenFontIndex(m_Path.c_str(), pixelSize, 0);
        if (slot->Font)
        {
            // Style and outline are settings of the font handle, which is why each combination has
            // its own face.
            TTF_SetFontStyle(slot->Font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            TTF_SetFontOutline(slot->Font, outline);
            TTF_SetFontHinting(slot->Font, TTF_HINTING_LIGHT);
            slot->LineSkip = TTF_FontLineSkip(slot->Font);
            slot->Ascent = TTF_FontAscent(slot->Font);
        }
        else
        {
            Engine::Log::Error("The font {0} did not open at {1} px: {2}", m_Path, pixelSize, TTF_GetError());
            slot->LineSkip = pixelSize;
            slot->Ascent = pixelSize;
        }
    }
    return *slot;
}

// Measures the plain face, so bold or outlined text keeps the same line spacing.
int FontCache::LineHeight(int pixelSize)
{
    return FaceFor(std::max(pixelSize, 1), false, 0).LineSkip;
}

int FontCache::Ascent(int pixelSize)
{
    return FaceFor(std::max(pixelSize, 1), false, 0).Ascent;
}

// Packs glyphs left to right on shelves in the newest page, leaving an empty pixel between
// neighbours so linear filtering does not mix them. On a new page a 20 x 24 glyph lands at (1, 1)
// and moves X to 21, so the next one starts at x = 22; the following shelf begins at Y = 26.
bool FontCache::Place(int width, int height, int& page, int& x, int& y)
{
    // Refuses what even an empty page could not hold with its border, before a page is created for
    // it.
    if (width + 2 > PageSize || height + 2 > PageSize)
    {
        return false;
    }
    // If the newest page is full or there is none, the first turn ends by adding a page and the
    // second places the glyph there. Older pages are not searched again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!m_Pages.empty())
        {
            Page& p = m_Pages.back();
            if (p.X + width + 1 > PageSize)
            {
                p.X = 0;
                p.Y += p.ShelfHeight + 1;
                p.ShelfHeight = 0;
            }
            if (p.Y + height + 1 <= PageSize)
            {
                page = static_cast<int>(m_Pages.size()) - 1;
                x = p.X + 1;
                y = p.Y + 1;
                p.X += width + 1;
                p.ShelfHeight = std::max(p.ShelfHeight, height + 1);
                return true;
            }
        }
        Page fresh;
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Texture memory is undefined unless filled, and the gaps between glyphs must read as zero
        // coverage.
        std::vector<std::uint8_t> zeros(static_cast<std::size_t>(PageSize) * PageSize, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, PageSize, PageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // White glyphs: the single channel is the coverage.
        // One swizzle per channel: ES 3 has no GL_TEXTURE_SWIZZLE_RGBA.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        fresh.Texture = id;
        m_Pages.push_back(fresh);
    }
    return false;
}

Glyph FontCache::Rasterise(Face& face, char32_t codePoint, int outline)
{
    Glyph g;
    if (!face.Font)
    {
        return g;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Measured before any early return below, so a space, or a glyph whose bitmap fails, still
    // moves the pen.
    if (TTF_GlyphMetrics32(face.Font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) ==
        0)
    {
        g.Advance = advance;
    }
    if (codePoint == U' ' || codePoint == U'\t')
    {
        return g;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.Font, static_cast<Uint32>(codePoint), white);
    if (!surface)
    {
        return g;
    }
    // RGBA32 fixes the byte order as R, G, B, A on any platform, so the coverage is the fourth
    // byte of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
    {
        return g;
    }
    int page = 0, x = 0, y = 0;
    if (Place(rgba->w, rgba->h, page, x, y))
    {
        m_Scratch.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row)
        {
            // Rows are stepped by pitch because a surface row may be padded beyond its width.
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
            for (int col = 0; col < rgba->w; ++col)
            {
                m_Scratch[static_cast<std::size_t>(row * rgba->w + col)] = src[col * 4 + 3];
            }
        }
        SDL_UnlockSurface(rgba);
        glBindTexture(GL_TEXTURE_2D, m_Pages[static_cast<std::size_t>(page)].Texture);
        // The scratch rows are packed tightly. With the default alignment of 4, a glyph 13 pixels
        // wide would be read as if its rows were 16 bytes apart.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RED, GL_UNSIGNED_BYTE, m_Scratch.data());
        const float inv = 1.0f / static_cast<float>(PageSize);
        g.Texture = m_Pages[static_cast<std::size_t>(page)].Texture;
        g.U0 = static_cast<float>(x) * inv;
        g.V0 = static_cast<float>(y) * inv;
        g.U1 = static_cast<float>(x + rgba->w) * inv;
        g.V1 = static_cast<float>(y + rgba->h) * inv;
        // SDL_ttf's glyph surfaces start at the pen and the line's top; an outline grows them by
        // its width on every side.
        g.Left = -outline;
        g.Top = -outline;
        g.Width = rgba->w;
        g.Height = rgba->h;
    }
    else
    {
        // The glyph keeps its advance but has no texture. Get stores it like any other, so the
        // warning comes once per key.
        Engine::Log::Warning("A glyph of {0} x {1} px does not fit the text atlas", rgba->w, rgba->h);
    }
    SDL_FreeSurface(rgba);
    return g;
}

const Glyph& FontCache::Get(char32_t codePoint, int pixelSize, bool bold, int outline)
{
    // Clamping comes before the key is built, so sizes 512 and 600 share one entry and the fields
    // of the key can not overlap.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 32);
    // Unicode code points need 21 bits, so they fit below the face key shifted by 24.
    const std::uint64_t key =
        (FaceKey(pixelSize, bold, outline) << 24) ^ static_cast<std::uint64_t>(codePoint);
    auto it = m_Glyphs.find(key);
    if (it != m_Glyphs.end())
    {
        return it->second;
    }
    // Control characters, tab and newline included, share one empty glyph with no advance and take
    // no map entry.
    if (codePoint < 0x20 || codePoint == 0x7F)
    {
        return m_Empty;
    }
    Glyph g = Rasterise(FaceFor(pixelSize, bold, outline), codePoint, outline);
    // References into an unordered_map survive rehashing and no entry is erased, so the returned
    // glyph stays valid as more are added.
    return m_Glyphs.emplace(key, g).first->second;
}
} // namespace Render
