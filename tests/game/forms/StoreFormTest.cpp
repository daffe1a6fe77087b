/*
 * Plays the store as a player would, in a started game: the harness walks from the menu into the
 * store, presses buttons through the UI, lets frames pass so that queued messages arrive, then
 * reads the result. A press is checked in several places at once, such as the slot's label, the
 * coin balance, the saved settings and the texture on the fighter. Most tests share a fixture that
 * is already inside the store, while the visit and restart tests build the harness themselves
 * because they need the state before or after it. GameEntry is the shared state behind it all, so
 * a game must have been created before a helper touches it.
 */
#include "game/forms/StoreForm.h"

#include "engine/core/Log.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIText.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/forms/MenuForm.h"
#include "game/forms/StoreItem.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"
#include "game/modes/EventUnlockShopItem.h"
#include "game/modes/OpenTooltipFormEvent.h"
#include "game/modes/PlayerDressingEvent.h"
#include "game/player/Player.h"
#include "game/world/AbsDragObject.h"
#include "tests/game/entry/StartupFixture.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;
using namespace GameTests;
using Engine::LogLevel;

// The texture of outfit 45001, which the fighter wears when nothing else has been bought or
// equipped.
constexpr std::string_view Default = "mech_45001_albedo";

// The real game started as the app starts it, in the menu scene, with the store entered through the
// menu's store button and the fighter on its turntable; presses go through the UI like a finger.
struct StoreGame
{
    // The order matters: the menu form exists only once ProcedureMenu runs and a few frames have
    // passed, and its button is what opens the store. An ASSERT leaves just this function, but
    // googletest skips the test body when that happens during SetUp.
    void EnterStore()
    {
        ASSERT_TRUE(At.Create());
        ASSERT_TRUE(At.RunUntil<ProcedureMenu>());
        At.Frame(3);
        ASSERT_NE(Menu(), nullptr);
        ASSERT_EQ(PressIn(*Menu(), "StoreBtn"), Engine::UIClickResult::Delivered);
        At.Frame(12); // the form, the fighter, the icons one slot per frame, the textures
    }
    // A wrong path is reported by name and comes back as NotFound, so the caller's comparison with
    // Delivered fails too and no null button is pressed.
    Engine::UIClickResult PressIn(const Framework::UIFormLogic& form, const std::string& path)
    {
        Engine::GameObject* button = form.GetGameObject().Find(path);
        EXPECT_NE(button, nullptr) << path;
        return button != nullptr ? Engine::UIDriver::Press(At.App, *button) : Engine::UIClickResult::NotFound;
    }

    // Looks the form up afresh on every call, so a null result is how the tests see that the store
    // has closed. Don't keep the pointer across a close.
    static StoreForm* Store()
    {
        return dynamic_cast<StoreForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::StoreForm));
    }
    static MenuForm* Menu()
    {
        return dynamic_cast<MenuForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::MenuForm));
    }
    // Takes an outfit id such as 45002, not a position in the slot list. The store must be open.
    static StoreItem& Slot(int id)
    {
        StoreItem* slot = Store()->GetStoreItem(id);
        EXPECT_NE(slot, nullptr) << id;
        return *slot;
    }
    // The slot's action button or its picture; then the queued messages arrive.
    void PressAction(int id)
    {
        EXPECT_EQ(Engine::UIDriver::Press(At.App, *Slot(id).GetGameObject().Find("VariableButton")),
                  Engine::UIClickResult::Delivered);
        // The press only starts the work; without these frames the label, coins and tooltip would
        // be read before the messages had been handled.
        At.Frame(2);
    }
    void PressPicture(int id)
    {
        EXPECT_EQ(Engine::UIDriver::Press(At.App, *Slot(id).GetGameObject().Find("BgImage/ContentImage")),
                  Engine::UIClickResult::Delivered);
        // One frame more than the button presses get, as the callers read the fighter's texture
        // straight afterwards.
        At.Frame(3);
    }
    void Press(const std::string& path)
    {
        EXPECT_EQ(PressIn(*Store(), path), Engine::UIClickResult::Delivered);
        At.Frame(2);
    }
    static void SetCoins(int coins)
    {
        CoinComponent& coin = GameEntry::Coin();
        // Sets the balance through the difference: with 3000 coins and a target of 799 it takes
        // away 2201. A target above the balance gives a negative reduction, which raises it.
        coin.ReduceCoin(coin.CoinCount() - coins);
    }
    // Reads the first body renderer's first material. An absent renderer or texture gives an empty
    // string, which equals no outfit's name, so the restart test can poll this while the fighter
    // is still being dressed.
    static std::string MainTexture(const Player& player)
    {
        Engine::MeshRenderer* body = player.BodyMeshRenderers().front().Get();
        Engine::TexturePtr texture = body != nullptr ? body->GetMaterial(0)->GetTexture("_MainTex") : nullptr;
        return texture != nullptr ? texture->Name : std::string();
    }
    static std::string Label(const StoreItem& slot) { return slot.ButtonLabel(); }
    // The same text field holds a coin price for ordinary outfits and the video wording for those
    // unlocked by a video.
    static std::string PriceText(const StoreItem& slot)
    {
        return slot.GetGameObject().Find("CoinText")->GetComponent<Engine::UIText>()->Text();
    }

    StartupFixture At;
};

// Starts each test inside the open store, with the harness inherited so that test bodies can call
// its helpers directly.
class StoreFormTest : public ::testing::Test, protected StoreGame
{
  protected:
    void SetUp() override { EnterStore(); }

    // Constructed with the fixture, before SetUp runs, so it also captures what is logged during
    // startup and on the way into the store.
    Engine::LogCapture log;
    // Another name for the inherited harness member. Base classes are constructed before members,
    // so it binds to an object that already exists.
    StartupFixture& game = At;
};

TEST_F(StoreFormTest, TheStoreButtonShowsTheFighterOnTheLitStageInItsWornOutfitAndClosingBringsTheMenuBack)
{
    DressingComponent& dressing = GameEntry::Dressing();
    ASSERT_NE(Store(), nullptr);
    ASSERT_NE(dressing.DressingCamera(), nullptr);
    ASSERT_NE(dressing.BgItem(), nullptr);
    EXPECT_TRUE(dressing.DressingCamera()->ActiveSelf());
    EXPECT_TRUE(dressing.BgItem()->ActiveSelf());
    EXPECT_FALSE(Menu()->Visible());
    Player* fighter = dressing.MyPlayer();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(MainTexture(*fighter), Default);
    // Facing the camera is a half turn, right at the seam of the angle range: 180 stays 180, but
    // 180.005 becomes -179.995. Taking the absolute value accepts both sides.
    EXPECT_NEAR(std::abs(AbsDragObject::CheckAngle(fighter->GetTransform().EulerAngles().y)), 180.0f, 0.01f);
    EXPECT_EQ(PriceText(Slot(45002)), "800");
    EXPECT_EQ(Store()->TooltipShown(), false);
    // Covers startup, the menu and the opening of the store, since the capture began before them.
    for (const auto& line : log.Lines())
    {
        EXPECT_NE(line.Level, LogLevel::Error) << line.Text;
    }

    Press("CloseBtn");
    game.Frame(30); // the fade-out
    EXPECT_EQ(Store(), nullptr);
    EXPECT_FALSE(dressing.DressingCamera()->ActiveSelf());
    EXPECT_FALSE(dressing.BgItem()->ActiveSelf());
    // The wardrobe's pointer and the scene are both asked, because a cleared pointer alone would
    // not show that the fighter has left the scene.
    EXPECT_EQ(dressing.MyPlayer(), nullptr);
    EXPECT_EQ(game.App.FindObjectOfType<Player>(), nullptr);
    EXPECT_TRUE(Menu()->Visible());
    EXPECT_TRUE(std::filesystem::exists(GameEntry::Setting().FilePath())); // leaving saved the settings
}

TEST_F(StoreFormTest, SevenOutfitsFillSevenSlotsAndLeaveTheEighthInactive)
{
    const auto& slots = Store()->StoreItems();
    // The size must hold before the loop and the last check index into the list, hence ASSERT.
    ASSERT_EQ(slots.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(slots[i]->GetGameObject().ActiveSelf());
        // Slots follow the outfit ids in order: index 0 holds 45001 and index 6 holds 45007.
        EXPECT_EQ(slots[i]->GetItemId(), 45001 + static_cast<int>(i));
        ASSERT_NE(slots[i]->Icon(), nullptr);
        EXPECT_EQ(slots[i]->Icon()->Name, "store_outfit_" + std::to_string(45001 + i));
    }
    EXPECT_FALSE(slots[7]->GetGameObject().ActiveSelf());
    // One cached sprite per outfit; the inactive eighth slot adds none.
    EXPECT_EQ(Store()->CachedSpriteCount(), 7u);
}

TEST_F(StoreFormTest, BuyingWithTooFewCoinsShowsTheFailureAndChangesNothing)
{
    // One coin short of the 800 that outfit 45002 costs, the nearest balance that must still be
    // refused.
    SetCoins(799);
    PressAction(45002);
    EXPECT_TRUE(Store()->TooltipShown());
    EXPECT_EQ(Store()->TooltipMessage(), StoreItem::TooFewCoinsText);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), 799);
    EXPECT_FALSE(GameEntry::Dressing().HasDress(45002));
    // The purchase has its own key in the settings, made of a fixed prefix and the outfit id, so a
    // refused purchase must leave that unset as well.
    EXPECT_FALSE(GameEntry::Setting().GetBool("Setting.PlayerDressing_Buied45002"));
    EXPECT_EQ(Label(Slot(45002)), "购买");
    Press("Tooltip/TooltipCloseBtn");
    EXPECT_FALSE(Store()->TooltipShown());
}

TEST_F(StoreFormTest, BuyingWithExactlyThePriceLeavesNothingAndTheButtonsFollowEquipAndTakeOff)
{
    // Exactly the prices of 45002 and 45003 together: 2300 - 800 leaves 1500, and the second
    // purchase brings the balance to 0.
    SetCoins(800 + 1500);
    PressAction(45002);
    EXPECT_EQ(Store()->TooltipMessage(), StoreItem::BuySucceededText);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), 1500);
    EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.PlayerDressing_Buied45002"));
    // The label names what the next press will do. Buying does not equip, so the button moves from
    // buy to equip, and after the next press to take off.
    EXPECT_EQ(Label(Slot(45002)), "装备");
    EXPECT_FALSE(Slot(45002).IsEquipped());
    PressAction(45003);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), 0);

    PressAction(45002); // equip
    // Equipping also swaps the fighter's texture, so it gets these frames on top of the two inside
    // PressAction.
    game.Frame(3);
    EXPECT_EQ(Label(Slot(45002)), "卸下");
    EXPECT_TRUE(Slot(45002).IsEquipped());
    EXPECT_TRUE(Slot(45002).GetGameObject().Find("DressImage")->ActiveSelf());
    // The worn outfit is stored under a single key holding its id, apart from the per-outfit
    // purchase flags.
    EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerDressing_DressFinery"), 45002);
    EXPECT_EQ(MainTexture(*GameEntry::Dressing().MyPlayer()), "mech_45002_albedo");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "穿戴45002成功"));

    PressAction(45003); // equipping B takes A off first
    game.Frame(3);
    EXPECT_EQ(Label(Slot(45002)), "装备");
    EXPECT_FALSE(Slot(45002).GetGameObject().Find("DressImage")->ActiveSelf());
    EXPECT_EQ(Label(Slot(45003)), "卸下");
    EXPECT_EQ(MainTexture(*GameEntry::Dressing().MyPlayer()), "mech_45003_albedo");

    PressAction(45003); // take off: the default outfit is worn
    game.Frame(3);
    EXPECT_EQ(Label(Slot(45003)), "装备");
    EXPECT_EQ(Label(Slot(45001)), "卸下");
    // Taking an outfit off never leaves the slot type empty here: the worn id falls back to 45001,
    // and that slot's button changes to take off along with it.
    EXPECT_EQ(GameEntry::Dressing().GetCurrentDressingItem(StoreItemType::Finery), 45001);
    EXPECT_EQ(MainTexture(*GameEntry::Dressing().MyPlayer()), Default);
}

TEST_F(StoreFormTest, TryingOnAnOutfitNotBoughtDressesTheFighterButSavingItFails)
{
    // Pressing the picture tries the outfit on, which changes the fighter but neither the purchase
    // nor the worn id. That is why saving has something to refuse.
    PressPicture(45004);
    EXPECT_EQ(MainTexture(*GameEntry::Dressing().MyPlayer()), "mech_45004_albedo");
    EXPECT_FALSE(GameEntry::Dressing().HasDress(45004));
    Press("SaveBtn");
    EXPECT_TRUE(Store()->TooltipShown());
    EXPECT_EQ(Store()->TooltipMessage(), StoreForm::SaveFailedText);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "主角没有购买衣服：45004"));
    // The refused save leaves the recorded outfit at 45001 although the fighter still shows 45004.
    EXPECT_EQ(GameEntry::Dressing().GetCurrentDressingItem(StoreItemType::Finery), 45001);

    PressPicture(45001); // a bought outfit's picture wears it
    Press("SaveBtn");
    EXPECT_EQ(Store()->TooltipMessage(), StoreForm::SaveSucceededText);
}

TEST_F(StoreFormTest, TheWardrobeIgnoresDressingEventsOfAnotherItemTypeAndASecondEnter)
{
    auto* e = Framework::ReferencePool::Acquire<PlayerDressingEvent>();
    // 45003 is a real outfit, so the item type is the one reason for the wardrobe to ignore this
    // event.
    e->Fill(45003, StoreItemType::None, true);
    GameEntry::Event().Fire(nullptr, e);
    // Fire queues the event, so without these frames the check would pass before the wardrobe had
    // heard it.
    game.Frame(3);
    EXPECT_EQ(MainTexture(*GameEntry::Dressing().MyPlayer()), Default);

    Player* fighter = GameEntry::Dressing().MyPlayer();
    GameEntry::Dressing().Enter(); // already inside: no second form, no second fighter
    game.Frame(3);
    EXPECT_EQ(GameEntry::Dressing().MyPlayer(), fighter);
    // The unchanged pointer alone would not reveal an extra fighter standing in the scene, so they
    // are counted too.
    std::vector<Player*> fighters;
    game.App.FindObjectsOfType<Player>(fighters);
    EXPECT_EQ(fighters.size(), 1u);
}

TEST_F(StoreFormTest, VideoOutfitsAskForTheirVideoAndTheRewardKeyUnlocksOnlyThatOutfitAtNoCost)
{
    for (int id : {StoreItem::VideoOutfitA, StoreItem::VideoOutfitB})
    {
        EXPECT_EQ(PriceText(Slot(id)), StoreItem::VideoPriceText);
        EXPECT_TRUE(Slot(id).GetGameObject().Find("videoIcon")->ActiveSelf());
        // These outfits cost no coins, yet their label still says buy: the press asks for a video
        // instead of taking coins.
        EXPECT_EQ(Slot(id).NeedCoin(), 0);
        EXPECT_EQ(Label(Slot(id)), "购买");
    }
    const int coins = GameEntry::Coin().CoinCount();
    // No host is attached in this test, so the request ends in a warning and must not unlock
    // anything.
    PressAction(45006);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "调用Android层参数为【45006;】的方法【ShowRewardedVideoAd】时发生错误：there is no host activity"));
    EXPECT_FALSE(GameEntry::Dressing().HasDress(45006));

    StoreForm::UnlockShopItem("45006"); // as the host's reward arrives
    game.Frame(2);
    EXPECT_TRUE(GameEntry::Dressing().HasDress(45006));
    // The other video outfit is checked as well, since a reward that ignored its key would unlock
    // both.
    EXPECT_FALSE(GameEntry::Dressing().HasDress(45007));
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coins);
    EXPECT_EQ(Store()->TooltipMessage(), StoreItem::BuySucceededText);
    EXPECT_EQ(Label(Slot(45006)), "装备");
    // Once owned, the slot drops the video wording and icon and shows its coin price, which is 0.
    EXPECT_EQ(PriceText(Slot(45006)), "0");
    EXPECT_FALSE(Slot(45006).GetGameObject().Find("videoIcon")->ActiveSelf());
    EXPECT_EQ(PriceText(Slot(45007)), StoreItem::VideoPriceText);
}

TEST_F(StoreFormTest, TheGetCoinsButtonAsksForTheCoinVideoAndTheRewardShowsInTheBalance)
{
    Press("AddCoinBtn");
    // The adjacent literals join into one message. The parameter is the reward key, here the coin
    // key rather than an outfit id as in the previous test.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "调用Android层参数为【Setting.AddCoin;"
                             "】的方法【ShowRewardedVideoAd】时发生错误：there is no host activity"));
    const int coins = GameEntry::Coin().CoinCount();
    GameEntry::Coin().AddCoin(2000); // what the reward grants
    // The reward is granted directly here, so the displayed balance is brought up to date by hand
    // before it is read.
    Store()->RefreshCoin();
    EXPECT_EQ(Store()->GetGameObject().Find("CoinBar/CoinText")->GetComponent<Engine::UIText>()->Text(),
              std::to_string(coins + 2000));
}

// The desktop host attached as the runner attaches it: its videos answer after a second of game time.
std::shared_ptr<Corvath::DesktopHostActivity> AttachDesktopHost()
{
    Corvath::AdComponent& ad = GameEntry::Ad();
    auto host = std::make_shared<Corvath::DesktopHostActivity>(Corvath::DesktopHostActivity::Settings{},
                                                               ad.Messages());
    // The host is built on the ad component's own message channel, so its rewards come back
    // through the same component that sent the request. The test keeps a share of it to read which
    // videos were asked for.
    ad.SetHostActivity(host);
    return host;
}

TEST_F(StoreFormTest, OnTheDesktopHostTheGetCoinsVideoAdds2000CoinsThatAreShownAndKept)
{
    const auto host = AttachDesktopHost();
    const int coins = GameEntry::Coin().CoinCount();
    Press("AddCoinBtn");
    EXPECT_EQ(host->RewardRequests(), std::vector<std::string>{"Setting.AddCoin"});
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coins) << "nothing before the video has played";
    // Long enough for the video's second of game time to pass and its reward message to be
    // handled.
    game.Frame(90);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coins + 2000);
    // The balance in memory and the stored one are separate values; both must hold the reward for
    // it to outlast the session.
    EXPECT_EQ(GameEntry::Setting().GetInt(Constant::Setting::PlayerCoin, 0), coins + 2000);
    EXPECT_EQ(Store()->GetGameObject().Find("CoinBar/CoinText")->GetComponent<Engine::UIText>()->Text(),
              std::to_string(coins + 2000));
}

TEST_F(StoreFormTest, OnTheDesktopHostAVideoOutfitsVideoUnlocksThatOutfitOnlyAtNoCost)
{
    const auto host = AttachDesktopHost();
    const int coins = GameEntry::Coin().CoinCount();
    PressAction(45007);
    // The outfit id travels as the reward key, and the answer brings the same key back, which is
    // how the right slot knows the reward is its own.
    EXPECT_EQ(host->RewardRequests(), std::vector<std::string>{"45007"});
    EXPECT_FALSE(GameEntry::Dressing().HasDress(45007));
    game.Frame(90);
    EXPECT_TRUE(GameEntry::Dressing().HasDress(45007));
    EXPECT_FALSE(GameEntry::Dressing().HasDress(45006));
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coins);
    EXPECT_EQ(Label(Slot(45007)), "装备");
    EXPECT_EQ(Store()->TooltipMessage(), StoreItem::BuySucceededText);
}

// Drags over the store's free area, by mouse or by finger, in UI pixels.
void Drag(Engine::Application& app, Engine::Vec2 from, Engine::Vec2 to, bool touch)
{
    auto& ui = *app.GetSubsystem<Engine::UIEventSystem>();
    Engine::PointerInput input;
    input.PointerId = touch ? 7 : Engine::PointerInput::MouseId;
    input.IsTouch = touch;
    input.ScreenSize = ui.ScreenSize();
    input.Phase = Engine::PointerPhase::Down;
    input.Position = from;
    ui.Dispatch(input);
    input.Phase = Engine::PointerPhase::Move;
    // Moves in thirds, as a real drag arrives in several steps: 30 pixels pass through 10 and 20
    // and end exactly on the target, where the pointer is then released.
    for (int i = 1; i <= 3; ++i)
    {
        input.Position = from + (to - from) * (static_cast<float>(i) / 3.0f);
        ui.Dispatch(input);
    }
    input.Phase = Engine::PointerPhase::Up;
    ui.Dispatch(input);
}

TEST_F(StoreFormTest, DraggingTheFreeAreaByMouseOrTouchTurnsTheFighterRoundItsVerticalAxisOnly)
{
    Player* fighter = GameEntry::Dressing().MyPlayer();
    ASSERT_NE(fighter, nullptr);
    // Dragging acts on whatever transform is the target, so this must be the fighter's for the
    // angles below to mean anything.
    ASSERT_EQ(GameEntry::Dressing().DragObject()->Target(), &fighter->GetTransform());
    const Engine::Vec2 screen = game.App.GetSubsystem<Engine::UIEventSystem>()->ScreenSize();
    // A quarter across and half way down, a spot where the press meets no button and reaches the
    // drag area.
    const Engine::Vec2 at{screen.x * 0.25f, screen.y * 0.5f};
    auto yaw = [&] { return AbsDragObject::CheckAngle(fighter->GetTransform().EulerAngles().y); };
    const float start = yaw();

    Drag(game.App, at, at + Engine::Vec2{30.0f, 0.0f}, false);
    // One pixel turns one degree. The difference is normalised again because the fighter starts at
    // the seam: from 180, a turn of 30 reads as -150, and -150 - 180 = -330 comes back as 30.
    EXPECT_NEAR(AbsDragObject::CheckAngle(yaw() - start), 30.0f, 0.1f);
    Drag(game.App, at, at + Engine::Vec2{-50.0f, 0.0f}, true);
    // Turns add up across drags and across mouse and touch: 30 - 50 = -20 from the start.
    EXPECT_NEAR(AbsDragObject::CheckAngle(yaw() - start), -20.0f, 0.1f);
    Drag(game.App, at, at + Engine::Vec2{0.0f, 80.0f}, true); // maxXAngle 0: no tilt
    EXPECT_NEAR(AbsDragObject::CheckAngle(yaw() - start), -20.0f, 0.1f);
    EXPECT_NEAR(AbsDragObject::CheckAngle(fighter->GetTransform().EulerAngles().x), 0.0f, 0.01f);
}

// Each visit of the store subscribes the form and the wardrobe for that visit only: once the store
// is left the bus holds what it held in the menu, the closed (pooled) form ignores a tooltip, and a
// second visit holds no more than the first. The slots hear their video reward for their life.
TEST(StoreVisit, LeavingTheStoreTakesBackTheVisitsSubscriptionsAndAClosedStoreHearsNoTooltip)
{
    // Built by hand instead of through the fixture, because the subscriptions must be counted in
    // the menu before the store has ever been opened.
    StoreGame store;
    ASSERT_TRUE(store.At.Create());
    ASSERT_TRUE(store.At.RunUntil<ProcedureMenu>());
    store.At.Frame(3);
    Framework::EventManager& events = GameEntry::Event();
    const std::vector<int> ids{OpenTooltipFormEvent::EventId, PlayerDressingEvent::EventId,
                               Framework::ShowEntitySuccessEventArgs::EventId,
                               Framework::OpenUIFormSuccessEventArgs::EventId};
    // Keeps the order of ids, so two results can be compared as whole vectors and position i
    // belongs to ids[i].
    const auto counts = [&]
    {
        std::vector<int> n;
        for (int id : ids)
        {
            n.push_back(events.Count(id));
        }
        return n;
    };
    const std::vector<int> inMenu = counts();

    std::vector<int> firstVisit;
    for (int visit = 0; visit < 2; ++visit)
    {
        ASSERT_EQ(store.PressIn(*store.Menu(), "StoreBtn"), Engine::UIClickResult::Delivered);
        store.At.Frame(12);
        ASSERT_NE(store.Store(), nullptr);
        const std::vector<int> inStore = counts();
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            // Each count has to rise on entering; otherwise its return to the menu's value after
            // closing would prove nothing.
            EXPECT_GT(inStore[i], inMenu[i]) << "event " << ids[i];
        }
        if (visit == 0)
        {
            firstVisit = inStore;
        }
        // Trivially true on the first visit. On the second it catches a subscription left behind
        // or made twice, which would show as a count one higher.
        EXPECT_EQ(inStore, firstVisit);
        const int slotsHearing = events.Count(EventUnlockShopItem::EventId);
        // One listener per slot, the inactive eighth included. It is a lower bound, so further
        // listeners are allowed.
        EXPECT_GE(slotsHearing, 8);

        // Taken before closing, because afterwards the lookup by id no longer finds the form.
        Engine::Ref<StoreForm> closed(store.Store());
        store.Press("CloseBtn");
        store.At.Frame(30);
        ASSERT_EQ(store.Store(), nullptr);
        EXPECT_EQ(counts(), inMenu);
        // Unlike the four events above, this count must not fall on closing, since the pooled
        // slots stay subscribed.
        EXPECT_EQ(events.Count(EventUnlockShopItem::EventId), slotsHearing);

        ASSERT_NE(closed.Get(), nullptr); // pooled, not destroyed
        auto* tooltip = Framework::ReferencePool::Acquire<OpenTooltipFormEvent>();
        tooltip->Fill("-", nullptr);
        // Delivered within the call, so the next line can check the outcome without letting a
        // frame pass.
        events.FireNow(nullptr, tooltip);
        EXPECT_FALSE(closed->TooltipShown());
    }
}

TEST(AbsDragObject, CheckAngleBringsAnglesIntoTheHalfOpenRangeAroundZero)
{
    struct Case
    {
        float In, Out;
    };
    // 180 itself is kept while 190 wraps to -170, so the range excludes -180 and includes 180. A
    // full turn of 360 comes back to 0.
    for (const Case c : {Case{350.0f, -10.0f}, Case{10.0f, 10.0f}, Case{180.0f, 180.0f},
                         Case{190.0f, -170.0f}, Case{0.0f, 0.0f}, Case{360.0f, 0.0f}})
    {
        EXPECT_FLOAT_EQ(AbsDragObject::CheckAngle(c.In), c.Out) << c.In;
    }
}

// The worn outfit as the disk keeps it: a game that buys, wears and saves an outfit in the store and
// ends, then new starts on its settings file straight into a run of each mode.
TEST(StoreRestart, TheWornOutfitSurvivesARestartAndDressesTheFighterOfTheLevelRunAndTheSurvivalRun)
{
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::filesystem::path kept =
        std::filesystem::path(::testing::TempDir()) / ("quorvane-store-kept-" + std::to_string(::getpid()));
    {
        // The inner scope ends the first game before another is created, so the outfit can reach
        // the next one only through the copied file.
        StoreGame first;
        first.EnterStore();
        // Exactly the price of outfit 45004, so the restarted game must find a balance of 0 as
        // well as the outfit.
        first.SetCoins(2500);
        first.PressAction(45004);
        first.PressAction(45004); // wear
        first.Press("SaveBtn");
        first.Press("CloseBtn"); // leaving saves the settings
        first.At.Frame(30);
        // Copied while the first game's fixture still exists, to a place outside its settings
        // folder.
        std::filesystem::copy_file(first.At.SettingsFolder / Framework::SettingManager::FileName, kept,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (GameMode mode : {GameMode::Simple, GameMode::Survival})
    {
        StartupFixture next;
        // Has to be in place before Create, so that the new game starts on these settings.
        std::filesystem::copy_file(kept, next.SettingsFolder / Framework::SettingManager::FileName,
                                   std::filesystem::copy_options::overwrite_existing);
        GameLaunchDesc launch;
        launch.StartMode = mode;
        ASSERT_TRUE(next.Create(launch));
        ASSERT_TRUE(next.RunUntil<ProcedureMain>(1200));
        Player* fighter = nullptr;
        // The fighter appears first and gets its outfit later, so the loop waits for both, up to
        // 240 frames. It is looked up anew each frame, and the null test comes first so that the
        // texture is read only from an existing fighter.
        for (int i = 0;
             i < 240 && (fighter == nullptr || StoreGame::MainTexture(*fighter) != "mech_45004_albedo"); ++i)
        {
            next.Frame();
            fighter = next.App.FindObjectOfType<Player>();
        }
        // The loop can also end by running out of frames, so the result is checked again with the
        // mode named in the failure.
        ASSERT_NE(fighter, nullptr) << ToValue(mode);
        EXPECT_EQ(StoreGame::MainTexture(*fighter), "mech_45004_albedo") << ToValue(mode);
        EXPECT_EQ(GameEntry::Dressing().GetCurrentDressingItem(StoreItemType::Finery), 45004);
        EXPECT_TRUE(GameEntry::Dressing().HasDress(45004));
        EXPECT_EQ(GameEntry::Coin().CoinCount(), 0);
    }
    std::filesystem::remove(kept);
}
} // namespace
