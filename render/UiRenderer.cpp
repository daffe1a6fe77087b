/*
 * Draws an application's UI canvases, and overlay text and images given directly in pixels, as
 * textured quads and triangles with y up. Render walks the sorted canvases and sends each enabled
 * image through DrawImageComponent to DrawSprite, and each text through Layout and then EmitText;
 * the overlay calls join the same paths. Layout leaves its result in m_Glyphs and m_Lines for
 * EmitText to read, so no other Layout or MeasureText may come between the two. Drawing has to
 * happen between the batch's Begin and End: Render makes both calls itself, while overlay drawing
 * needs BeginOverlay before it and EndOverlay after it.
 */
#include "render/UiRenderer.h"

#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponentRoles.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "render/FontCache.h"
#include "render/QuadBatch.h"
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace Render
{
using Engine::Color;
using Engine::UIRect;
using Engine::Vec2;
using Engine::Vec4;

namespace
{
// Decodes one UTF-8 sequence at `i` (advancing it); malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    // The caller must ensure i < s.size(). The cast matters where char is signed: a byte from 0x80
    // up would be negative and pass for ASCII below.
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
    {
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the number of continuation bytes, and its low bits start the
    // value. For E4 B8 AD, extra is 2 and cp goes 0x4, 0x138, 0x4E2D.
    if ((c & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = c & 0x1F;
    }
    else if ((c & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = c & 0x0F;
    }
    else if ((c & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = c & 0x07;
    }
    else
    {
        // A stray continuation byte or an impossible lead byte ends here with one byte consumed,
        // so the caller's loop still moves on.
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k)
    {
        // The offending byte is not consumed, so the next call starts with it: E4 41 reads as
        // U+FFFD and then 'A'. The size test comes first to keep a cut-off sequence from reading
        // past the end.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
        {
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Where a ray from `c` at `degrees` leaves the rect (c inside or on its edge).
Vec2 RayExit(const UIRect& r, const Vec2& c, float degrees)
{
    const float a = degrees * Engine::Math::Deg2Rad;
    const Vec2 d(std::cos(a), std::sin(a));
    // The ray can only leave through the sides it heads for, and the nearest of them wins. From
    // the centre (50, 25) of a 100 x 50 rect at 45 degrees, the right side gives t = 70.7 and the
    // top 35.4, so the exit is (75, 50).
    float t = 1e30f;
    // The 1e-6 tolerance is needed for upright and level rays. At 90 degrees the float cosine is a
    // tiny negative number, and from a point on the left edge the left side would then give t = 0
    // and collapse the triangle.
    if (d.x > 1e-6f)
        t = std::min(t, (r.Max.x - c.x) / d.x);
    else if (d.x < -1e-6f)
        t = std::min(t, (r.Min.x - c.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.Max.y - c.y) / d.y);
    else if (d.y < -1e-6f)
        t = std::min(t, (r.Min.y - c.y) / d.y);
    if (t > 1e29f)
    {
        t = 0.0f;
    }
    return c + d * std::max(t, 0.0f);
}

// Interpolates linearly: uv.xy belongs to rect.Min and uv.zw to rect.Max. The size is floored so
// that a rect without width or height does not divide by zero.
Vec2 UvAt(const UIRect& rect, const Vec4& uv, const Vec2& p)
{
    const Vec2 f = (p - rect.Min) / glm::max(rect.Size(), Vec2(1e-6f));
    return Vec2(uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y);
}
} // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(SceneRenderer& scene, const std::string& fontPath,
                                               std::string& error)
{
    std::unique_ptr<UiRenderer> ui(new UiRenderer());
    ui->m_Scene = &scene;
    ui->m_Batch = QuadBatch::Create(error);
    if (!ui->m_Batch)
    {
        return nullptr;
    }
    ui->m_Fonts = FontCache::Create(fontPath, error);
    if (!ui->m_Fonts)
    {
        return nullptr;
    }
    // Layout only clears these vectors, which keeps their capacity, so later texts reuse the
    // memory.
    ui->m_Glyphs.reserve(256);
    ui->m_Lines.reserve(16);
    return ui;
}

UiRenderer::~UiRenderer() = default;

// Makes a sprite whose texture has a name but no pixels. TextureOf takes the empty pixels as the
// sign to look the name up among the scene's render textures, so it must equal the camera's
// TargetTexture.
Engine::SpritePtr UiRenderer::RenderTextureSprite(std::string name)
{
    auto texture = std::make_shared<Engine::Texture>();
    texture->Name = name;
    auto sprite = std::make_shared<Engine::Sprite>(std::move(name), texture);
    sprite->Rect = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return sprite;
}

// Returns 0 when there is nothing to draw yet, which DrawSprite takes as a reason to skip the
// sprite.
unsigned UiRenderer::TextureOf(const Engine::Sprite& sprite)
{
    const Engine::Texture* t = sprite.Texture.get();
    if (!t)
    {
        return 0;
    }
    if (t->Pixels.empty())
    {
        return m_Scene->RenderTargetTexture(t->Name);
    }
    return m_Scene->TextureFor(t);
}

void UiRenderer::Render(Engine::Application& app, int width, int height, unsigned framebuffer)
{
    // Reset before the early return, so a frame without an event system reports zeros instead of
    // the previous frame's numbers.
    m_Stats = UiStats{};
    auto* events = app.GetSubsystem<Engine::UIEventSystem>();
    if (!events)
    {
        return;
    }
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const Engine::UITextTranslator* translator = &events->Translator();
    m_Batch->Begin(width, height, framebuffer);
    for (const Engine::Canvas* canvas : events->SortedCanvases())
    {
        Engine::UILayout::VisitBatch(
            *canvas, screen,
            [&](Engine::GameObject& go, const Engine::UIFrame& frame, const Engine::UIGroupState& groups)
            {
                if (groups.Alpha <= 0.0f)
                {
                    return;
                }
                const UIRect rect = frame.ScreenRect();
                Engine::UIComponentRoles::ForEach<Engine::UIGraphic>(
                    go, Engine::UIComponentRoles::GraphicRole,
                    [&](const Engine::UIGraphic& graphic)
                    {
                        if (!graphic.Enabled())
                        {
                            return;
                        }
                        if (const auto* image = dynamic_cast<const Engine::UIImage*>(&graphic))
                        {
                            DrawImageComponent(*image, rect, groups.Alpha);
                        }
                        else if (const auto* text = dynamic_cast<const Engine::UIText*>(&graphic))
                        {
                            // Font sizes are in canvas units, and the frame's vertical scale turns
                            // them into whole pixels: 24 at a scale of 1.5 gives 36. Tiny scales
                            // still give at least 1.
                            const float scale = frame.Scale.y;
                            const int size =
                                std::max(1, static_cast<int>(std::lround(text->FontSize * scale)));
                            // The plain text and the runs must come from the same translator,
                            // because the runs are byte ranges into that text.
                            const float total =
                                Layout(text->ShownPlainText(translator), text->ShownRuns(translator), size,
                                       scale, rect.Width());
                            EmitText(text->ShownRuns(translator), rect, text->Alignment, total, text->Outline,
                                     text->OutlineColor, text->Tint, groups.Alpha);
                            ++m_Stats.Texts;
                        }
                    });
            });
    }
    m_Batch->End();
    m_Stats.DrawCalls = m_Batch->DrawCalls();
    m_Stats.Triangles = m_Batch->Triangles();
}

void UiRenderer::DrawImageComponent(const Engine::UIImage& image, const UIRect& rect, float groupAlpha)
{
    const Color color = image.DrawColor(groupAlpha);
    if (color.a <= 0.0f || rect.IsEmpty())
    {
        return;
    }
    // Only a sprite that lacks a texture stops here. An image with no sprite at all goes on and is
    // drawn with texture 0 in its colour.
    if (image.Sprite && !image.Sprite->Texture)
    {
        return; // the empty picture
    }
    DrawSprite(image.ContentRect(rect), image.Sprite, color,
               image.Type == Engine::ImageType::Filled ? &image : nullptr);
    // Counts images handed to DrawSprite, including those it then drops because their texture is
    // not ready or their fill is empty.
    ++m_Stats.Images;
}

// Resolves the texture and its uv range, then emits one quad for a plain sprite or a straight
// fill, or a fan of triangles for a radial fill. A null fill means the whole rect.
void UiRenderer::DrawSprite(const UIRect& rect, const Engine::SpritePtr& sprite, const Color& color,
                            const Engine::UIImage* fill)
{
    unsigned texture = 0;
    Vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite && sprite->Texture)
    {
        texture = TextureOf(*sprite);
        if (texture == 0)
        {
            return; // a render texture not drawn yet, or an empty texture
        }
        const Engine::Texture& t = *sprite->Texture;
        if (!t.Pixels.empty() && t.Width > 0 && t.Height > 0)
        {
            // Sprite rects count from the texture's top left; uploaded textures have v up.
            const float w = static_cast<float>(t.Width), h = static_cast<float>(t.Height);
            const Vec4& r = sprite->Rect;
            // The rect is x, y, width, height in pixels. In a 256 x 128 texture, (64, 32, 64, 32)
            // becomes u 0.25 to 0.5 and v 0.5 to 0.75. Render textures have no pixels here and
            // keep the full 0 to 1 range.
            uv = Vec4(r.x / w, 1.0f - (r.y + r.w) / h, (r.x + r.z) / w, 1.0f - r.y / h);
        }
    }
    if (!fill || fill->Method == Engine::FillMethod::Horizontal ||
        fill->Method == Engine::FillMethod::Vertical)
    {
        const UIRect part = fill ? fill->FilledRect(rect) : rect;
        if (part.IsEmpty())
        {
            return;
        }
        // The uv is taken at the part's corners but relative to the whole rect, so a partial fill
        // uncovers the picture instead of squeezing it.
        const Vec2 a = UvAt(rect, uv, part.Min), b = UvAt(rect, uv, part.Max);
        m_Batch->Quad(part, Vec4(a, b), color, texture);
        return;
    }

    // Radial fills: a fan from the fill's centre, cut at the rect's corners so its edges are exact.
    const float amount = fill->FillAmount();
    if (amount <= 0.0f)
    {
        return;
    }
    // Clamped because it indexes the four-entry tables below.
    const int origin = std::clamp(fill->FillOrigin, 0, 3);
    Vec2 c = rect.Center();
    float lo = 0.0f, sweep = 360.0f;
    switch (fill->Method)
    {
    // The origins are bottom left, top left, top right and bottom right. Each start is the low end
    // of the quarter turn that faces into the rect: from the top left it spans -90 to 0 degrees.
    case Engine::FillMethod::Radial90:
    {
        const Vec2 corners[4] = {rect.Min, Vec2(rect.Min.x, rect.Max.y), rect.Max,
                                 Vec2(rect.Max.x, rect.Min.y)};
        const float starts[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        c = corners[origin];
        lo = starts[origin];
        sweep = 90.0f;
        break;
    }
    // The centre is the middle of the bottom, left, top or right side, and the half turn from its
    // start covers the inside of the rect: from the left side, -90 to 90.
    case Engine::FillMethod::Radial180:
    {
        const Vec2 centres[4] = {Vec2(c.x, rect.Min.y), Vec2(rect.Min.x, c.y), Vec2(c.x, rect.Max.y),
                                 Vec2(rect.Max.x, c.y)};
        const float starts[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        c = centres[origin];
        lo = starts[origin];
        sweep = 180.0f;
        break;
    }
    // The fan turns around the rect's centre, and the origins 0 to 3 start it at the bottom,
    // right, top and left.
    default:
    {
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        lo = starts[origin];
        sweep = 360.0f;
        break;
    }
    }
    // Clockwise fills run from the high end of their range down (y is up, so clockwise lowers the
    // angle); a full circle starts at its origin either way.
    float a0, a1;
    if (sweep >= 360.0f)
    {
        a0 = lo;
        a1 = fill->FillClockwise ? lo - 360.0f * amount : lo + 360.0f * amount;
    }
    else if (fill->FillClockwise)
    {
        // For a Radial90 fill from the bottom left with an amount of 0.25, clockwise covers 90
        // down to 67.5 degrees, and the other direction covers 0 to 22.5.
        a0 = lo + sweep;
        a1 = a0 - sweep * amount;
    }
    else
    {
        a0 = lo;
        a1 = lo + sweep * amount;
    }
    // From here on only the covered range matters, so it is put in ascending order whatever the
    // fill direction.
    const float from = std::min(a0, a1), to = std::max(a0, a1);
    float cuts[8];
    int cutCount = 0;
    cuts[cutCount++] = from;
    const Vec2 corners[4] = {rect.Min, Vec2(rect.Max.x, rect.Min.y), rect.Max, Vec2(rect.Min.x, rect.Max.y)};
    for (const Vec2& corner : corners)
    {
        const Vec2 d = corner - c;
        // A corner that coincides with the fan's centre, as in Radial90, has no direction and
        // needs no cut.
        if (glm::dot(d, d) < 1e-6f)
        {
            continue;
        }
        float angle = std::atan2(d.y, d.x) * Engine::Math::Rad2Deg;
        // Brings the angle into the turn that begins at `from`, so that it compares with `to`.
        // With `from` at -90, a corner at -135 becomes 225 and is a cut only if the fill reaches
        // beyond that.
        while (angle <= from)
            angle += 360.0f;
        while (angle - 360.0f > from)
            angle -= 360.0f;
        if (angle < to)
        {
            cuts[cutCount++] = angle;
        }
    }
    cuts[cutCount++] = to;
    // The corners come in the rect's order, which need not be the order of their angles within the
    // fill, while each triangle below spans two neighbouring cuts.
    for (int i = 1; i < cutCount; ++i) // at most six angles
    {
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
        {
            std::swap(cuts[j - 1], cuts[j]);
        }
    }
    for (int i = 0; i + 1 < cutCount; ++i)
    {
        // Skips slivers, such as the one left when a corner lies almost exactly on the start or
        // end angle.
        if (cuts[i + 1] - cuts[i] < 1e-4f)
        {
            continue;
        }
        // No corner lies between two neighbouring cuts, so both rays leave through the same side
        // and the triangle's outer edge follows it.
        const Vec2 p[3] = {c, RayExit(rect, c, cuts[i]), RayExit(rect, c, cuts[i + 1])};
        const Vec2 t[3] = {UvAt(rect, uv, p[0]), UvAt(rect, uv, p[1]), UvAt(rect, uv, p[2])};
        m_Batch->Triangle(p, t, color, texture);
    }
}

// Places every character on a line, with X in pixels from the line's start, and returns the summed
// line heights. The runs are byte ranges into `plain`; unitScale applies only to a run's own size,
// and a maxWidth of 0 or less turns wrapping off.
float UiRenderer::Layout(std::string_view plain, const std::vector<Engine::RichTextRun>& runs, int baseSize,
                         float unitScale, float maxWidth)
{
    m_Glyphs.clear();
    m_Lines.clear();
    // There is at least one line from the start, so back() is valid and even an empty text gets a
    // height.
    m_Lines.push_back({0.0f, 0.0f});
    std::size_t lineStart = 0;
    const auto lineHeightOf = [this](int size) { return static_cast<float>(m_Fonts->LineHeight(size)); };
    auto newLine = [&]()
    {
        // A line without characters takes the base size's height, so blank lines keep their room.
        if (m_Lines.back().Height <= 0.0f)
        {
            m_Lines.back().Height = lineHeightOf(baseSize);
        }
        m_Lines.push_back({0.0f, 0.0f});
        lineStart = m_Glyphs.size();
    };

    for (std::uint32_t r = 0; r < runs.size(); ++r)
    {
        const Engine::RichTextRun& run = runs[r];
        // <size=n> is in canvas units, like the text's own size.
        const int size =
            run.Size > 0
                ? std::max(1, static_cast<int>(std::lround(static_cast<float>(run.Size) * unitScale)))
                : baseSize;
        // substr throws when its start lies past the end, hence the clamp; it shortens an overlong
        // length by itself.
        const std::string_view text =
            plain.substr(std::min<std::size_t>(run.Begin, plain.size()), run.Length);
        std::size_t i = 0;
        while (i < text.size())
        {
            const char32_t cp = NextCodePoint(text, i);
            // Dropped so that a CR LF pair breaks the line once.
            if (cp == U'\r')
            {
                continue;
            }
            if (cp == U'\n')
            {
                newLine();
                continue;
            }
            const Glyph& g = m_Fonts->Get(cp, size, run.Bold);
            const float advance = static_cast<float>(g.Advance);
            LineInfo* line = &m_Lines.back();
            // Half a pixel of overrun is tolerated. The first character of a line is placed
            // however wide it is, so a narrow rect cannot cause endless wrapping, and a space may
            // hang over the edge instead of starting a new line.
            if (maxWidth > 0.0f && line->Width + advance > maxWidth + 0.5f && m_Glyphs.size() > lineStart &&
                cp != U' ')
            {
                // Wrap at the last space of the line when there is one (words), else before this
                // character (Chinese runs have no spaces).
                std::size_t space = m_Glyphs.size();
                // Searches backwards and stops short of the line's first glyph, so a break always
                // leaves something on the upper line. `space` staying at the glyph count means
                // none was found.
                for (std::size_t k = m_Glyphs.size(); k-- > lineStart + 1;)
                {
                    if (m_Glyphs[k].CodePoint == U' ')
                    {
                        space = k;
                        break;
                    }
                }
                // With 10 pixel advances and a maxWidth of 65, the last letter of "one two"
                // overflows. The space is glyph 3 at X 30, so the upper line's width becomes 30,
                // "tw" moves from X 40 to 0, and the last letter follows at 20. Leaving the space
                // out of the width keeps centred and right-aligned lines true.
                const std::size_t moveFrom = space < m_Glyphs.size() ? space + 1 : m_Glyphs.size();
                const float cut = space < m_Glyphs.size() ? m_Glyphs[space].X : line->Width;
                const float shift = moveFrom < m_Glyphs.size() ? m_Glyphs[moveFrom].X : line->Width;
                const float oldHeight = line->Height;
                line->Width = cut;
                const int nextLine = static_cast<int>(m_Lines.size());
                m_Lines.push_back({0.0f, 0.0f});
                // Fetched again because push_back may have moved the lines in memory.
                line = &m_Lines.back();
                for (std::size_t k = moveFrom; k < m_Glyphs.size(); ++k)
                {
                    LaidGlyph& moved = m_Glyphs[k];
                    moved.X -= shift;
                    moved.Line = nextLine;
                    line->Width =
                        moved.X +
                        static_cast<float>(m_Fonts->Get(moved.CodePoint, moved.Size, moved.Bold).Advance);
                    line->Height = std::max(line->Height, lineHeightOf(moved.Size));
                }
                m_Lines[static_cast<std::size_t>(nextLine) - 1].Height =
                    oldHeight > 0.0f ? oldHeight : lineHeightOf(baseSize);
                // The moved glyphs now open the new line; the next wrap must not search for a
                // space before them.
                lineStart = moveFrom;
            }
            LaidGlyph laid;
            laid.CodePoint = cp;
            laid.Run = r;
            laid.Size = size;
            laid.Bold = run.Bold;
            laid.X = line->Width;
            laid.Line = static_cast<int>(m_Lines.size()) - 1;
            m_Glyphs.push_back(laid);
            line->Width += advance;
            line->Height = std::max(line->Height, lineHeightOf(size));
        }
    }
    // The last line never passes through newLine, so an empty one gets its height here.
    if (m_Lines.back().Height <= 0.0f)
    {
        m_Lines.back().Height = lineHeightOf(baseSize);
    }
    float total = 0.0f;
    for (const LineInfo& l : m_Lines)
    {
        total += l.Height;
    }
    return total;
}

// Emits the glyphs of the latest Layout, working down from the top of the text block. `runs` must
// be the ones given to that Layout, since each glyph refers to its run by index.
void UiRenderer::EmitText(const std::vector<Engine::RichTextRun>& runs, const UIRect& rect,
                          Engine::TextAlignment alignment, float totalHeight, bool outline,
                          const Color& outlineColor, const Color& tint, float alpha)
{
    if (m_Glyphs.empty())
    {
        return;
    }
    // Relies on the enum counting row by row in threes: 5 is row 1, column 2, so middle right.
    const int a = static_cast<int>(alignment);
    const int column = a % 3; // 0 left, 1 centre, 2 right
    const int row = a / 3;    // 0 upper, 1 middle, 2 lower
    float top = rect.Max.y;
    if (row == 1)
        top = rect.Center().y + totalHeight * 0.5f;
    else if (row == 2)
        top = rect.Min.y + totalHeight;
    // Whole pixels keep the glyph bitmaps aligned with the screen's pixels; startOf rounds for the
    // same reason.
    top = std::round(top);

    // Pass 0 emits all outlines and pass 1 all fills, so a glyph's outline is not emitted after
    // its neighbour's fill.
    for (int pass = outline ? 0 : 1; pass < 2; ++pass)
    {
        float lineTop = top;
        int currentLine = 0;
        float lineX = 0.0f;
        auto startOf = [&](int line)
        {
            const float w = m_Lines[static_cast<std::size_t>(line)].Width;
            if (column == 1)
                return std::round(rect.Center().x - w * 0.5f);
            if (column == 2)
                return std::round(rect.Max.x - w);
            return std::round(rect.Min.x);
        };
        lineX = startOf(0);
        // Glyphs of one line share a baseline: the tallest size sets it.
        auto baselineOf = [&](int line)
        {
            int ascent = 0;
            for (const LaidGlyph& g : m_Glyphs)
            {
                if (g.Line == line)
                    ascent = std::max(ascent, m_Fonts->Ascent(g.Size));
            }
            return ascent;
        };
        int lineAscent = baselineOf(0);
        for (const LaidGlyph& laid : m_Glyphs)
        {
            // A loop and not a single step, because blank lines have no glyphs and several may lie
            // between two neighbours.
            while (currentLine < laid.Line)
            {
                lineTop -= m_Lines[static_cast<std::size_t>(currentLine)].Height;
                ++currentLine;
                lineX = startOf(currentLine);
                lineAscent = baselineOf(currentLine);
            }
            // The outline is a sixteenth of the glyph size, and at least one pixel: 32 gives 2.
            const int outlinePx =
                pass == 0 ? std::max(1, static_cast<int>(std::lround(laid.Size / 16.0f))) : 0;
            const Glyph& g = m_Fonts->Get(laid.CodePoint, laid.Size, laid.Bold, outlinePx);
            // Spaces and other glyphs without a picture need no quad; their advance is already
            // part of the X of those after them.
            if (g.Width == 0 || g.Texture == 0)
            {
                continue;
            }
            // Smaller glyphs are lowered to the shared baseline. With lineTop 100, a line ascent
            // of 30, an own ascent of 20 and Top 15, the quad's top is at 100 - 10 - 15 = 75.
            const float glyphTop = lineTop - static_cast<float>(lineAscent - m_Fonts->Ascent(laid.Size)) -
                                   static_cast<float>(g.Top);
            const float left = lineX + laid.X + static_cast<float>(g.Left);
            const UIRect quad{Vec2(left, glyphTop - static_cast<float>(g.Height)),
                              Vec2(left + static_cast<float>(g.Width), glyphTop)};
            Color c = pass == 0 ? outlineColor : runs[laid.Run].Color * tint;
            if (pass == 0)
            {
                // The outline also takes the alpha of the run and the tint, so it fades together
                // with the text it surrounds.
                c.a *= runs[laid.Run].Color.a * tint.a;
            }
            c.a *= alpha;
            // V1 goes with the quad's lower edge and V0 with its upper one, because screen y
            // points up here.
            m_Batch->Quad(quad, Vec4(g.U0, g.V1, g.U1, g.V0), c, g.Texture);
        }
    }
}

// Overlay drawing leaves m_Stats alone, so those numbers describe only the canvases drawn by
// Render.
void UiRenderer::BeginOverlay(int width, int height, unsigned framebuffer)
{
    m_Batch->Begin(width, height, framebuffer);
}

// The whole text becomes one run, so markup in it is drawn as ordinary characters. The size is
// already in pixels, hence the scale of 1, and the run carries the colour, hence the white tint.
void UiRenderer::DrawText(std::string_view text, const UIRect& rect, int pixelSize, const Color& color,
                          Engine::TextAlignment alignment, bool outline)
{
    m_PlainRun.clear();
    Engine::RichTextRun run;
    run.Length = static_cast<std::uint32_t>(text.size());
    run.Color = color;
    m_PlainRun.push_back(run);
    const float total = Layout(text, m_PlainRun, pixelSize, 1.0f, rect.Width());
    EmitText(m_PlainRun, rect, alignment, total, outline, Color(0.0f, 0.0f, 0.0f, 0.6f), Color(1.0f), 1.0f);
}

void UiRenderer::DrawImage(const UIRect& rect, const Engine::SpritePtr& sprite, const Color& color)
{
    DrawSprite(rect, sprite, color, nullptr);
}

void UiRenderer::EndOverlay()
{
    m_Batch->End();
}

// Uses the same Layout as DrawText, so the wrapping matches when maxWidth equals the rect's width.
// It emits nothing to the batch but replaces the stored glyphs and lines. An empty text measures
// as one line of zero width.
TextLayoutInfo UiRenderer::MeasureText(std::string_view text, int pixelSize, float maxWidth)
{
    m_PlainRun.clear();
    Engine::RichTextRun run;
    run.Length = static_cast<std::uint32_t>(text.size());
    m_PlainRun.push_back(run);
    TextLayoutInfo info;
    info.Height = Layout(text, m_PlainRun, pixelSize, 1.0f, maxWidth);
    info.Lines = static_cast<int>(m_Lines.size());
    for (const LineInfo& l : m_Lines)
    {
        info.Width = std::max(info.Width, l.Width);
    }
    return info;
}
} // namespace Render
