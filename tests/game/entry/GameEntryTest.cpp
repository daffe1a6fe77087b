/*
 * Checks that the static GameEntry accessors lead to the objects of the running game, and that
 * GameSetup gives an application what the game needs. Most tests let GameFixture build the
 * application, the framework root and the entry with its components, then compare addresses or
 * look up names. The last test does without the fixture and builds the entry from a launch
 * template, where setup has to come before the template is instantiated. The accessors are shared
 * by the whole process, so they follow the life of the current game.
 */
#include "game/entry/GameEntry.h"

#include "engine/scene/LayerTable.h"
#include "engine/templates/Template.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;
using GameTests::GameFixtureOptions;

TEST(GameEntry, TheEntryFillsEveryAccessorFromTheServiceRegistry)
{
    GameFixture game;
    ASSERT_TRUE(GameEntry::IsReady());
    EXPECT_EQ(&GameEntry::App(), &game.App);
    EXPECT_EQ(&GameEntry::Entity(), &game.Root.Entity());
    EXPECT_EQ(&GameEntry::Event(), &game.Root.Event());
    EXPECT_EQ(&GameEntry::UI(), &game.Root.UI());
    EXPECT_EQ(&GameEntry::Setting(), &game.Root.Setting());
    EXPECT_EQ(&GameEntry::Procedure(), &game.Root.Procedure());
    // The fixture holds its game components as pointers, so these lines compare them directly,
    // while the framework services above are taken by address.
    EXPECT_EQ(&GameEntry::Coin(), game.Coin);
    EXPECT_EQ(&GameEntry::Platform(), game.Platform);
    EXPECT_EQ(&GameEntry::Dressing(), game.Dressing);
    EXPECT_EQ(&GameEntry::BuiltinData(), game.BuiltinData);
    EXPECT_EQ(&GameEntry::Ad(), game.Ad);
    // Resource and Sound return pointers, unlike the reference accessors above, because a game can
    // run without an asset store. Callers have to test them for null.
    EXPECT_EQ(GameEntry::Resource(), nullptr) << "no asset store";
    EXPECT_EQ(GameEntry::Sound(), nullptr);
}

TEST(GameEntry, WithTheAssetStoreTheSlotServicesAreThereToo)
{
    // The single true asks for the asset store. The accessors must then hand out the root's own
    // services, and the null check at the end keeps two null pointers from passing as equal.
    GameFixture game(GameFixtureOptions{true});
    EXPECT_EQ(GameEntry::Resource(), game.Root.Resource());
    EXPECT_EQ(GameEntry::Scene(), game.Root.Scene());
    EXPECT_EQ(GameEntry::Sound(), game.Root.Sound());
    EXPECT_NE(GameEntry::Sound(), nullptr);
}

TEST(GameEntry, AccessorsOfAGoneGameReadEmpty)
{
    {
        // The inner scope destroys the whole game before the checks below, which use only the two
        // queries that may be asked without a game.
        GameFixture game;
    }
    EXPECT_FALSE(GameEntry::HasApp());
    EXPECT_FALSE(GameEntry::IsReady());
}

TEST(GameEntry, AComponentRemovedFromTheEntryLeavesTheRegistry)
{
    GameFixture game;
    // Taking away one component is enough to end readiness, even though the entry and its other
    // components are still there.
    game.EntryObject->RemoveComponent(*game.Coin);
    EXPECT_EQ(game.Root.Services().Get<CoinComponent>(), nullptr);
    EXPECT_FALSE(GameEntry::IsReady());
}

TEST(GameSetup, TheGameHasItsLayersAndGroups)
{
    GameFixture game;
    const Engine::LayerTable& layers = game.App.Layers();
    for (std::string_view name : {"Monster", "BornPoint", "Building", "Map", "WaterPool", "FreeMan",
                                  "WalkingPeople", "Player", "ShadowProjector"})
    {
        // The bound of 8 keeps the game's layers clear of the lower indexes, such as 0 for Default
        // and 5 for UI.
        EXPECT_GE(layers.NameToLayer(name), 8) << name;
    }
    EXPECT_EQ(Constant::Layer::MonsterLayer(), layers.NameToLayer("Monster"));
    EXPECT_EQ(Constant::Layer::PlayerLayer(), layers.NameToLayer("Player"));
    EXPECT_EQ(Constant::Layer::ShadowProjectorLayer(), layers.NameToLayer("ShadowProjector"));

    // The count and the ten names below together pin the exact set: an extra group fails here, a
    // missing one in the loop.
    EXPECT_EQ(game.Root.Entity().EntityGroupCount(), 10);
    for (const char* group : {"Player", "Monster", "Aircraft", "Boss", "BossSkill", "StageProperty",
                              "MapCamera", "Bullet", "HitEffect", "Boom"})
    {
        EXPECT_TRUE(game.Root.Entity().HasEntityGroup(group)) << group;
    }
    EXPECT_EQ(game.Root.UI().UIGroupCount(), 3);
    // Strictly rising depths fix the stacking order as Default, Tips, Loading. Equal depths would
    // fail too.
    EXPECT_LT(game.Root.UI().GetUIGroup("Default")->Depth(), game.Root.UI().GetUIGroup("Tips")->Depth());
    EXPECT_LT(game.Root.UI().GetUIGroup("Tips")->Depth(), game.Root.UI().GetUIGroup("Loading")->Depth());
}

TEST(GameSetup, TheGamesComponentsAreKnownByName)
{
    GameFixture game;
    // Templates name their components by these texts in the type field, so a renamed registration
    // would break content that still uses the old name.
    for (const char* type :
         {"GameEntry", "CoinComponent", "PlatformComponent", "DressingComponent", "BuiltinDataComponent",
          "AdComponent", "HitEffect", "CarBoomEffect", "MapCamera"})
    {
        EXPECT_NE(game.App.Components().Find(std::string_view(type)), nullptr) << type;
    }
}

TEST(GameSetup, AnEntryBuiltFromTheLaunchSceneFindsTheComponentsBelowIt)
{
    // Both loaders are declared before the application because the root is handed only their
    // addresses. Locals are destroyed in reverse order, so the loaders outlive the application and
    // its root.
    FrameworkTests::FakeTextLoader text;
    FrameworkTests::FakeAssetLoader assets;
    Engine::Application app;
    Framework::FrameworkRootDesc desc;
    desc.TextLoader = &text;
    desc.AssetLoader = &assets;
    desc.SettingsFolder = std::filesystem::path(::testing::TempDir()) / "quorvane-launch-scene";
    auto& root = app.AddSubsystem<Framework::FrameworkRoot>(app, desc);
    // Setup registers the component names, so it must run before the launch template is turned
    // into objects.
    GameSetup::SetUpGame(app, root);

    // As content writes it: GameEntry on the entry object, the game's components on a child.
    std::string error;
    // The entry sits on the parent and the other components on a child, so the entry has to search
    // below its own object. The platform is given by member name and read back as an enum member
    // below.
    auto launch = Engine::Template::Parse(R"({"name": "Launch", "components": [{"type": "GameEntry"}],
        "children": [{"name": "Game", "components": [
            {"type": "BuiltinDataComponent"}, {"type": "PlatformComponent", "CurrentPlatformType": "Oppo"},
            {"type": "DressingComponent"}, {"type": "CoinComponent"}, {"type": "AdComponent"}]}]})",
                                          "launch", error);
    ASSERT_TRUE(launch) << error;
    launch->Instantiate(app, app.DontDestroyScene());
    ASSERT_TRUE(GameEntry::IsReady());
    EXPECT_EQ(GameEntry::Platform().CurrentPlatformType(), PlatformType::Oppo);
    EXPECT_EQ(&GameEntry::App(), &app);
}
} // namespace
