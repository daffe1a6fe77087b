/*
 * Covers distance-based hiding of renderers. A helper on a parent object hands an item to one
 * child renderer per frame, passing on its own distance, and each item then switches its renderer
 * by how far the player is. The player position is shared state outside the application, set
 * through BornPointUtility, so the tests that depend on it set it before they tick.
 */
#include "engine/app/Application.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/modes/BornPointUtility.h"
#include "game/world/OcclusionHelper.h"
#include "game/world/OcclusionItem.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using Quorvane::BornPointUtility;
using Quorvane::OcclusionHelper;
using Quorvane::OcclusionItem;

constexpr float Frame = 1.0f / 60.0f;

struct OcclusionTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& block = scene.CreateGameObject("Block");

    // The position outlives the fixture, so it is zeroed on the way in and on the way out;
    // otherwise one test's player would decide what the next one draws.
    OcclusionTest() { BornPointUtility::SetPlayerPosition(Vec3(0.0f)); }
    ~OcclusionTest() override { BornPointUtility::SetPlayerPosition(Vec3(0.0f)); }

    MeshRenderer& AddPart(const char* name, const Vec3& position, bool active = true)
    {
        GameObject& part = scene.CreateGameObject(name, &block.GetTransform());
        part.GetTransform().SetPosition(position);
        part.SetActive(active);
        return part.AddComponent<MeshRenderer>();
    }
};

TEST_F(OcclusionTest, TheHelperEquipsOneRendererPerFrameInactiveOnesIncluded)
{
    MeshRenderer& a = AddPart("A", Vec3(0.0f));
    MeshRenderer& b = AddPart("B", Vec3(0.0f), false);
    MeshRenderer& c = AddPart("C", Vec3(0.0f));
    OcclusionHelper& helper = block.AddComponent<OcclusionHelper>();
    helper.MaxViewerbleDistance = 40.0f;

    app.Tick(Frame); // started; the first renderer at the end of the frame
    EXPECT_NE(a.GetGameObject().GetComponent<OcclusionItem>(), nullptr);
    EXPECT_EQ(b.GetGameObject().GetComponent<OcclusionItem>(), nullptr);
    app.Tick(Frame);
    ASSERT_NE(b.GetGameObject().GetComponent<OcclusionItem>(), nullptr);
    EXPECT_FLOAT_EQ(b.GetGameObject().GetComponent<OcclusionItem>()->MaxViewerbleDistance, 40.0f);
    EXPECT_EQ(c.GetGameObject().GetComponent<OcclusionItem>(), nullptr);
    app.Tick(Frame);
    EXPECT_NE(c.GetGameObject().GetComponent<OcclusionItem>(), nullptr);
    EXPECT_EQ(helper.PendingCount(), 0u);
}

TEST_F(OcclusionTest, ARendererDestroyedBeforeItsTurnIsSkipped)
{
    AddPart("A", Vec3(0.0f));
    MeshRenderer& b = AddPart("B", Vec3(0.0f));
    MeshRenderer& c = AddPart("C", Vec3(0.0f));
    block.AddComponent<OcclusionHelper>();
    app.Tick(Frame);
    // B is destroyed while it still waits for its turn. Two more frames are enough for C whether
    // or not the skipped entry uses up a frame.
    app.DestroyImmediate(b.GetGameObject());
    app.RunFrames(2, Frame);
    EXPECT_NE(c.GetGameObject().GetComponent<OcclusionItem>(), nullptr);
}

TEST_F(OcclusionTest, APartIsDrawnOnlyWithinTheHorizontalDistanceOfThePlayer)
{
    struct Case
    {
        Vec3 Part;
        Vec3 Player;
        bool Drawn;
    };
    // The default limit lies between 70.7 and 84.9. In the last row the player's move leaves 40 by
    // 40, which is 56.6 across, and the 60 of height between them is ignored.
    const Case cases[] = {
        {{60.0f, 30.0f, 60.0f}, {0.0f, 0.0f, 0.0f}, false}, // 84.9 across
        {{50.0f, 30.0f, 50.0f}, {0.0f, 0.0f, 0.0f}, true},  // 70.7 across
        {{0.0f, 500.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},   // height does not count
        {{60.0f, 30.0f, 60.0f}, {20.0f, 90.0f, 20.0f}, true},
    };
    for (const Case& c : cases)
    {
        GameObject& part = scene.CreateGameObject("Part");
        part.GetTransform().SetPosition(c.Part);
        MeshRenderer& renderer = part.AddComponent<MeshRenderer>();
        // Starts in the opposite state, so the check passes only if the item really switched the
        // renderer.
        renderer.SetEnabled(!c.Drawn);
        OcclusionItem& item = part.AddComponent<OcclusionItem>();
        BornPointUtility::SetPlayerPosition(c.Player);
        app.Tick(Frame);
        EXPECT_EQ(renderer.Enabled(), c.Drawn) << c.Part.x << "," << c.Part.y << "," << c.Part.z;
        // Taking x and z from the player but y from the part is what cancels the height.
        EXPECT_EQ(item.TargetPos(), Vec3(c.Player.x, c.Part.y, c.Player.z));
        app.DestroyImmediate(part);
    }
}
} // namespace
