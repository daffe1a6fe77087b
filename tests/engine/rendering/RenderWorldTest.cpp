/*
 * Exercises the path from scene objects to what a camera draws: templates are parsed and
 * instantiated, their components register as cameras, lights and renderers, and the render world
 * answers queries about them. The fixture holds one application, one scene and the render world
 * belonging to that application. The tests cover main camera choice, draw list filtering,
 * materials that are shared until written, fields read from template data, and the errors logged
 * for bad data. Layer names and virtual files are set up before the template that refers to them
 * is instantiated.
 */
#include "engine/rendering/RenderWorld.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace Engine;

// The members depend on each other in declaration order: the scene and the render world are both
// obtained from the application, so it must stay first.
struct RenderWorldTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Test");
    RenderWorld& world = *RenderWorld::Of(app);

    GameObject& Instantiate(const char* text)
    {
        std::string error;
        auto t = Template::Parse(text, "Test.json", error);
        // A function that returns a value can't use the ASSERT macros, so a parse failure is
        // recorded with EXPECT.
        EXPECT_TRUE(t) << error;
        return t->Instantiate(app, scene);
    }
};

TEST_F(RenderWorldTest, MainCameraIsTheActiveCameraTaggedMainCamera)
{
    EXPECT_EQ(Camera::Main(app), nullptr);
    GameObject& minimap = scene.CreateGameObject("MiniMapCamera");
    minimap.SetTag("MiniMapCamera");
    minimap.AddComponent<Camera>();
    // Created before the valid camera and carrying the right tag, so a lookup that ignored the
    // enabled flag would pick this one.
    GameObject& off = scene.CreateGameObject("Old Camera");
    off.SetTag("MainCamera");
    off.AddComponent<Camera>().SetEnabled(false);
    GameObject& main = scene.CreateGameObject("Main Camera");
    main.SetTag("MainCamera");
    auto& camera = main.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(app), &camera);
    EXPECT_FLOAT_EQ(camera.FieldOfView, 60.0f);
    // The component is still enabled here; the inactive object alone is enough to rule the camera
    // out.
    main.SetActive(false);
    EXPECT_EQ(Camera::Main(app), nullptr);
}

TEST_F(RenderWorldTest, DrawListHoldsVisibleRenderersOnTheCameraLayers)
{
    // The template names this layer as text, so the name must exist before instantiation.
    app.Layers().SetName(9, "Map");
    GameObject& root = Instantiate(R"({
        "name": "Monster", "position": [0, 0, 10],
        "components": [ { "type": "MeshRenderer", "mesh": "Capsule", "color": "#ff0000" } ],
        "children": [
            { "name": "Head", "position": [0, 1.5, 0], "components": [ { "type": "MeshRenderer", "mesh": "Sphere" } ] },
            { "name": "MonsterMap", "layer": "Map", "components": [ { "type": "MeshRenderer", "mesh": "Quad" } ] }
        ]
    })");
    GameObject& camObject = scene.CreateGameObject("Main Camera");
    auto& camera = camObject.AddComponent<Camera>();
    // Sets every bit except 9, which hides the Map layer and keeps Default visible.
    camera.CullingMask = ~(1u << 9);

    const std::vector<RenderItem>& items = world.BuildDrawList(camera);
    // Monster and Head remain, parent before child; the quad on layer 9 is filtered out.
    ASSERT_EQ(items.size(), 2u);
    // Column 3 of the matrix is the translation: the parent's (0, 0, 10) plus the child's local
    // (0, 1.5, 0).
    EXPECT_EQ(items[1].LocalToWorld[3], Vec4(0, 1.5f, 10, 1));
    EXPECT_EQ(items[0].Source->SharedMaterial()->BaseColor, Color(1, 0, 0, 1));

    // The death blink: collect once, then toggle.
    std::vector<Renderer*> renderers;
    root.GetComponentsInChildren<Renderer>(renderers);
    // The component search takes in the root itself and ignores layers, so it finds the map quad
    // that the draw list left out.
    ASSERT_EQ(renderers.size(), 3u);
    for (Renderer* r : renderers)
    {
        r->SetEnabled(false);
    }
    EXPECT_TRUE(world.BuildDrawList(camera).empty());
    // The camera sits at the origin looking along +z, so a point straight ahead lands at the
    // viewport centre, (0.5, 0.5), and z carries its distance of 10.
    const Vec3 seen = camera.WorldToViewportPoint(Vec3(0, 0, 10), 16.0f / 9.0f);
    EXPECT_NEAR(seen.x, 0.5f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-5f);
    EXPECT_NEAR(seen.z, 10.0f, 1e-4f);
}

// Covers copy on write for materials: SharedMaterial reads what may be shared, while GetMaterial
// gives the renderer a material of its own that can be changed.
TEST_F(RenderWorldTest, RetexturingOneBodyPartLeavesTheOthersAlone)
{
    const char* text = R"({ "name": "Player", "children": [
        { "name": "Arm", "components": [ { "type": "MeshRenderer", "mesh": "Cube", "material": { "color": [1, 1, 1] } } ] },
        { "name": "Leg", "components": [ { "type": "MeshRenderer", "mesh": "Cube", "material": { "color": [1, 1, 1] } } ] }
    ]})";
    GameObject& player = Instantiate(text);
    auto* arm = player.Find("Arm")->GetComponent<MeshRenderer>();
    auto* leg = player.Find("Leg")->GetComponent<MeshRenderer>();
    // Two nodes with equal material data end up with the same material object, which is what makes
    // the later separation worth checking.
    ASSERT_EQ(arm->SharedMaterial(), leg->SharedMaterial()); // shared until written
    EXPECT_EQ(arm->GetMesh(), leg->GetMesh());
    auto outfit = std::make_shared<Texture>("Outfit2", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 255});
    arm->GetMaterial(0)->SetTexture("_MainTex", outfit);
    // This second call must return the copy made by the first; another fresh copy from the shared
    // material would lose the texture checked below.
    arm->GetMaterial(0)->SetMainTextureOffset(Vec2(0.1f, 0.1f));
    EXPECT_EQ(arm->SharedMaterial()->MainTexture(), outfit);
    EXPECT_EQ(leg->SharedMaterial()->MainTexture(), nullptr);
    EXPECT_EQ(leg->SharedMaterial()->MainTextureOffset(), Vec2(0.0f));
    // The property is reported as present although the template never set it.
    EXPECT_TRUE(leg->SharedMaterial()->HasProperty("_MetallicGlossMap"));
}

TEST_F(RenderWorldTest, ComponentsReadTheirTemplateFields)
{
    app.Layers().SetName(8, "Monster");
    // Four pixels of four channels each need 16 bytes.
    Texture dot("dot", 2, 2, std::vector<std::uint8_t>(16, 255));
    // Encoding to PNG and registering the bytes under an asset path sends the texture through
    // lookup and decoding without a file on disk.
    AssetSystem::Of(app)->AddVirtualFile("Assets/GameMain/Textures/Beam.png", ImageCodec::EncodePng(dot));
    GameObject& root = Instantiate(R"({ "name": "Rig", "components": [
        { "type": "Camera", "fieldOfView": 50, "cullingMask": ["Default", "Monster"], "targetTexture": "MiniMap",
          "orthographic": true, "depth": 2 },
        { "type": "Light", "lightType": "directional", "intensity": 1.5, "ambient": "#334455" },
        { "type": "LineRenderer", "worldSpace": false, "points": [[0, 0, 0], [0, 0, 20]], "width": 0.3,
          "material": { "blend": "additive", "textures": { "_MainTex": "Assets/GameMain/Textures/Beam.png" } } },
        { "type": "ParticleSystem", "startSize": [0.5, 1], "startSpeed": 3, "looping": false,
          "bursts": [{ "time": 0, "count": 12 }], "maxParticles": 12, "shape": "sphere" },
        { "type": "MeshRenderer", "parts": [ { "shape": "Cube", "scale": [2, 1, 1] },
                                             { "shape": "Cylinder", "position": [0, 1, 0], "color": "#00ff00" } ] }
    ]})");
    auto* camera = root.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView, 50.0f);
    // Layer names turn into bits: Default is 0 and Monster is 8, giving 1 + 256 = 257.
    EXPECT_EQ(camera->CullingMask, (1u << 0) | (1u << 8));
    EXPECT_EQ(camera->TargetTexture, "MiniMap");
    EXPECT_TRUE(camera->Orthographic);
    auto* light = root.GetComponent<Light>();
    EXPECT_FLOAT_EQ(light->Intensity, 1.5f);
    EXPECT_EQ(world.MainLight(), light);
    auto* line = root.GetComponent<LineRenderer>();
    // The line's points are local, so moving the object afterwards must move them too: (0, 0, 20)
    // becomes (5, 0, 20).
    root.GetTransform().SetPosition(Vec3(5, 0, 0));
    EXPECT_EQ(line->WorldPosition(1), Vec3(5, 0, 20));
    // The single width value in the template reaches the end of the line as well.
    EXPECT_FLOAT_EQ(line->EndWidth, 0.3f);
    EXPECT_EQ(line->SharedMaterial()->Blend, BlendMode::Additive);
    ASSERT_TRUE(line->SharedMaterial()->MainTexture());
    EXPECT_EQ(line->SharedMaterial()->MainTexture()->Width, 2);
    auto* particles = root.GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->MaxParticles(), 12);
    // A two-element array is read as minimum and maximum, so [0.5, 1] gives a maximum of 1.
    EXPECT_FLOAT_EQ(particles->StartSize.Max, 1.0f);
    EXPECT_TRUE(particles->IsPlaying());
    auto* mesh = root.GetComponent<MeshRenderer>();
    ASSERT_TRUE(mesh->GetMesh());
    // The stretched cube spans x from -1 to 1, and the cylinder of width 1 stays within that, so
    // the merged width is 2.
    EXPECT_NEAR(mesh->GetMesh()->LocalBounds.Size().x, 2.0f, 1e-5f);
}

TEST_F(RenderWorldTest, BadFieldsAreLoggedWithTheTemplateAndObject)
{
    // The capture must exist before instantiation, which is when these errors are logged.
    LogCapture log;
    Instantiate(R"({ "name": "Prop", "components": [
        { "type": "MeshRenderer", "mesh": "Teapot",
          "material": { "textures": { "_MainTex": "Assets/GameMain/Textures/Missing.png" } } } ] })");
    // Both errors come from one component, so a bad mesh doesn't keep its material from being
    // processed, or the reverse.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Test.json: object 'Prop': unknown mesh 'Teapot'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Assets/GameMain/Textures/Missing.png' was not found"));
}
} // namespace
