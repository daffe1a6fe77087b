/*
 * Renders a red box offscreen, draws one green debug line over it into the same framebuffer and
 * judges the line pass by the pixels read back. Each test calls DrawWithLineAt first, which
 * refreshes the shared image, and then LineIn samples columns of it. Only the line's depth changes
 * between draws, and it decides whether the line should show faintly or at full strength.
 */
#include "render/DebugLinePass.h"

#include "engine/app/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "tests/render/GlTestContext.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Engine;
using RenderTest::PixelAt;

constexpr int Width = 160;
constexpr int Height = 90;

// A red box 5 m ahead of the camera, a wall in front of whatever lies behind it.
struct DebugLinePassTest : ::testing::Test
{
    std::unique_ptr<Application> app;
    Camera* camera = nullptr;
    std::unique_ptr<Render::SceneRenderer> renderer;
    std::unique_ptr<Render::DebugLinePass> lines;
    std::unique_ptr<Render::OffscreenTarget> target;
    Texture image;

    void SetUp() override
    {
        // Returns from SetUp when no GL context can be had, so it must precede the GL objects.
        // gtest then passes over the test body but still runs TearDown, where resetting empty
        // pointers does nothing.
        QUORVANE_REQUIRE_GL();
        app = std::make_unique<Application>();
        Scene& scene = app->CreateScene("Test");
        std::string error;
        renderer = Render::SceneRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
        lines = Render::DebugLinePass::Create(error);
        ASSERT_TRUE(lines) << error;
        target = Render::OffscreenTarget::Create(Width, Height, error);
        ASSERT_TRUE(target) << error;
        Render::Environment plain;
        plain.Fog = Render::FogMode::None;
        // Zero alpha leaves the background to the camera's black clear colour, so any green read
        // later comes from the line.
        plain.SkyHorizon.a = 0.0f;
        renderer->SetEnvironment(plain);

        GameObject& camObject = scene.CreateGameObject("Main Camera");
        camObject.SetTag("MainCamera");
        camera = &camObject.AddComponent<Camera>();
        camera->ClearColor = Color(0.0f, 0.0f, 0.0f, 1.0f);

        GameObject& box = scene.CreateGameObject("Wall");
        box.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
        auto& mesh = box.AddComponent<MeshRenderer>();
        mesh.SetMesh(RenderWorld::Of(*app)->Meshes().Builtin("Cube"));
        auto red = std::make_shared<Material>("Unlit");
        red->BaseColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
        red->Unlit = true;
        mesh.SetSharedMaterial(red);
    }

    void TearDown() override
    {
        target.reset();
        lines.reset();
        renderer.reset();
        app.reset();
    }

    // The scene, then a green line across the view at depth z.
    void DrawWithLineAt(float z)
    {
        // The scene goes first: the line pass needs the box's depth in this framebuffer to tell
        // hidden parts from open ones.
        renderer->Render(*app, Width, Height, target->Framebuffer());
        const Color green(0.0f, 1.0f, 0.0f, 1.0f);
        const std::vector<Render::DebugLineVertex> segment{{Vec3(-8.0f, 0.0f, z), green},
                                                           {Vec3(8.0f, 0.0f, z), green}};
        // The cast keeps the fraction: 160 / 90 is about 1.78, where integer division would give 1
        // and shift the line against the scene.
        const float aspect = static_cast<float>(Width) / Height;
        lines->Draw(segment, camera->ProjectionMatrix(aspect) * camera->ViewMatrix(),
                    camera->GetTransform().Position(), target->Framebuffer(), Width, Height);
        ASSERT_TRUE(target->Read(image));
    }

    // The greenest pixel of a column near the middle row, where the line crosses it.
    Color LineIn(int column) const
    {
        // Starts black and is replaced only by a greener pixel, so a column without the line
        // returns zero red as well.
        Color best(0.0f);
        // A line at y = 0 lands at the middle of the image, so rows 42 to 48 leave room for its
        // width and rounding.
        for (int y = Height / 2 - 3; y <= Height / 2 + 3; ++y)
        {
            const Color pixel = PixelAt(image, column, y);
            best = pixel.g > best.g ? pixel : best;
        }
        return best;
    }
};

TEST_F(DebugLinePassTest, ALineBehindAWallShowsOnlyFaintlyThroughIt)
{
    DrawWithLineAt(10.0f);
    EXPECT_EQ(lines->LastDrawCalls(), 2);
    const Color hidden = LineIn(Width / 2); // behind the box
    EXPECT_GT(hidden.r, 0.7f);
    EXPECT_GT(hidden.g, 0.05f);
    EXPECT_LT(hidden.g, 0.35f);
    const Color open = LineIn(Width / 2 + 45); // beside it
    EXPECT_GT(open.g, 0.9f);
}

TEST_F(DebugLinePassTest, ALineInFrontOfTheWallOrLyingOnItIsDrawnWhole)
{
    for (const float z : {3.0f, 4.5f}) // the box's face is at 4.5 m
    {
        DrawWithLineAt(z);
        EXPECT_GT(LineIn(Width / 2).g, 0.9f) << "at " << z << " m";
    }
}
} // namespace
