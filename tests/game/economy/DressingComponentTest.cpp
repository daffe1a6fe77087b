/*
 * Checks how outfits are bought, tried on, saved and drawn on a player's body. An outfit id leads
 * to a row of the Finery table, the row names an albedo and a metallic texture, and these are
 * loaded over the next frames and set on the body renderers. Loaded textures are cached by name,
 * and requests for a texture that is still loading share one load. The component keeps the outfit
 * being tried on apart from the saved one, and bought and worn outfits are kept in the settings.
 * Tests add the table before they dress anyone and run frames before they look at textures loaded
 * for the first time.
 */
#include "game/economy/DressingComponent.h"

#include "engine/core/Log.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/utility/TypeName.h"
#include "game/data/DRFinery.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;
using GameTests::GameFixtureOptions;

// A model with body renderers whose main material starts without textures.
class Body final : public IDressingTarget
{
  public:
    // A body without renderers, for tests that look at ids and settings and need no textures.
    Body() = default;
    Body(Engine::Scene& scene, int parts)
    {
        for (int i = 0; i < parts; ++i)
        {
            auto& renderer =
                scene.CreateGameObject("Body" + std::to_string(i)).AddComponent<Engine::MeshRenderer>();
            // Each part gets a material of its own, so a texture found on one part can not have
            // come from setting another.
            renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Mech"));
            Renderers.push_back(&renderer);
        }
    }
    // The span points into the vector of this body, so it is valid while the body lives and its
    // list does not change.
    std::span<Engine::Renderer* const> BodyMeshRenderers() const override { return Renderers; }

    // Reads the first material of a part. The result is null while nothing has been set for the
    // property.
    Engine::TexturePtr Texture(std::size_t part, std::string_view property) const
    {
        return Renderers[part]->GetMaterial(0)->GetTexture(property);
    }

    // Not owned: the renderers belong to the game objects in the scene and can be destroyed while
    // this list still holds their addresses.
    std::vector<Engine::Renderer*> Renderers;
};

// Starts a game without a Finery table. Each test adds the authored rows or a row of its own, or
// leaves the table out to see what happens without it.
class DressingFixture : public ::testing::Test
{
  protected:
    DressingFixture() : game(GameFixtureOptions{true}) {}

    void AuthoredOutfits() { game.AddAuthoredTable<DRFinery>("Finery"); }

    GameFixture game;
};

TEST_F(DressingFixture, WithoutOutfitRowsDressingAPlayerChangesNothing)
{
    Body body(game.MainScene, 2);
    game.Dressing->RefreshPlayerDressingInfo(body);
    game.Frame(3);
    // With no rows the read does not count as done, and the outfit id stays 0.
    EXPECT_FALSE(game.Dressing->IsReadDataTable());
    EXPECT_EQ(body.Texture(0, "_MainTex"), nullptr);
    EXPECT_EQ(game.Dressing->CurrentFineryId(), 0);
}

TEST_F(DressingFixture, WithoutBodyRenderersTheWornOutfitIsStillRecorded)
{
    AuthoredOutfits();
    Body nobody;
    game.Dressing->RefreshPlayerDressingInfo(nobody);
    EXPECT_TRUE(game.Dressing->IsReadDataTable());
    // Choosing the outfit does not depend on having something to draw it on, so the id is set
    // although there is no renderer.
    EXPECT_EQ(game.Dressing->CurrentFineryId(), 45001);
}

TEST_F(DressingFixture, TheFirstLoadBuysAndWearsTheDefaultOutfit)
{
    AuthoredOutfits();
    Body nobody;
    game.Dressing->RefreshPlayerDressingInfo(nobody);
    // The setting's name is a fixed prefix followed by the outfit id, one flag for each outfit.
    EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.PlayerDressing_Buied45001"));
    EXPECT_TRUE(game.Dressing->HasDress(45001));
    EXPECT_FALSE(game.Dressing->HasDress(45002));
    EXPECT_EQ(game.Dressing->GetCurrentDressingItem(StoreItemType::Finery), 45001);
    EXPECT_EQ(game.Dressing->GetMinIdByTableType(StoreItemType::Finery), 45001);
    // A type without a table gives 0 instead of failing.
    EXPECT_EQ(game.Dressing->GetMinIdByTableType(StoreItemType::None), 0);
}

TEST_F(DressingFixture, TheWornOutfitRetexturesEveryBodyRendererAndIsCached)
{
    AuthoredOutfits();
    Body body(game.MainScene, 2);
    game.Dressing->RefreshPlayerDressingInfo(body);
    // Textures arrive asynchronously; checking straight after the request would still find none.
    game.Frame(2);
    for (std::size_t part = 0; part < 2; ++part)
    {
        // Checked first because the comparisons below would also hold if both sides were null.
        ASSERT_NE(body.Texture(part, "_MainTex"), nullptr);
        EXPECT_EQ(body.Texture(part, "_MainTex"), game.Dressing->GetModelTexture("mech_45001_albedo"));
        EXPECT_EQ(body.Texture(part, "_MetallicGlossMap"),
                  game.Dressing->GetModelTexture("mech_45001_metallic"));
    }
}

TEST_F(DressingFixture, RenderersAskingForATextureThatIsLoadingShareOneLoad)
{
    AuthoredOutfits();
    Body body(game.MainScene, 9); // as many body parts as the fighter has
    Framework::ResourceManager& resources = *GameEntry::Resource();
    // Taken before the request, so that loads already under way for other reasons are not counted.
    const int before = resources.LoadingAssetCount();
    Engine::LogCapture log;
    game.Dressing->RefreshPlayerDressingInfo(body);
    // Nine renderers ask for two maps each. The 18 requests end in 2 loads, since those for the
    // same name wait for the one already running.
    EXPECT_EQ(resources.LoadingAssetCount() - before, 2); // the albedo and the metallic map
    game.Frame(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, Framework::TypeName<Engine::Texture>()), 2);
    for (std::size_t part = 0; part < body.Renderers.size(); ++part)
    {
        EXPECT_EQ(body.Texture(part, "_MainTex"), game.Dressing->GetModelTexture("mech_45001_albedo"));
        EXPECT_EQ(body.Texture(part, "_MetallicGlossMap"),
                  game.Dressing->GetModelTexture("mech_45001_metallic"));
    }
    EXPECT_NE(body.Texture(0, "_MainTex"), nullptr);
}

TEST_F(DressingFixture, ASharedLoadThatFailsIsWarnedAboutOnceAndALaterRequestTriesAgain)
{
    // Both texture columns name the same missing asset, so three renderers with two maps make six
    // requests for one name, and one warning.
    game.AddTable<DRFinery>("Finery", "\t1\tgone\tno_such_albedo\tno_such_albedo\ticon\t0\t61005\n");
    Body body(game.MainScene, 3);
    Engine::LogCapture log;
    game.Dressing->ChangeFinery(body, 1);
    game.Frame(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "加载图片失败"), 1);
    // A failure is not remembered: the second request starts a new load and brings a second
    // warning.
    game.Dressing->ChangeFinery(body, 1);
    game.Frame(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "加载图片失败"), 2);
}

TEST_F(DressingFixture, ACachedTextureIsSetAtOnce)
{
    AuthoredOutfits();
    Body first(game.MainScene, 1);
    game.Dressing->ChangeFinery(first, 45002);
    game.Frame(2);
    Body second(game.MainScene, 1);
    // No frame runs after this call. The texture comes from the cache filled for the first body,
    // so it is set before the call returns.
    game.Dressing->ChangeFinery(second, 45002);
    EXPECT_EQ(second.Texture(0, "_MainTex"), first.Texture(0, "_MainTex"));
}

TEST_F(DressingFixture, AnOutfitWithoutARowWearsTheDefaultTexturesButKeepsTheAskedId)
{
    AuthoredOutfits();
    Body body(game.MainScene, 1);
    game.Dressing->ChangeFinery(body, 12345);
    game.Frame(2);
    // The id that was asked for is kept although no row has it, while the textures fall back to
    // those of 45001.
    EXPECT_EQ(game.Dressing->CurrentFineryId(), 12345);
    EXPECT_EQ(body.Texture(0, "_MainTex"), game.Dressing->GetModelTexture("mech_45001_albedo"));
}

TEST_F(DressingFixture, ATriedOnOutfitThatIsNotBoughtCanNotBeSaved)
{
    AuthoredOutfits();
    Body nobody;
    game.Dressing->RefreshPlayerDressingInfo(nobody);
    // Trying on changes the worn id but not the purchase. SaveDressInfo then refuses 45003, and
    // the saved outfit is still 45001.
    game.Dressing->ChangeFinery(nobody, 45003);
    Engine::LogCapture log;
    EXPECT_FALSE(game.Dressing->SaveDressInfo());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "主角没有购买衣服：45003"), 1);
    EXPECT_EQ(game.Dressing->GetCurrentDressingItem(StoreItemType::Finery), 45001);
}

TEST_F(DressingFixture, ASavedBoughtOutfitIsWornFromThenOn)
{
    AuthoredOutfits();
    Body nobody;
    game.Dressing->RefreshPlayerDressingInfo(nobody);
    // Marks the outfit as bought and writes the flag to the settings. This must come before
    // SaveDressInfo, which accepts bought outfits and refuses others.
    game.Dressing->UpdatePlayerDressCacheInfo(45002, true);
    EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.PlayerDressing_Buied45002"));
    game.Dressing->ChangeFinery(nobody, 45002);
    EXPECT_TRUE(game.Dressing->SaveDressInfo());
    EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerDressing_DressFinery"), 45002);

    Body next(game.MainScene, 1);
    // A refresh dresses the new body in the saved outfit, now 45002 and no longer the default.
    game.Dressing->RefreshPlayerDressingInfo(next);
    game.Frame(2);
    EXPECT_EQ(next.Texture(0, "_MainTex"), game.Dressing->GetModelTexture("mech_45002_albedo"));
}

TEST_F(DressingFixture, AnEmptyMetallicNameChangesOnlyTheMainTexture)
{
    // The two tabs in a row leave the metallic column empty. As the table's single row, id 1 takes
    // the place of the default outfit.
    game.AddTable<DRFinery>("Finery", "\t1\tplain\tmech_45001_albedo\t\tstore_outfit_45001\t0\t61005\n");
    Body body(game.MainScene, 1);
    Engine::LogCapture log;
    game.Dressing->RefreshPlayerDressingInfo(body);
    game.Frame(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "加载图片失败！！！！！！！"), 1);
    EXPECT_NE(body.Texture(0, "_MainTex"), nullptr);
    EXPECT_EQ(body.Texture(0, "_MetallicGlossMap"), nullptr);
}

TEST_F(DressingFixture, AMissingTextureIsWarnedAboutAndTheRendererKeepsItsTexture)
{
    game.AddTable<DRFinery>("Finery", "\t1\tgone\tno_such_albedo\tno_such_metallic\ticon\t0\t61005\n");
    Body body(game.MainScene, 1);
    auto previous = std::make_shared<Engine::Texture>();
    // Gives the renderer a texture to lose, so the test can tell "kept" from "never set".
    body.Renderers[0]->GetMaterial(0)->SetTexture("_MainTex", previous);
    Engine::LogCapture log;
    game.Dressing->RefreshPlayerDressingInfo(body);
    game.Frame(2);
    // Two warnings, because the two columns name different missing assets and each name is a load
    // of its own.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "加载图片失败"), 2);
    EXPECT_EQ(body.Texture(0, "_MainTex"), previous);
}

TEST_F(DressingFixture, ARendererGoneBeforeItsTextureArrivesIsSkipped)
{
    AuthoredOutfits();
    Body body(game.MainScene, 1);
    game.Dressing->ChangeFinery(body, 45004);
    // Destroyed between the request and the arrival of the texture. The load still finishes, so
    // its completion has to notice that the renderer is gone and not write to it.
    game.App.DestroyImmediate(body.Renderers[0]->GetGameObject());
    Engine::LogCapture log;
    game.Frame(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "null,0,mech_45004_albedo,the renderer is gone"), 1);
    EXPECT_NE(game.Dressing->GetModelTexture("mech_45004_albedo"), nullptr)
        << "the texture is cached all the same";
}

TEST_F(DressingFixture, RemovingUnknownEntriesIsWarnedAbout)
{
    Engine::LogCapture log;
    // Owned outfits and worn outfits are two separate collections, each with its own warning when
    // the entry is not found.
    EXPECT_FALSE(game.Dressing->RemovePlayerDressCacheInfo(45009));
    EXPECT_FALSE(game.Dressing->RemovePlayerDressingCacheInfo(StoreItemType::Finery));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "移除失败，集合中没有id为45009的对象."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "移除失败，穿戴集合中没有类型为Finery的对象."), 1);
    EXPECT_TRUE(game.Dressing->AddPlayerDressCacheInfo(45009, true));
    // Adding an id that is already there is refused, even with a different flag.
    EXPECT_FALSE(game.Dressing->AddPlayerDressCacheInfo(45009, false));
    EXPECT_TRUE(game.Dressing->RemovePlayerDressCacheInfo(45009));
}

TEST_F(DressingFixture, ARandomOutfitIsDrawnFromTheSmallestToBelowTheLargestId)
{
    AuthoredOutfits();
    // The draw is random, so many rounds are used to give a wrong bound a good chance to show.
    for (int i = 0; i < 200; ++i)
    {
        const int id = game.Dressing->GetRandomDressingInfo().FineryId;
        EXPECT_GE(id, 45001);
        // The upper bound is exclusive: of the seven outfits, 45007 is never drawn.
        EXPECT_LT(id, 45007);
    }
    EXPECT_EQ(game.Dressing->GetSotreItems().size(), 7u);
}
} // namespace
