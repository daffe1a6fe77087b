#include "render/SceneRenderer.h"

#include "engine/app/Application.h"
#include "engine/kits/ShadowProjector.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Template.h"
#include "render/OffscreenTarget.h"
#include "tests/render/GlTestContext.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Engine;
using RenderTest::Near;
using RenderTest::PixelAt;

// The hand-worked positions in the tests, such as column 99 and row 28, hold only for this image
// size.
constexpr int Width = 160;
constexpr int Height = 90;
const Color Sky{0.2f, 0.4f, 0.8f, 1.0f};

struct SceneRendererTest : ::testing::Test
{
    std::unique_ptr<Application> app;
    Scene* scene = nullptr;
    RenderWorld* world = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<Render::SceneRenderer> renderer;
    std::unique_ptr<Render::OffscreenTarget> target;
    Texture image;

    void SetUp() override
    {
        // The macro returns from this function when no context can be made, and the test body is
        // then not run.
        QUORVANE_REQUIRE_GL();
        app = std::make_unique<Application>();
        scene = &app->CreateScene("Test");
        world = RenderWorld::Of(*app);
        std::string error;
        renderer = Render::SceneRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
        target = Render::OffscreenTarget::Create(Width, Height, error);
        ASSERT_TRUE(target) << error;
        Render::Environment plain;
        plain.Fog = Render::FogMode::None;
        plain.SkyHorizon.a = 0.0f; // the camera's plain clear colour
        renderer->SetEnvironment(plain);

        GameObject& camObject = scene->CreateGameObject("Main Camera");
        camObject.SetTag("MainCamera");
        camera = &camObject.AddComponent<Camera>();
        camera->ClearColor = Sky;
    }

    void TearDown() override
    {
        // GL objects go before the application's scenes, while the context is current.
        target.reset();
        renderer.reset();
        // The scene, world and camera pointers refer to things inside the application and are dead
        // from here on.
        app.reset();
    }

    MeshRenderer& AddMesh(const char* name, const char* shape, const Vec3& position,
                          const MaterialPtr& material)
    {
        GameObject& go = scene->CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(world->Meshes().Builtin(shape));
        r.SetSharedMaterial(material);
        return r;
    }

    static MaterialPtr Unlit(const Color& color)
    {
        auto m = std::make_shared<Material>("Unlit");
        m->BaseColor = color;
        m->Unlit = true;
        return m;
    }

    // Renders the current scene and replaces the image that the sampling helpers read. The
    // counters of LastFrame belong to the latest call. A failed assertion here returns from Draw
    // only; the calling test carries on with the old image.
    void Draw()
    {
        renderer->Render(*app, Width, Height, target->Framebuffer());
        ASSERT_TRUE(target->Read(image));
    }

    // The share of the pixels of the middle 40 x 40 that are near the colour.
    float ShareOfMiddle(const Color& color) const
    {
        // Covers columns 60 to 99 and rows 25 to 64, which is 1600 pixels. Near compares red,
        // green and blue and ignores alpha.
        int hits = 0;
        for (int y = Height / 2 - 20; y < Height / 2 + 20; ++y)
        {
            for (int x = Width / 2 - 20; x < Width / 2 + 20; ++x)
            {
                hits += Near(PixelAt(image, x, y), color, 0.05f) ? 1 : 0;
            }
        }
        return static_cast<float>(hits) / 1600.0f;
    }

    // Where a world point lands in the image (rows top to bottom).
    Color PixelOf(const Vec3& worldPoint) const
    {
        // Viewport y grows upwards while image rows run downwards, hence the 1 - y. The clamp
        // keeps a coordinate of exactly 1.0, which would be column 160, inside the image. It also
        // turns a point outside the view into an edge pixel, so choose points that are in view and
        // not covered by something nearer.
        const Vec3 v = camera->WorldToViewportPoint(worldPoint, static_cast<float>(Width) / Height);
        const int x = std::clamp(static_cast<int>(v.x * Width), 0, Width - 1);
        const int y = std::clamp(static_cast<int>((1.0f - v.y) * Height), 0, Height - 1);
        return PixelAt(image, x, y);
    }
};

TEST_F(SceneRendererTest, ARedBoxAheadIsRedInTheMiddleUnderTheSkyColour)
{
    AddMesh("Box", "Cube", Vec3(0, 0, 5), Unlit(Color(1, 0, 0, 1)));
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(1, 0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, 2), Sky, 0.02f));
    EXPECT_TRUE(Near(PixelAt(image, 2, Height - 3), Sky, 0.02f));
    // One draw for the box: clearing to the sky colour is not counted. A cube has six faces of two
    // triangles, which makes 12.
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 1);
    EXPECT_EQ(renderer->LastFrame().Triangles, 12);
}

TEST_F(SceneRendererTest, PlusXIsRightAndPlusYIsUpOnScreen)
{
    // The camera looks along +z with +y up; in our left-handed world +x is then on the right.
    camera->GetTransform().SetPosition(Vec3(0, 0, -2));
    AddMesh("Right", "Cube", Vec3(2.5f, 0, 8), Unlit(Color(0, 1, 0, 1)));
    AddMesh("Up", "Cube", Vec3(0, 2, 8), Unlit(Color(0, 0, 1, 1)));
    Draw();
    // Worked out by hand (not through the camera's own projection): the right box covers about
    // columns 95..104 of 160, the upper one rows 24..33 of 90 (row 0 at the top).
    EXPECT_TRUE(Near(PixelAt(image, 99, Height / 2), Color(0, 1, 0, 1), 0.02f));
    // The mirrored pixel, column 60, must be sky. Otherwise a flipped or doubled picture could
    // pass the check before it.
    EXPECT_TRUE(Near(PixelAt(image, Width - 1 - 99, Height / 2), Sky, 0.02f));
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, 28), Color(0, 0, 1, 1), 0.02f));
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height - 1 - 28), Sky, 0.02f));
}

TEST_F(SceneRendererTest, FacesTowardsTheSunAreLitAndOthersOnlyByTheAmbient)
{
    camera->GetTransform().SetPosition(Vec3(0, 3, -4));
    camera->GetTransform().LookAt(Vec3(0, 0, 0));
    GameObject& sunObject = scene->CreateGameObject("Sun");
    sunObject.GetTransform().SetRotation(Math::Euler(90, 0, 0)); // shining straight down
    auto& sun = sunObject.AddComponent<Light>();
    sun.LightColor = Color(1, 1, 1, 1);
    sun.Ambient = Color(0.2f, 0.2f, 0.2f, 1);
    auto white = std::make_shared<Material>("White");
    // Without smoothness there is no highlight, so the top shows just diffuse and ambient light.
    white->Smoothness = 0.0f;
    AddMesh("Box", "Cube", Vec3(0, 0, 0), white);
    Draw();
    const Color top = PixelOf(Vec3(0, 0.5f, 0));
    // The front face stands at a right angle to the falling light and receives none of it
    // directly.
    const Color front = PixelOf(Vec3(0, 0, -0.5f));
    EXPECT_GT(top.r, 0.9f);
    EXPECT_NEAR(front.r, 0.2f, 0.05f); // ambient only; the shader tints the sides a little by height
    EXPECT_TRUE(Near(top, Color(top.r), 0.01f)); // white light stays grey
}

TEST_F(SceneRendererTest, DisabledRenderersAndInactiveObjectsAreNotDrawn)
{
    MeshRenderer& box = AddMesh("Box", "Cube", Vec3(0, 0, 5), Unlit(Color(1, 0, 0, 1)));
    // The same box goes through three draws: its renderer off, then on, then its whole object
    // inactive. The middle one proves that the sky in the others comes from the switch and not
    // from a misplaced box.
    box.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Sky, 0.02f));
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 0);

    box.SetEnabled(true);
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(1, 0, 0, 1), 0.02f));
    box.GetGameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Sky, 0.02f));
}

TEST_F(SceneRendererTest, ThreeHundredIdenticalBoxesTakeOneInstancedDraw)
{
    camera->GetTransform().SetPosition(Vec3(0, 60, -10));
    camera->GetTransform().LookAt(Vec3(0, 0, 30));
    auto concrete = std::make_shared<Material>("Concrete");
    for (int i = 0; i < 300; ++i)
    {
        AddMesh("Building", "Cube",
                Vec3(static_cast<float>(i % 20) * 3.0f - 30.0f, 0, static_cast<float>(i / 20) * 3.0f + 10.0f),
                concrete);
    }
    Draw();
    const Render::FrameStats& stats = renderer->LastFrame();
    EXPECT_EQ(stats.Culled, 0);
    EXPECT_EQ(stats.Instances, 300);
    EXPECT_EQ(stats.DrawCalls, 1);
    EXPECT_EQ(stats.Triangles, 300 * 12);
}

TEST_F(SceneRendererTest, BoxesThatDifferOnlyInColourShareOneDraw)
{
    // Every tint of concrete is its own material, but colour goes with the instance.
    for (int i = 0; i < 30; ++i)
    {
        auto tint = std::make_shared<Material>("Tint");
        tint->BaseColor = Color(0.3f + 0.02f * static_cast<float>(i), 0.5f, 0.5f, 1);
        AddMesh("Building", "Cube",
                Vec3(static_cast<float>(i % 6) * 1.5f - 4.0f, static_cast<float>(i / 6) - 2.0f, 12), tint);
    }
    AddMesh("Ball", "Sphere", Vec3(0, 0, 8), Unlit(Color(1, 1, 0, 1)));
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 2); // the boxes, the ball
    EXPECT_EQ(renderer->LastFrame().Instances, 31);
}

// Figures built as the monsters are: a body and a head, each a renderer of primitive parts with
// its own material (the tint a hit flashes). However many stand in view, each part is one
// instanced draw; a hidden one is not drawn and a destroyed one leaves no instance behind.
TEST_F(SceneRendererTest, ACrowdOfPartBuiltFiguresTakesOneDrawPerPart)
{
    std::string error;
    const auto figure = Template::Parse(R"({
      "name": "Figure",
      "children": [
        { "name": "Body", "components": [ { "type": "MeshRenderer",
            "material": { "name": "Hide", "color": [1, 1, 1], "unlit": true },
            "parts": [ { "shape": "Cube", "scale": [0.8, 1.2, 0.8], "color": [1, 0, 0] },
                       { "shape": "Sphere", "position": [0, -0.7, 0], "scale": [0.5, 0.3, 0.5], "color": [1, 0, 0] } ] } ] },
        { "name": "Head", "position": [0, 0.9, 0], "components": [ { "type": "MeshRenderer",
            "material": { "name": "Hide", "color": [1, 1, 1], "unlit": true },
            "parts": [ { "shape": "Sphere", "scale": [0.6, 0.6, 0.6], "color": [0, 1, 0] } ] } ] }
      ]
    })",
                                        "Figure.json", error);
    ASSERT_TRUE(figure) << error;
    camera->GetTransform().SetPosition(Vec3(0, 0, -12));
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i)
    {
        GameObject& go = figure->Instantiate(*app, *scene);
        go.GetTransform().SetPosition(
            Vec3(static_cast<float>(i % 10) * 1.6f - 7.2f, static_cast<float>(i / 10) * 2.4f - 3.6f, 6));
        crowd.push_back(&go);
    }
    // One of them flashes white: its own material, the same draw.
    crowd[5]
        ->GetTransform()
        .Find("Body")
        ->GetGameObject()
        .GetComponent<MeshRenderer>()
        ->GetMaterial()
        ->BaseColor = Color(3, 3, 3, 1);
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 2);
    EXPECT_EQ(renderer->LastFrame().Instances, 80);
    const Vec3 hiddenAt = crowd[0]->GetTransform().Position();
    const Vec3 goneAt = crowd[1]->GetTransform().Position();
    EXPECT_TRUE(Near(PixelOf(hiddenAt), Color(1, 0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(PixelOf(goneAt), Color(1, 0, 0, 1), 0.02f));

    crowd[0]->SetActive(false);
    app->Destroy(*crowd[1]);
    app->Tick(1.0f / 60.0f); // the destroy happens at the frame's end
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 2);
    EXPECT_EQ(renderer->LastFrame().Instances, 76);
    EXPECT_TRUE(Near(PixelOf(hiddenAt), Sky, 0.02f));
    EXPECT_TRUE(Near(PixelOf(goneAt), Sky, 0.02f));

    // The last of them gone: nothing of them is drawn, and new ones draw as the first did.
    for (std::size_t i = 2; i < crowd.size(); ++i)
    {
        app->Destroy(*crowd[i]);
    }
    app->Tick(1.0f / 60.0f);
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 0);
    figure->Instantiate(*app, *scene).GetTransform().SetPosition(goneAt);
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 2);
    EXPECT_TRUE(Near(PixelOf(goneAt), Color(1, 0, 0, 1), 0.02f));
}

TEST_F(SceneRendererTest, ObjectsOutsideTheViewAreCulled)
{
    AddMesh("Ahead", "Cube", Vec3(0, 0, 5), Unlit(Color(1, 0, 0, 1)));
    AddMesh("Behind", "Cube", Vec3(0, 0, -5), Unlit(Color(1, 0, 0, 1)));
    AddMesh("FarLeft", "Cube", Vec3(-40, 0, 5), Unlit(Color(1, 0, 0, 1)));
    Draw();
    // The box behind the camera and the one far to the left are dropped, and the triangle count
    // includes only the one that is left.
    EXPECT_EQ(renderer->LastFrame().Culled, 2);
    EXPECT_EQ(renderer->LastFrame().Triangles, 12);
}

TEST_F(SceneRendererTest, TexturesAreUprightAndTheirOffsetScrollsThem)
{
    // Two rows: red on top, blue below (Texture rows run top to bottom).
    auto texture =
        std::make_shared<Texture>("TwoRows", 1, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    MaterialPtr material = Unlit(Color(1));
    material->SetMainTexture(texture);
    MeshRenderer& quad = AddMesh("Quad", "Quad", Vec3(0, 0, 1.2f), material);
    renderer->SetNearFade(Render::NearFade{.Enabled = false}); // close up on purpose
    Draw();
    EXPECT_TRUE(Near(PixelOf(Vec3(0, 0.25f, 1.2f)), Color(1, 0, 0, 1), 0.03f));
    EXPECT_TRUE(Near(PixelOf(Vec3(0, -0.25f, 1.2f)), Color(0, 0, 1, 1), 0.03f));

    quad.GetMaterial()->SetMainTextureOffset(Vec2(0, 0.5f));
    Draw();
    EXPECT_TRUE(Near(PixelOf(Vec3(0, 0.25f, 1.2f)), Color(0, 0, 1, 1), 0.03f));
    EXPECT_TRUE(Near(PixelOf(Vec3(0, -0.25f, 1.2f)), Color(1, 0, 0, 1), 0.03f));
}

TEST_F(SceneRendererTest, ATextureIsUploadedAgainWhenItsVersionChanges)
{
    auto texture = std::make_shared<Texture>("Swatch", 1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    MaterialPtr material = Unlit(Color(1));
    material->SetMainTexture(texture);
    AddMesh("Box", "Cube", Vec3(0, 0, 5), material);
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(1, 0, 0, 1), 0.02f));

    texture->Pixels = {0, 255, 0, 255};
    Draw(); // same version: the old picture stays
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(1, 0, 0, 1), 0.02f));
    // Whoever edits Pixels has to raise Version as well; the renderer compares the version and not
    // the contents, and would go on showing the old upload.
    ++texture->Version;
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(0, 1, 0, 1), 0.02f));
}

TEST_F(SceneRendererTest, TheMinimapCameraDrawsOnlyTheMapLayerIntoItsTexture)
{
    app->Layers().SetName(9, "Map");
    // Every layer except 9 for the main camera, and the map camera below gets only layer 9, so no
    // object is seen by both.
    camera->CullingMask = ~(1u << 9);
    MeshRenderer& marker = AddMesh("Marker", "Cube", Vec3(0, 0, 20), Unlit(Color(1, 1, 0, 1)));
    marker.GetGameObject().SetLayer(9);
    marker.GetTransform().SetLocalScale(Vec3(4, 1, 4));
    AddMesh("Building", "Cube", Vec3(6, 0, 20), Unlit(Color(1, 0, 0, 1)));

    GameObject& mapObject = scene->CreateGameObject("MiniMapCamera");
    mapObject.GetTransform().SetPosition(Vec3(0, 50, 20));
    // Turned to look straight down from 50 above the marker.
    mapObject.GetTransform().SetRotation(Math::Euler(90, 0, 0));
    auto& mapCamera = mapObject.AddComponent<Camera>();
    mapCamera.Orthographic = true;
    // Half the visible height: 20 units over 64 pixels is 3.2 pixels per unit. The marker, 4 wide,
    // reaches about 6 pixels either side of the centre, and the building at x = 6 would appear
    // about 19 to the right, which is the pixel checked below.
    mapCamera.OrthographicSize = 10;
    mapCamera.CullingMask = 1u << 9;
    mapCamera.TargetTexture = "MiniMap";
    mapCamera.ClearColor = Color(0, 0, 0, 1);
    // Sets the size of the named target before the frame that draws into it; the name matches the
    // camera's TargetTexture.
    renderer->SetRenderTargetSize("MiniMap", 64, 64);
    Draw();

    EXPECT_NE(renderer->RenderTargetTexture("MiniMap"), 0u);
    Texture map;
    ASSERT_TRUE(renderer->ReadRenderTarget("MiniMap", map));
    ASSERT_EQ(map.Width, 64);
    EXPECT_TRUE(Near(PixelAt(map, 32, 32), Color(1, 1, 0, 1), 0.02f));
    EXPECT_TRUE(Near(PixelAt(map, 32 + 19, 32), Color(0, 0, 0, 1), 0.02f)); // the building is not on the map
    // The main view shows the building but not the marker.
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Sky, 0.02f));
    // The map camera and the main camera are both drawn by the one Draw call.
    EXPECT_EQ(renderer->LastFrame().Cameras, 2);
}

TEST_F(SceneRendererTest, LinesAreRibbonsFacingTheCamera)
{
    GameObject& beam = scene->CreateGameObject("Beam");
    auto& line = beam.AddComponent<LineRenderer>();
    line.SetPositions({Vec3(-3, 0, 6), Vec3(3, 0, 6)});
    // A width of 0.6 reaches 0.3 to each side of the line, so the point 0.6 above it must already
    // be sky.
    line.StartWidth = line.EndWidth = 0.6f;
    line.StartColor = line.EndColor = Color(0, 1, 1, 1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(0, 1, 1, 1), 0.02f));
    EXPECT_TRUE(Near(PixelOf(Vec3(0, 0.6f, 6)), Sky, 0.02f));

    // Seen end-on from the side the ribbon still faces the camera.
    camera->GetTransform().SetPosition(Vec3(-8, 0, 6));
    camera->GetTransform().LookAt(Vec3(3, 0, 6));
    // This line still passes through (0, 0, 6), halfway between its ends, which lies straight
    // ahead of the moved camera and so in the middle of the image.
    line.SetPositions({Vec3(-3, 0, 4), Vec3(3, 0, 8)});
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(0, 1, 1, 1), 0.05f));
}

TEST_F(SceneRendererTest, ParticlesAreCameraFacingBillboards)
{
    GameObject& sparks = scene->CreateGameObject("Sparks");
    sparks.GetTransform().SetPosition(Vec3(0, 0, 6));
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // Nothing is emitted by itself, so Emit gives exactly one particle. With zero speed and a
    // point shape it sits at the object's position.
    ps.PlayOnAwake = false;
    ps.Shape = ParticleShape::Point;
    ps.StartSpeed = FloatRange(0.0f);
    ps.StartSize = FloatRange(2.0f);
    ps.StartLifetime = FloatRange(10.0f);
    ps.StartColor = Color(1, 0.5f, 0, 1);
    ps.SetMaxParticles(4);
    ps.Emit(1);
    ASSERT_EQ(ps.ParticleCount(), 1u);
    Draw();
    // The soft dot is solid in its middle and fades to nothing at its edge.
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Color(1, 0.5f, 0, 1), 0.08f));
    // A size of 2 means a radius of 1, and 1.5 to the side is outside the dot. The two triangles
    // below are the particle's single quad.
    EXPECT_TRUE(Near(PixelOf(Vec3(1.5f, 0, 6)), Sky, 0.02f));
    EXPECT_EQ(renderer->LastFrame().Triangles, 2);

    ps.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(PixelAt(image, Width / 2, Height / 2), Sky, 0.02f));
}

// A fight's effects: additive trails of different tints at different distances share a draw,
// each still in its own colour; an alpha-blended pane between two of them keeps them apart.
TEST_F(SceneRendererTest, AdditiveEffectsOfDifferentTintsShareADraw)
{
    const Color tints[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};
    std::vector<LineRenderer*> trails;
    for (int i = 0; i < 4; ++i)
    {
        MaterialPtr glow = Unlit(tints[i]);
        glow->Blend = BlendMode::Additive;
        GameObject& go = scene->CreateGameObject("Trail");
        auto& line = go.AddComponent<LineRenderer>();
        const float y = 1.2f * static_cast<float>(i) - 1.8f, z = 6.0f + static_cast<float>(i);
        line.SetPositions({Vec3(-3, y, z), Vec3(3, y, z)});
        line.StartWidth = line.EndWidth = 0.5f;
        line.SetSharedMaterial(glow);
        trails.push_back(&line);
    }
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 1);
    for (int i = 0; i < 4; ++i)
    {
        const float y = 1.2f * static_cast<float>(i) - 1.8f, z = 6.0f + static_cast<float>(i);
        EXPECT_TRUE(Near(PixelOf(Vec3(0, y, z)), glm::min(Sky + tints[i], Color(1)), 0.03f)) << "trail " << i;
    }

    MaterialPtr glass = Unlit(Color(1, 1, 1, 0.5f));
    glass->Blend = BlendMode::Transparent;
    AddMesh("Pane", "Quad", Vec3(0, 0, 7.5f), glass).GetTransform().SetLocalScale(Vec3(10, 10, 1));
    Draw();
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 3); // the far trails, the pane, the near ones
    // Behind the pane: its white over the trail; before it: the trail over the pane's white.
    EXPECT_TRUE(
        Near(PixelOf(Vec3(0, 1.8f, 9)), glm::min((Sky + tints[3]) * 0.5f + Color(0.5f), Color(1)), 0.03f));
    EXPECT_TRUE(
        Near(PixelOf(Vec3(0, -1.8f, 6)), glm::min(Sky * 0.5f + Color(0.5f) + tints[0], Color(1)), 0.03f));
}

TEST_F(SceneRendererTest, TranslucentAndAdditiveSurfacesBlendOverWhatIsBehind)
{
    AddMesh("Wall", "Cube", Vec3(0, 0, 10), Unlit(Color(1, 0, 0, 1)))
        .GetTransform()
        .SetLocalScale(Vec3(20, 20, 1));
    MaterialPtr glass = Unlit(Color(0, 0, 1, 0.5f));
    glass->Blend = BlendMode::Transparent;
    AddMesh("Glass", "Quad", Vec3(-0.6f, 0, 2), glass);
    MaterialPtr glow = Unlit(Color(0, 1, 0, 1));
    glow->Blend = BlendMode::Additive;
    AddMesh("Glow", "Quad", Vec3(0.6f, 0, 2), glow);
    renderer->SetNearFade(Render::NearFade{.Enabled = false}); // close up on purpose
    Draw();
    EXPECT_TRUE(Near(PixelOf(Vec3(-0.6f, 0, 2)), Color(0.5f, 0, 0.5f, 1), 0.03f));
    EXPECT_TRUE(Near(PixelOf(Vec3(0.6f, 0, 2)), Color(1, 1, 0, 1), 0.03f));
}

TEST_F(SceneRendererTest, FogHidesFarThingsInTheFogColour)
{
    Render::Environment foggy;
    foggy.Fog = Render::FogMode::Linear;
    foggy.FogStart = 10;
    foggy.FogEnd = 30;
    foggy.FogColor = Color(0.8f, 0.6f, 0.5f, 1);
    foggy.SkyHorizon.a = 0.0f;
    renderer->SetEnvironment(foggy);
    // Both boxes are unlit black, so any brightness on them is fog. The near face at 4.5 lies
    // before the fog starts at 10, and the far face at 55 lies beyond its end at 30, where only
    // the fog colour is left.
    AddMesh("Near", "Cube", Vec3(-1, 0, 5), Unlit(Color(0, 0, 0, 1)));
    AddMesh("Far", "Cube", Vec3(8, 0, 60), Unlit(Color(0, 0, 0, 1))).GetTransform().SetLocalScale(Vec3(10));
    Draw();
    EXPECT_TRUE(Near(PixelOf(Vec3(-1, 0, 4.5f)), Color(0, 0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(PixelOf(Vec3(8, 0, 55)), foggy.FogColor, 0.02f));
}

TEST_F(SceneRendererTest, ABlobShadowDarkensTheGroundUnderItsCaster)
{
    camera->GetTransform().SetPosition(Vec3(0, 4, -4));
    camera->GetTransform().LookAt(Vec3(0, 0, 4));
    MeshRenderer& ground = AddMesh("Ground", "Plane", Vec3(0, 0, 4), Unlit(Color(0.8f, 0.8f, 0.8f, 1)));
    ground.GetTransform().SetLocalScale(Vec3(3, 1, 3));
    GameObject& caster = scene->CreateGameObject("Caster");
    caster.GetTransform().SetPosition(Vec3(0, 1, 4));

    Render::BlobShadow shadow;
    shadow.Position = Vec3(0, 1, 4);
    shadow.Size = 2;
    shadow.Opacity = 0.8f;
    shadow.Caster = &caster.GetTransform();
    renderer->AddBlobShadow(shadow);
    Draw();
    EXPECT_EQ(renderer->LastFrame().BlobShadows, 1);
    const Color under = PixelOf(Vec3(0, 0, 4));
    const Color away = PixelOf(Vec3(3, 0, 4));
    EXPECT_LT(under.r, away.r - 0.4f);
    EXPECT_TRUE(Near(away, Color(0.8f, 0.8f, 0.8f, 1), 0.02f));

    Draw(); // shadows are given per frame
    EXPECT_EQ(renderer->LastFrame().BlobShadows, 0);
}
TEST_F(SceneRendererTest, ShadowKitMarkersCastBlobShadowsForCamerasThatSeeTheirLayer)
{
    camera->GetTransform().SetPosition(Vec3(0, 4, -4));
    camera->GetTransform().LookAt(Vec3(0, 0, 4));
    AddMesh("Ground", "Plane", Vec3(0, 0, 4), Unlit(Color(0.8f, 0.8f, 0.8f, 1)));
    MeshRenderer& body = AddMesh("Fighter", "Cube", Vec3(0, 1.5f, 4), Unlit(Color(0, 0, 1, 1)));
    body.GetTransform().SetLocalScale(Vec3(0.2f));
    GameObject& marker = scene->CreateGameObject("Shadow", &body.GetTransform());
    auto& kit = marker.AddComponent<ShadowProjector>();
    kit.Size = 1.0f;
    kit.Opacity = 0.9f;
    const int layer = ShadowProjector::EnsureLayer(app->Layers());
    ASSERT_GE(layer, 0);
    Draw();
    EXPECT_EQ(renderer->LastFrame().BlobShadows, 0); // not on the kit's layer yet

    marker.SetLayer(layer);
    marker.GetTransform().SetLocalScale(Vec3(2, 2, 2) / 0.2f); // two metres across in the world
    Draw();
    EXPECT_EQ(renderer->LastFrame().BlobShadows, 1);
    EXPECT_LT(PixelOf(Vec3(0.6f, 0, 4)).r, 0.6f);
    EXPECT_TRUE(Near(PixelOf(Vec3(2.5f, 0, 4)), Color(0.8f, 0.8f, 0.8f, 1), 0.02f));

    camera->CullingMask &= ~(1u << layer);
    Draw();
    EXPECT_EQ(renderer->LastFrame().BlobShadows, 0);
}
TEST_F(SceneRendererTest, ARetexturedBodyShowsItsNewMainTextureAndMetallicGlossMap)
{
    // An outfit change: the renderer's own material gets new "_MainTex" and "_MetallicGlossMap".
    GameObject& sunObject = scene->CreateGameObject("Sun");
    sunObject.GetTransform().SetRotation(Math::Euler(0, 0, 0)); // shining along +z, like the camera looks
    auto& sun = sunObject.AddComponent<Light>();
    sun.LightColor = Color(1, 1, 1, 1);
    sun.Ambient = Color(0.1f, 0.1f, 0.1f, 1);
    auto body = std::make_shared<Material>("Body");
    body->Smoothness = 0.0f;
    MeshRenderer& r = AddMesh("Body", "Cube", Vec3(0, 0, 3), body);
    renderer->SetNearFade(Render::NearFade{.Enabled = false}); // close up on purpose
    Draw();
    const Color plain = PixelAt(image, Width / 2, Height / 2);
    EXPECT_GT(plain.r, 0.9f);

    auto green = std::make_shared<Texture>("Outfit", 1, 1, std::vector<std::uint8_t>{0, 255, 0, 255});
    r.GetMaterial()->SetTexture(Material::MainTex, green);
    Draw();
    const Color outfit = PixelAt(image, Width / 2, Height / 2);
    EXPECT_LT(outfit.r, 0.1f);
    EXPECT_GT(outfit.g, 0.9f);

    // Fully metallic and smooth: the diffuse gives way to a tinted highlight straight at the light.
    auto metal = std::make_shared<Texture>("OutfitMetal", 1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    r.GetMaterial()->SetTexture(Material::MetallicGlossMap, metal);
    r.GetMaterial()->Smoothness = 1.0f;
    Draw();
    const Color shiny = PixelAt(image, Width / 2, Height / 2);
    EXPECT_GT(shiny.g, 0.9f); // facing the light head on, the highlight is at its brightest here
    const Color edge = PixelOf(Vec3(0.45f, 0.45f, 2.5f));
    EXPECT_LT(edge.g, outfit.g - 0.3f); // off the highlight a metal is dark
    EXPECT_TRUE(body->Textures().size() == 2 &&
                !body->GetTexture(Material::MainTex)); // the shared one is untouched
}
// Near-camera fade: gone within 1 m, solid from 3 m.
struct NearFadeTest : SceneRendererTest
{
    const Color Red{1, 0, 0, 1};
    const Color Green{0, 1, 0, 1};

    void SetUp() override
    {
        SceneRendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        renderer->SetNearFade(Render::NearFade{.GoneWithin = 1.0f, .SolidFrom = 3.0f});
        AddMesh("Wall", "Cube", Vec3(0, 0, 30), Unlit(Red)).GetTransform().SetLocalScale(Vec3(60, 60, 1));
    }

    // A green quad `distance` ahead, scaled to cover the same part of the view wherever it stands.
    MeshRenderer& QuadAhead(float distance)
    {
        MeshRenderer& quad = AddMesh("Leaves", "Quad", Vec3(0, 0, distance), Unlit(Green));
        quad.GetTransform().SetLocalScale(Vec3(distance));
        return quad;
    }
};

TEST_F(NearFadeTest, AQuadRightInFrontOfTheLensLetsWhatIsBehindShowThrough)
{
    // 0.8 is nearer than the 1 m within which things are gone, so red takes over the middle. The
    // two draws are the wall and the quad, which is still submitted.
    QuadAhead(0.8f);
    Draw();
    EXPECT_GT(ShareOfMiddle(Red), 0.95f);
    EXPECT_EQ(renderer->LastFrame().DrawCalls, 2); // no pass of its own
}

TEST_F(NearFadeTest, TheNearerTheQuadTheMoreOfItIsDitheredAway)
{
    // 2 m is the middle of the band from 1 to 3, so about half the pixels are expected, with room
    // for the dither pattern. At 2.6 the quad is 80 % of the way to solid.
    MeshRenderer& quad = QuadAhead(2.0f);
    Draw();
    const float halfway = ShareOfMiddle(Green);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    EXPECT_NEAR(halfway + ShareOfMiddle(Red), 1.0f, 0.01f); // dropped pixels, not blended ones

    quad.GetTransform().SetPosition(Vec3(0, 0, 2.6f));
    quad.GetTransform().SetLocalScale(Vec3(2.6f));
    Draw();
    EXPECT_GT(ShareOfMiddle(Green), halfway + 0.15f);
}

TEST_F(NearFadeTest, TheSameQuadFurtherAwayIsSolid)
{
    QuadAhead(3.5f);
    Draw();
    // All 1600 pixels must be green, and 1600 / 1600 is exactly 1, so an exact comparison works.
    EXPECT_EQ(ShareOfMiddle(Green), 1.0f);
}

TEST_F(NearFadeTest, TheFighterOnThePlayerLayerAndItsPartsNeverFade)
{
    app->Layers().SetName(15, "Player");
    GameObject& fighter = scene->CreateGameObject("Fighter");
    fighter.SetLayer(15);
    MeshRenderer& part =
        QuadAhead(0.8f); // a child on the default layer, as the fighter's template makes them
    part.GetTransform().SetParent(&fighter.GetTransform());
    Draw();
    EXPECT_EQ(ShareOfMiddle(Green), 1.0f);
}

TEST_F(NearFadeTest, TheGroundUnderTheLensIsNotFaded)
{
    camera->GetTransform().SetPosition(Vec3(0, 1.5f, 0));
    camera->GetTransform().SetRotation(Math::Euler(60, 0, 0)); // looking down at the feet
    // The top of this box is at y = 0. Along the middle of the view, 60 degrees down from a height
    // of 1.5, it is 1.5 / sin(60) = 1.73 away. That is inside the fading band, yet the ground must
    // stay fully solid.
    AddMesh("Ground", "Cube", Vec3(0, -0.5f, 0), Unlit(Green)).GetTransform().SetLocalScale(Vec3(40, 1, 40));
    Draw();
    EXPECT_EQ(ShareOfMiddle(Green), 1.0f);
}
} // namespace
