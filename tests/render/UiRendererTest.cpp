/*
 * Draws small UI scenes off screen and checks single pixels, draw counts and text measures of the
 * UI renderer against values worked out by hand. The fixture builds an application with one scene,
 * and tests fill it with canvases, images and text through its helpers. Draw runs the scene
 * renderer and then the UI renderer into one framebuffer and reads it back into image, which At
 * and PixelAt sample. The objects stay alive between draws, so a test can change a component, call
 * Draw again and compare. Positions are given in a 1920 by 1080 space, four units to a pixel.
 */
#include "render/UiRenderer.h"

#include "engine/app/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "render/FontCache.h"
#include "render/OffscreenTarget.h"
#include "render/QuadBatch.h"
#include "render/SceneRenderer.h"
#include "tests/render/GlTestContext.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using namespace Engine;
using RenderTest::Near;
using RenderTest::PixelAt;

// A quarter of the reference resolution: every canvas unit is a quarter pixel.
constexpr int Width = 480;
constexpr int Height = 270;
// What the scene renderer leaves where no camera draws.
const Color Black{0.05f, 0.05f, 0.07f, 1};

struct UiRendererTest : ::testing::Test
{
    std::unique_ptr<Application> app;
    Scene* scene = nullptr;
    std::unique_ptr<Render::SceneRenderer> sceneRenderer;
    std::unique_ptr<Render::UiRenderer> ui;
    std::unique_ptr<Render::OffscreenTarget> target;
    Texture image;

    void SetUp() override
    {
        // The steps build on one another: the UI renderer is created from the scene renderer, and
        // the helpers need the scene. The pointer scene is not owned here; it refers to what
        // CreateScene returned.
        QUORVANE_REQUIRE_GL();
        app = std::make_unique<Application>();
        scene = &app->CreateScene("UI");
        std::string error;
        sceneRenderer = Render::SceneRenderer::Create(error);
        ASSERT_TRUE(sceneRenderer) << error;
        ui = Render::UiRenderer::Create(*sceneRenderer, Render::FontCache::DefaultFontPath, error);
        // A UI renderer that can't be made skips the test, while a missing scene renderer or
        // target fails it. Either way the test body doesn't run but TearDown still does, which is
        // fine because resetting an empty unique_ptr does nothing.
        if (!ui)
        {
            GTEST_SKIP() << "no UI renderer (is fonts-wqy-microhei installed?): " << error;
        }
        target = Render::OffscreenTarget::Create(Width, Height, error);
        ASSERT_TRUE(target) << error;
    }

    void TearDown() override
    {
        // Reverse order of creation. The UI renderer was built from the scene renderer, so it has
        // to go first, and the application outlives the objects that draw it.
        target.reset();
        ui.reset();
        sceneRenderer.reset();
        app.reset();
    }

    GameObject& Canvas(const char* name, int sortOrder = 0)
    {
        GameObject& go = scene->CreateGameObject(name);
        go.AddComponent<RectTransform>();
        // The Engine:: prefix is needed because this method has the same name as the component and
        // hides it inside the fixture and its tests.
        go.AddComponent<Engine::Canvas>().SortOrder = sortOrder;
        return go;
    }

    // A child centred at `position` (canvas units from the parent's centre).
    static GameObject& Child(GameObject& parent, const char* name, Vec2 position, Vec2 size)
    {
        GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.AnchoredPosition = position;
        rt.SizeDelta = size;
        return go;
    }

    static UIImage& Image(GameObject& parent, const char* name, Vec2 position, Vec2 size, const Color& color)
    {
        auto& img = Child(parent, name, position, size).AddComponent<UIImage>();
        img.Color = color;
        return img;
    }

    void Draw()
    {
        // The order matters: the scene pass fills the framebuffer first and the UI is laid over
        // it. The ASSERT below only leaves Draw, not the calling test, so after a failed read the
        // caller's checks still run on whatever image holds.
        sceneRenderer->Render(*app, Width, Height, target->Framebuffer());
        ui->Render(*app, Width, Height, target->Framebuffer());
        ASSERT_TRUE(target->Read(image));
    }

    // A pixel by reference-resolution coordinates (origin bottom left, as the UI counts).
    Color At(float x, float y) const
    {
        // Four units make one pixel, and rows are counted from the top while y counts from the
        // bottom. At(960, 540) reads column 240 and row 269 - 135 = 134. The clamp keeps the far
        // edges inside: x = 1920 gives 480, which becomes 479.
        const int px = std::clamp(static_cast<int>(x / 4.0f), 0, Width - 1);
        const int py = std::clamp(Height - 1 - static_cast<int>(y / 4.0f), 0, Height - 1);
        return PixelAt(image, px, py);
    }
};

TEST_F(UiRendererTest, ImagesAreScaledFromTheReferenceResolution)
{
    GameObject& canvas = Canvas("HUD");
    Image(canvas, "Box", Vec2(0), Vec2(400, 400), Color(1, 0, 0, 1));
    // The safe margin: a corner piece 48 units in from the bottom left.
    auto& corner = Child(canvas, "Corner", Vec2(0), Vec2(100, 100));
    auto& rt = *corner.GetComponent<RectTransform>();
    // With both anchors and the pivot in the lower left corner, AnchoredPosition places the
    // piece's own corner instead of its centre. It then covers 48 to 148 on both axes, so (100,
    // 100) is inside it and (30, 30) lies in the margin.
    rt.AnchorMin = rt.AnchorMax = Vec2(0, 0);
    rt.Pivot = Vec2(0, 0);
    rt.AnchoredPosition = Vec2(Engine::Canvas::SafeMargin);
    corner.AddComponent<UIImage>().Color = Color(0, 1, 0, 1);
    Draw();
    EXPECT_TRUE(Near(At(960, 540), Color(1, 0, 0, 1), 0.01f));
    // The box is 400 wide around 960, so it ends at 1160: 1150 is still red and 1180 is
    // background. This fails if the size is taken as pixels instead of canvas units.
    EXPECT_TRUE(Near(At(960 + 190, 540), Color(1, 0, 0, 1), 0.01f));
    EXPECT_TRUE(Near(At(960 + 220, 540), Black, 0.01f));
    EXPECT_TRUE(Near(At(100, 100), Color(0, 1, 0, 1), 0.01f));
    EXPECT_TRUE(Near(At(30, 30), Black, 0.01f));
    EXPECT_EQ(ui->LastFrame().Images, 2);
    // Neither image has a sprite, so they need no texture change between them and share one draw.
    EXPECT_EQ(ui->LastFrame().DrawCalls, 1);
}

TEST_F(UiRendererTest, SpritesShowTheirTextureUprightAndTinted)
{
    // One pixel wide and two high, four bytes to a pixel: the first row is red and the second
    // blue. Red in the upper half therefore shows that the first row is the top one. The checks
    // sit 150 units from the middle, away from the seam between the rows.
    auto texture =
        std::make_shared<Texture>("TwoRows", 1, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    GameObject& canvas = Canvas("HUD");
    UIImage& img = Image(canvas, "Picture", Vec2(0), Vec2(400, 400), Color(1, 1, 1, 1));
    img.Sprite = std::make_shared<Sprite>("TwoRows", texture);
    Draw();
    EXPECT_TRUE(Near(At(960, 540 + 150), Color(1, 0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(At(960, 540 - 150), Color(0, 0, 1, 1), 0.02f));

    // The tint multiplies the texture: red 1 * 0.5 = 0.5. The tolerance of 0.02 leaves room for
    // rounding to 8 bits.
    img.Color = Color(0.5f, 0.5f, 0.5f, 1);
    Draw();
    EXPECT_TRUE(Near(At(960, 540 + 150), Color(0.5f, 0, 0, 1), 0.02f));
}

// Pictures of different textures share a draw until it binds all the textures a draw holds; each
// still shows its own picture, and a later one covers an earlier one.
TEST_F(UiRendererTest, PicturesOfDifferentTexturesShareADrawInTheirOrder)
{
    GameObject& canvas = Canvas("HUD");
    // One picture more than three full draws hold, so the batch has to be split several times. The
    // count is limited by the layout: centres lie at 960 - 900 + 160 * i = 60 + 160 * i, which
    // stays on the canvas up to i = 11 (1820), and the shade 20 * i fits a byte up to i = 12.
    const int pictures = 3 * Render::QuadBatch::TexturesPerDraw + 1;
    for (int i = 0; i < pictures; ++i)
    {
        // The red channel identifies the picture, for example 60 for i = 3, so a quad that samples
        // a neighbour's texture shows up as a wrong shade.
        const auto shade = static_cast<std::uint8_t>(20 * i);
        auto texture = std::make_shared<Texture>("Plain" + std::to_string(i), 1, 1,
                                                 std::vector<std::uint8_t>{shade, 255, 0, 255});
        UIImage& img = Image(canvas, "Picture", Vec2(-900.0f + 160.0f * static_cast<float>(i), 0.0f),
                             Vec2(100, 100), Color(1, 1, 1, 1));
        img.Sprite = std::make_shared<Sprite>("Plain", texture);
    }
    // The last picture is covered by a plain white one drawn after it.
    Image(canvas, "Cover", Vec2(-900.0f + 160.0f * static_cast<float>(pictures - 1), 0.0f), Vec2(100, 100),
          Color(1, 1, 1, 1));
    Draw();
    // Stops before the last picture, which lies under the cover and is checked on its own below.
    for (int i = 0; i + 1 < pictures; ++i)
    {
        EXPECT_TRUE(Near(At(60.0f + 160.0f * static_cast<float>(i), 540.0f),
                         Color(20.0f * static_cast<float>(i) / 255.0f, 1, 0, 1), 0.01f))
            << "picture " << i;
    }
    EXPECT_TRUE(
        Near(At(60.0f + 160.0f * static_cast<float>(pictures - 1), 540.0f), Color(1, 1, 1, 1), 0.01f));
    // The pictures' textures and the white one, as many to a draw as it holds.
    EXPECT_EQ(ui->LastFrame().DrawCalls,
              (pictures + 1 + Render::QuadBatch::TexturesPerDraw - 1) / Render::QuadBatch::TexturesPerDraw);
}

TEST_F(UiRendererTest, FillAmountCutsHorizontalVerticalAndRadialFills)
{
    GameObject& canvas = Canvas("HUD");
    UIImage& bar = Image(canvas, "HpBar", Vec2(-500, 300), Vec2(400, 100), Color(1, 0, 0, 1));
    bar.Type = ImageType::Filled;
    bar.Method = FillMethod::Horizontal;
    // The bar spans x from 260 to 660, so half of it ends at 460. The checks at 310 and 610 lie on
    // either side of that cut.
    bar.SetFillAmount(0.5f);
    UIImage& column = Image(canvas, "Column", Vec2(500, 300), Vec2(100, 400), Color(0, 1, 0, 1));
    column.Type = ImageType::Filled;
    column.Method = FillMethod::Vertical;
    // The column spans y from 640 to 1040 and fills from the bottom, so a quarter ends at 740: 690
    // is green and 890 is empty.
    column.SetFillAmount(0.25f);
    // A cooldown overlay a quarter full: from the bottom, clockwise, that is the lower left.
    UIImage& dial = Image(canvas, "Cooldown", Vec2(0, -200), Vec2(400, 400), Color(0, 0, 1, 1));
    dial.Type = ImageType::Filled;
    dial.Method = FillMethod::Radial360;
    dial.FillOrigin = 0;
    dial.FillClockwise = true;
    dial.SetFillAmount(0.25f);
    Draw();

    EXPECT_TRUE(Near(At(960 - 500 - 150, 840), Color(1, 0, 0, 1), 0.01f));
    EXPECT_TRUE(Near(At(960 - 500 + 150, 840), Black, 0.01f));
    EXPECT_TRUE(Near(At(960 + 500, 840 - 150), Color(0, 1, 0, 1), 0.01f));
    EXPECT_TRUE(Near(At(960 + 500, 840 + 50), Black, 0.01f));
    // The dial's centre, 540 - 200 = 340 high. The points 120 units away on both axes lie in the
    // middle of a quadrant, far from the edges of the sweep.
    const float cx = 960, cy = 340;
    EXPECT_TRUE(Near(At(cx - 120, cy - 120), Color(0, 0, 1, 1), 0.01f));
    EXPECT_TRUE(Near(At(cx + 120, cy - 120), Black, 0.01f));
    EXPECT_TRUE(Near(At(cx - 120, cy + 120), Black, 0.01f));

    dial.SetFillAmount(0.75f); // bottom, left, top: only the lower right stays empty
    Draw();
    EXPECT_TRUE(Near(At(cx - 120, cy + 120), Color(0, 0, 1, 1), 0.01f));
    EXPECT_TRUE(Near(At(cx + 120, cy + 120), Color(0, 0, 1, 1), 0.01f));
    EXPECT_TRUE(Near(At(cx + 120, cy - 120), Black, 0.01f));
}

TEST_F(UiRendererTest, CanvasGroupsFadeAndHigherSortOrdersDrawOnTop)
{
    GameObject& low = Canvas("Low", 0);
    Image(low, "Red", Vec2(0), Vec2(400, 400), Color(1, 0, 0, 1));
    GameObject& high = Canvas("High", 5);
    Image(high, "Blue", Vec2(100, 0), Vec2(400, 400), Color(0, 0, 1, 1));
    Draw();
    // Red covers x from 760 to 1160 and blue from 860 to 1260. At 1010 they overlap and the higher
    // sort order wins; at 810 there is only red.
    EXPECT_TRUE(Near(At(960 + 50, 540), Color(0, 0, 1, 1), 0.01f));
    EXPECT_TRUE(Near(At(960 - 150, 540), Color(1, 0, 0, 1), 0.01f));

    // The group sits on the canvas object, not on the image, so this also checks that its alpha
    // reaches the children. Half blue over red gives (0.5, 0, 0.5), and alpha 0 leaves plain red.
    high.AddComponent<CanvasGroup>().Alpha = 0.5f;
    Draw();
    EXPECT_TRUE(Near(At(960 + 50, 540), Color(0.5f, 0, 0.5f, 1), 0.02f));
    high.GetComponent<CanvasGroup>()->Alpha = 0.0f;
    Draw();
    EXPECT_TRUE(Near(At(960 + 50, 540), Color(1, 0, 0, 1), 0.01f));
}

TEST_F(UiRendererTest, TextsDrawTheirColourRunsWithADarkOutline)
{
    GameObject& canvas = Canvas("HUD");
    // The grey panel matches none of the three colour tests below, so the pixels they count come
    // from the text and its outline.
    Image(canvas, "Panel", Vec2(0), Vec2(1920, 1080), Color(0.3f, 0.3f, 0.3f, 1));
    auto& text = Child(canvas, "Tooltip", Vec2(0), Vec2(800, 200)).AddComponent<UIText>();
    text.SetText("<color=#ff0000>红红</color>白白");
    text.FontSize = 160;
    text.Alignment = TextAlignment::MiddleCenter;
    text.Outline = true;
    text.OutlineColor = Color(0, 0, 0, 1);
    Draw();
    EXPECT_EQ(ui->LastFrame().Texts, 1);

    // Four glyphs of about 160 units across the middle: red on the left half, white on the right,
    // black outline pixels around both.
    int red = 0, white = 0, dark = 0;
    // A glyph of 160 units is 40 pixels, so four of them fill this window of 160 by 40 pixels
    // around the centre.
    for (int y = Height / 2 - 20; y < Height / 2 + 20; ++y)
    {
        for (int x = Width / 2 - 80; x < Width / 2 + 80; ++x)
        {
            const Color c = PixelAt(image, x, y);
            const bool left = x < Width / 2;
            // A pixel on the wrong side costs 1000. Half the window has only 80 * 40 = 3200
            // pixels, so four strays outweigh even a completely filled half.
            if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f)
                red += left ? 1 : -1000;
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                white += left ? -1000 : 1;
            if (c.r < 0.03f && c.g < 0.03f && c.b < 0.03f)
                ++dark;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    EXPECT_GT(dark, 50);

    // Counted after the first Draw, when the glyphs have been made; drawing the same text again
    // must add none.
    const std::size_t glyphs = ui->Fonts().GlyphCount();
    Draw();
    EXPECT_EQ(ui->Fonts().GlyphCount(), glyphs); // the atlas keeps what it made
}

TEST_F(UiRendererTest, LongTextsWrapAtSpacesOrBetweenChineseCharacters)
{
    const Render::TextLayoutInfo one = ui->MeasureText("attack", 32, 0.0f);
    EXPECT_EQ(one.Lines, 1);
    // The limit is one and a half words, taken from the measured width so that it holds for
    // whatever font is loaded. Two words never fit, which gives three lines.
    const Render::TextLayoutInfo words = ui->MeasureText("attack attack attack", 32, one.Width * 1.5f);
    EXPECT_EQ(words.Lines, 3);
    EXPECT_LE(words.Width, one.Width * 1.5f);
    // Twelve full-width characters with room for five to a line break into 5, 5 and 2. There are
    // no spaces, so the breaks must fall between characters.
    const Render::TextLayoutInfo chinese = ui->MeasureText("恭喜您成功消灭一个敌人！", 32, 32 * 5.0f);
    EXPECT_EQ(chinese.Lines, 3);
    // Width 0 sets no limit, so only the line breaks count, and \r\n has to count as one: three
    // lines, not four.
    const Render::TextLayoutInfo lines = ui->MeasureText("a\r\nb\nc", 32, 0.0f);
    EXPECT_EQ(lines.Lines, 3);
    EXPECT_NEAR(lines.Height, 3.0f * static_cast<float>(ui->Fonts().LineHeight(32)), 0.5f);
}

TEST_F(UiRendererTest, AnImageCanShowTheMinimapCamerasRenderTexture)
{
    app->Layers().SetName(9, "Map");
    RenderWorld& world = *RenderWorld::Of(*app);
    GameObject& marker = scene->CreateGameObject("Marker");
    marker.SetLayer(9);
    auto& r = marker.AddComponent<MeshRenderer>();
    r.SetMesh(world.Meshes().Builtin("Cube"));
    auto yellow = std::make_shared<Material>();
    yellow->BaseColor = Color(1, 1, 0, 1);
    // Unlit keeps the marker at exactly its base colour, since the scene has no light set up.
    yellow->Unlit = true;
    r.SetSharedMaterial(yellow);
    marker.GetTransform().SetLocalScale(Vec3(20, 1, 20));
    GameObject& mapCam = scene->CreateGameObject("MiniMapCamera");
    mapCam.GetTransform().SetPosition(Vec3(0, 30, 0));
    mapCam.GetTransform().SetRotation(Math::Euler(90, 0, 0));
    auto& cam = mapCam.AddComponent<Camera>();
    cam.Orthographic = true;
    cam.OrthographicSize = 20;
    // The mask holds only the bit of layer 9, the layer the marker was put on. The two must change
    // together or the map stays empty.
    cam.CullingMask = 1u << 9;
    // This name is the only link between the camera and the image: RenderTextureSprite below must
    // be given the same one. Draw runs the scene pass first, so the picture is ready when the UI
    // samples it.
    cam.TargetTexture = "MiniMap";
    cam.ClearColor = Color(0, 0, 0.5f, 1);

    GameObject& canvas = Canvas("HUD");
    UIImage& map = Image(canvas, "MiniMap", Vec2(600, 300), Vec2(400, 400), Color(1));
    map.Sprite = Render::UiRenderer::RenderTextureSprite("MiniMap");
    Draw();
    EXPECT_TRUE(Near(At(960 + 600, 840), Color(1, 1, 0, 1), 0.02f));          // the marker in the middle
    // The picture reaches 200 units from its centre, so 190 is near its edge. The marker must stay
    // smaller than the camera's view, or it would cover this point too.
    EXPECT_TRUE(Near(At(960 + 600 + 190, 840), Color(0, 0, 0.5f, 1), 0.02f)); // the map's own background
}
} // namespace
