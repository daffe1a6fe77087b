/*
 * Checks the event argument classes as the event manager and the reference pool use them. Events
 * are told apart by a number per class, so the first test compares all the listed numbers. The
 * pool hands released objects out again, so the tests after it fill an event, release it, acquire
 * it once more and look at which fields were cleared and which still hold old values. The last
 * test pins the parameter order of the Fill methods.
 */
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/modes/AirDropEventArgs.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "game/modes/EventGotoNextLevelArgs.h"
#include "game/modes/EventShowRewardedVideoAdOverArgs.h"
#include "game/modes/EventUnlockShopItem.h"
#include "game/modes/EventUnlockSurvivalGameArgs.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/GoOnGameEventArgs.h"
#include "game/modes/MonsterInfoChangeEventArgs.h"
#include "game/modes/OpenTooltipFormEvent.h"
#include "game/modes/PlayerAttack1EventArgs.h"
#include "game/modes/PlayerAttack2EventArgs.h"
#include "game/modes/PlayerDownEventArgs.h"
#include "game/modes/PlayerDressingEvent.h"
#include "game/modes/PlayerFlyEventArgs.h"
#include "game/modes/PlayerFlyingToGroundEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/PlayerJumpEventArgs.h"
#include "game/modes/PlayerJumpToGroundEventArgs.h"
#include "game/modes/PlayerSkill1EventArgs.h"
#include "game/modes/PlayerSkill2EventArgs.h"
#include "game/modes/PlayerSkill3EventArgs.h"
#include "game/modes/PlayerSlowDownEventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/ReturnToMenuEventArgs.h"
#include "game/modes/ShowTooltipEventArgs.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace
{
using namespace Quorvane;
using Framework::ReferencePool;

// Compares the id an instance reports with the class's static one. Subscribers go by the static id
// and the manager sees the instance, so a mismatch would send an event to the wrong handlers.
template <typename T> int IdOfInstance()
{
    T e;
    EXPECT_EQ(e.Id(), T::EventId);
    return e.Id();
}

TEST(GameEvents, EveryClassHasItsOwnIdAndReportsIt)
{
    // The list is kept by hand, so a new event class is covered only once it is added here.
    const int ids[] = {
        IdOfInstance<GameOverEventArgs>(),
        IdOfInstance<GameSuccessEventArgs>(),
        IdOfInstance<RestartGameEventArgs>(),
        IdOfInstance<ReturnToMenuEventArgs>(),
        IdOfInstance<GoOnGameEventArgs>(),
        IdOfInstance<ShowTooltipEventArgs>(),
        IdOfInstance<AirDropEventArgs>(),
        IdOfInstance<MonsterInfoChangeEventArgs>(),
        IdOfInstance<AttackFreeManEventArgs>(),
        IdOfInstance<OpenTooltipFormEvent>(),
        IdOfInstance<PlayerDressingEvent>(),
        IdOfInstance<PlayerAttack1EventArgs>(),
        IdOfInstance<PlayerAttack2EventArgs>(),
        IdOfInstance<PlayerSkill1EventArgs>(),
        IdOfInstance<PlayerSkill2EventArgs>(),
        IdOfInstance<PlayerSkill3EventArgs>(),
        IdOfInstance<PlayerJumpEventArgs>(),
        IdOfInstance<PlayerUpEventArgs>(),
        IdOfInstance<PlayerDownEventArgs>(),
        IdOfInstance<PlayerFlyEventArgs>(),
        IdOfInstance<PlayerFlyingToGroundEventArgs>(),
        IdOfInstance<PlayerHpChangeEventArgs>(),
        IdOfInstance<PlayerJumpToGroundEventArgs>(),
        IdOfInstance<PlayerSlowDownEventArgs>(),
        IdOfInstance<EventGotoNextLevelArgs>(),
        IdOfInstance<EventUnlockShopItem>(),
        IdOfInstance<::EventShowRewardedVideoAdOverArgs>(),
        IdOfInstance<::EventUnlockSurvivalGameArgs>(),
    };
    // The set merges equal ids, so two classes sharing one make it smaller than the array.
    const std::set<int> distinct(std::begin(ids), std::end(ids));
    EXPECT_EQ(distinct.size(), std::size(ids));
    // Zero must stay unused, so that an id that was never assigned cannot pass for a real event.
    EXPECT_EQ(distinct.count(0), 0u);
}

TEST(GameEvents, PooledFlightAndJumpEventsComeBackWithTheirFlagCleared)
{
    auto* fly = ReferencePool::Acquire<PlayerFlyingToGroundEventArgs>();
    fly->Fill(true, 2);
    ReferencePool::Release(fly);
    auto* flyAgain = ReferencePool::Acquire<PlayerFlyingToGroundEventArgs>();
    // The same address proves that the pool returned the released object. Without this check, a
    // new object with default values could satisfy the flag test.
    ASSERT_EQ(flyAgain, fly);
    EXPECT_FALSE(flyAgain->IsFly);
    // Only the flag is cleared. The index keeps its 2, so code that acquires this event must call
    // Fill before relying on it.
    EXPECT_EQ(flyAgain->FlyIndex, 2);
    ReferencePool::Release(flyAgain);

    auto* jump = ReferencePool::Acquire<PlayerJumpToGroundEventArgs>();
    jump->Fill(true);
    ReferencePool::Release(jump);
    auto* jumpAgain = ReferencePool::Acquire<PlayerJumpToGroundEventArgs>();
    ASSERT_EQ(jumpAgain, jump);
    EXPECT_FALSE(jumpAgain->IsJump);
    ReferencePool::Release(jumpAgain);
}

TEST(GameEvents, OtherPooledEventsKeepTheValuesOfTheirLastUse)
{
    Framework::EventManager events;
    auto* tooltip = ReferencePool::Acquire<ShowTooltipEventArgs>();
    tooltip->Fill("攻击增加300%.", 5.0f);
    // The manager releases the event once its handlers have run, which is why the test does not
    // release it and the next Acquire returns the same object.
    events.FireNow(nullptr, tooltip);
    auto* tooltipAgain = ReferencePool::Acquire<ShowTooltipEventArgs>();
    ASSERT_EQ(tooltipAgain, tooltip);
    // The old text and time are still there, so a sender that skips Fill would show the previous
    // tooltip again.
    EXPECT_EQ(tooltipAgain->Tooltip, "攻击增加300%.");
    EXPECT_FLOAT_EQ(tooltipAgain->ActiveTime, 5.0f);
    ReferencePool::Release(tooltipAgain);

    auto* hp = ReferencePool::Acquire<PlayerHpChangeEventArgs>();
    hp->Fill(250, 500, 0.5f);
    ReferencePool::Release(hp);
    auto* hpAgain = ReferencePool::Acquire<PlayerHpChangeEventArgs>();
    EXPECT_EQ(hpAgain->CurrentHp, 250);
    EXPECT_EQ(hpAgain->MaxHp, 500);
    EXPECT_FLOAT_EQ(hpAgain->HpPercent, 0.5f);
    ReferencePool::Release(hpAgain);
}

TEST(GameEvents, AReleasedTooltipFormEventLetsGoOfItsCallback)
{
    auto owner = std::make_shared<int>(0);
    // The weak pointer tells whether anything still owns the integer without keeping it alive
    // itself.
    std::weak_ptr<int> watch = owner;
    auto* e = ReferencePool::Acquire<OpenTooltipFormEvent>();
    // The lambda holds its own copy of the shared pointer. After the reset below, the callback
    // stored in the event is the only owner.
    e->Fill("购买成功", [owner] { ++*owner; });
    owner.reset();
    ASSERT_FALSE(watch.expired());
    ReferencePool::Release(e);
    // Releasing the event has to destroy the callback. Otherwise everything it captured would live
    // on in the pool until the event's next use.
    EXPECT_TRUE(watch.expired());
    auto* again = ReferencePool::Acquire<OpenTooltipFormEvent>();
    EXPECT_EQ(again->TooltipString, "购买成功");
    // The text stays from the last use but the callback is empty, so an old action cannot run for
    // a new message.
    EXPECT_FALSE(again->OnButtonCallback);
    ReferencePool::Release(again);
}

TEST(GameEvents, FillSetsTheFieldsInTheOrderOfItsParameters)
{
    // These events are plain local objects that never enter the pool, so nothing has to be
    // released.
    MonsterInfoChangeEventArgs info;
    info.Fill("铁拳蛮兽", 0.25f, "60/240", "head_monster_brawler");
    EXPECT_EQ(info.MonsterName, "铁拳蛮兽");
    EXPECT_FLOAT_EQ(info.HpPercent, 0.25f);
    EXPECT_EQ(info.HpString, "60/240");
    EXPECT_EQ(info.HeadName, "head_monster_brawler");

    PlayerDressingEvent dressing;
    dressing.Fill(45003, StoreItemType::Finery, true);
    EXPECT_EQ(dressing.StoreItemId, 45003);
    EXPECT_EQ(dressing.StoreItemType, StoreItemType::Finery);
    EXPECT_TRUE(dressing.IsDressup);

    AttackFreeManEventArgs freeMan;
    freeMan.Fill(5.0f);
    EXPECT_FLOAT_EQ(freeMan.ReduceTimer, 5.0f);

    PlayerFlyEventArgs fly;
    fly.Fill(1);
    EXPECT_EQ(fly.FlyIndex, 1);

    RestartGameEventArgs restart;
    restart.Fill(true);
    EXPECT_TRUE(restart.IsLeaveCurrentProcedure);

    EventUnlockShopItem unlock;
    EXPECT_TRUE(unlock.ShopItemId.empty());
}
} // namespace
