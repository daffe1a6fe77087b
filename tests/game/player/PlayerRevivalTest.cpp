/*
 * Plays out a fighter's death in a run that may offer a revival, and checks whether the run goes
 * on or ends. RevivalGame sets up the channel and the HUD. A test then shows and lands the
 * fighter, kills it, pumps the loads so the offer form can appear, and presses a button or finds
 * no offer. The outcome is read from the game-over events: none while an offer is pending or
 * accepted, one when it is declined, used up or cannot be shown.
 */
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIText.h"
#include "framework/setting/SettingManager.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/forms/TipsSmallForm.h"
#include "game/hud/GameForm.h"
#include "tests/game/forms/GameFormsFixture.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace PlayerTests;

// A paid build of the HuaWei channel: the run may offer one revival, which its HUD puts up.
struct RevivalGame : PlayerGameOf<FormTests::GameFormsFixture>
{
    // Channel and app type are set before the game state is reset, and the HUD opens only after
    // that. Without the HUD the same run has nothing to put the offer up.
    explicit RevivalGame(bool withHud = true)
    {
        Engine::TemplateContext context(Game.App, "launch scene");
        Game.Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", "HuaWei"}}, context);
        Game.Host->SetAppType(1);
        Game.Platform->ResetCurrentGameState();
        if (withHud)
        {
            // Transformation owned, so the HuaWei run does not start with its unlock offer up.
            GameEntry::Setting().SetBool(Constant::Setting::Deformation, true);
            Hud = Game.template Open<GameForm>(UIFormId::GameForm);
        }
    }

    // Null while no offer is open. Text does not check for that, so a test asserts Offer first.
    TipsSmallForm* Offer() { return Game.template Find<TipsSmallForm>(UIFormId::TipsSmallForm); }
    std::string Text(const std::string& path)
    {
        return Offer()->GetGameObject().Find(path)->GetComponent<Engine::UIText>()->Text();
    }

    GameForm* Hud = nullptr;
};

TEST(PlayerRevival, TheFirstDeathOffersARevivalForAnAdvertAndTheSecondEndsTheRun)
{
    RevivalGame g;
    ASSERT_NE(g.Hud, nullptr);
    Player& fighter = g.Show();
    g.Land();
    ASSERT_TRUE(g.Game.Platform->IsAllowReLife());

    // The one revival is spent at the moment of death, before the form has loaded or a button is
    // pressed.
    fighter.ApplyDamage(nullptr, 10000, DamageForceType::None, 0.0f);
    EXPECT_FALSE(g.Game.Platform->IsAllowReLife());
    g.Game.LoadAndFrame();
    g.Game.Frame();
    ASSERT_NE(g.Offer(), nullptr);
    EXPECT_EQ(g.Text("Panel/TipsText"), "再给我一次<color=cyan>机会</color>！");
    EXPECT_EQ(g.Text("Panel/SureBtn/Text"), "原地复活");
    EXPECT_TRUE(g.GameOvers.Events.empty()) << "the offer holds the run";
    EXPECT_TRUE(g.IsShown());

    g.Game.Ad->Init();
    // Pressing the button only sends the request for a reward, so the fighter is still dead right
    // after it.
    EXPECT_EQ(g.Game.Press(*g.Offer(), "Panel/SureBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(g.Game.Host->RewardRequests(), (std::vector<std::string>{"Setting.ReLife"}));
    // The host's reward comes back a second of game time later and revives the shown fighter.
    ASSERT_EQ(Player::Current(), &fighter);
    EXPECT_TRUE(fighter.IsDead());
    // 62 frames of 1/60 s are about 1.03 s, just past the one-second delay.
    g.Game.Frame(62);
    EXPECT_FALSE(fighter.IsDead());
    g.Game.Frame(30);
    EXPECT_TRUE(g.GameOvers.Events.empty());

    fighter.ApplyDamage(nullptr, 10000, DamageForceType::None, 0.0f);
    g.Game.Frame();
    EXPECT_EQ(g.GameOvers.Events.size(), 1u) << "no second offer in the same run";
}

TEST(PlayerRevival, DecliningTheOfferEndsTheRun)
{
    RevivalGame g;
    Player& fighter = g.Show();
    g.Land();
    fighter.ApplyDamage(nullptr, 10000, DamageForceType::None, 0.0f);
    g.Game.LoadAndFrame();
    g.Game.Frame();
    ASSERT_NE(g.Offer(), nullptr);
    EXPECT_EQ(g.Game.Press(*g.Offer(), "Panel/CancelBtn"), Engine::UIClickResult::Delivered);
    g.Game.Frame();
    ASSERT_EQ(g.GameOvers.Events.size(), 1u);
    EXPECT_EQ(g.GameOvers.Events[0].Sender, &fighter);
}

TEST(PlayerRevival, AnOfferThatCanNotOpenBecauseAPromptIsUpEndsTheRunInstead)
{
    RevivalGame g;
    Player& fighter = g.Show();
    g.Land();
    // The form the offer would use is already open when the fighter dies, so the run ends within
    // one frame and needs no load.
    ASSERT_NE(g.Game.template Open<TipsSmallForm>(UIFormId::TipsSmallForm), nullptr) << "an unlock offer";
    fighter.ApplyDamage(nullptr, 10000, DamageForceType::None, 0.0f);
    g.Game.Frame();
    EXPECT_EQ(g.GameOvers.Events.size(), 1u);
}

TEST(PlayerRevival, WithoutAScreenToOfferItTheFirstDeathEndsTheRun)
{
    RevivalGame g(false);
    Player& fighter = g.Show();
    g.Land();
    fighter.ApplyDamage(nullptr, 10000, DamageForceType::None, 0.0f);
    // The same load and frames as where the offer does appear, so a missing offer is not just one
    // that is still loading.
    g.Game.LoadAndFrame();
    g.Game.Frame();
    EXPECT_EQ(g.Offer(), nullptr);
    EXPECT_EQ(g.GameOvers.Events.size(), 1u);
}
} // namespace
