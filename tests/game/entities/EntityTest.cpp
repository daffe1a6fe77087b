/*
 * Pins down the rules that game entities share: how serial ids are drawn, how data reaches a logic
 * on show, how a pooled instance is reused, and how normal entities leave when a game ends or
 * restarts. Small probe classes derive from the real ones and count their callbacks, so the tests
 * see how often something ran as well as its result. A show normally becomes visible only after
 * LoadAndFrame, and a fired event only after the next Frame. Hidden logics stay alive in the pool,
 * which is why the tests may still read a probe after its entity is gone.
 */
#include "game/entities/Entity.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/NormalEntityLogic.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "tests/game/support/GameFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

// Adds nothing to EntityData beyond a public way to construct it with any type id.
class ProbeData final : public EntityData
{
  public:
    ProbeData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

// A valid engine object of an unrelated type, used to make the cast to EntityData fail while the
// user data itself is not null.
class NotEntityData final : public Engine::Object
{
};

// Counts initialisations and shows separately, because a reused instance goes through the second
// again but not the first. The base handler runs first in each override, so the shared behaviour
// under test is kept.
class ProbeEntity : public Entity
{
  public:
    int Inits = 0;
    int Shows = 0;

  protected:
    void OnInit(const Engine::UserData& userData) override
    {
        Entity::OnInit(userData);
        ++Inits;
    }
    void OnShow(const Engine::UserData& userData) override
    {
        Entity::OnShow(userData);
        ++Shows;
    }
};

class ProbeNormalEntity : public NormalEntityLogic
{
  public:
    int Hides = 0;

  protected:
    void OnHide(bool isShutdown, const Engine::UserData& userData) override
    {
        NormalEntityLogic::OnHide(isShutdown, userData);
        ++Hides;
    }
};

// Has to match the id in the fixture's "Entity" row, since the asset is looked up through it.
constexpr int ProbeTypeId = 7;

class EntityFixture : public ::testing::Test
{
  protected:
    EntityFixture()
    {
        // The template's scale of 2 differs from the 1 that a show applies, so a test can tell
        // whether the scale was really reset.
        game.AddTable<DREntity>("Entity", "\t7\tprobe\tProbe\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Probe"),
                                R"({"name": "Probe", "scale": [2, 2, 2]})");
    }

    std::shared_ptr<ProbeData> Data(const Engine::Vec3& position = {}, int typeId = ProbeTypeId)
    {
        auto data =
            std::make_shared<ProbeData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), typeId);
        data->SetPosition(position);
        return data;
    }

    // Gives null both when the id is not shown and when the entity runs a different logic type, so
    // callers assert on the pointer before using it.
    template <typename TLogic> TLogic* Logic(int entityId)
    {
        return dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(GameEntry::Entity(), entityId));
    }

    GameFixture game;
};

// ---- serial ids --------------------------------------------------------------------------------

TEST(EntitySerialId, TheFirstIdsOfAProcessAreMinusOneThenMinusTwo)
{
    // A fresh process, so that no other test has drawn ids yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program anew for the statement, so the id counter
    // begins untouched. The child can report back only through its exit code, hence 0 for the
    // expected pair -1, -2 and 1 for anything else.
    EXPECT_EXIT(
        {
            GameFixture game;
            const int first = EntityExtension::GenerateSerialId(GameEntry::Entity());
            const int second = EntityExtension::GenerateSerialId(GameEntry::Entity());
            std::exit(first == -1 && second == -2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EntitySerialId, IdsKeepFallingByOneAcrossGamesAndAreNeverHandedOutTwice)
{
    // Declared outside the inner scope so that the last id outlives the first game. The next game
    // must go on from it, which shows that the counter belongs to the process and not to a game.
    int previous = 0;
    {
        GameFixture game;
        previous = EntityExtension::GenerateSerialId(GameEntry::Entity());
    }
    GameFixture next;
    for (int i = 0; i < 5; ++i)
    {
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        EXPECT_EQ(id, previous - 1);
        EXPECT_LT(id, 0);
        previous = id;
    }
    EXPECT_EQ(EntityExtension::LastSerialId(), previous);
}

// ---- shows ------------------------------------------------------------------------------------

TEST_F(EntityFixture, AShowOfEmptyDataWarnsAndShowsNothing)
{
    // The capture has to exist before the call, since it sees only lines logged during its
    // lifetime.
    Engine::LogCapture log;
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Data is invalid."), 1);
    // Zero loading entities shows that the show was dropped before any asset was requested, and
    // not merely that it has yet to finish.
    EXPECT_EQ(GameEntry::Entity().LoadingEntityCount(), 0);
}

TEST_F(EntityFixture, AShowWhoseTypeIdHasNoRowWarnsWithThatIdAndShowsNothing)
{
    Engine::LogCapture log;
    // Id 123 has no row in the fixture's table, which holds only id 7.
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", Data({}, 123));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Can not load entity id '123' from data table."), 1);
    EXPECT_EQ(GameEntry::Entity().LoadingEntityCount(), 0);
}

TEST_F(EntityFixture, AShownHiddenAndShownEntityIsInitialisedOnceAndFollowsTheSecondData)
{
    auto first = Data({1, 2, 3});
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", first);
    game.LoadAndFrame();
    ProbeEntity* probe = Logic<ProbeEntity>(first->Id());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Name(), fmt::format("[Entity {0}]", first->Id()));
    EXPECT_EQ(probe->GetEntityData(), first.get());

    EntityExtension::HideEntity(GameEntry::Entity(), *probe);
    auto second = Data({4, 5, 6});
    second->SetRotation(Engine::Math::Euler(0, 90, 0));
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", second);
    // A plain frame is enough here, because the hidden instance is taken from the pool and no
    // asset has to be loaded.
    game.Frame();

    ProbeEntity* again = Logic<ProbeEntity>(second->Id());
    // Comparing addresses proves the reuse. The counters below then show one initialisation for
    // two shows, while id, name and transform all come from the second data.
    ASSERT_EQ(again, probe) << "the pooled instance is reused";
    EXPECT_EQ(probe->Inits, 1);
    EXPECT_EQ(probe->Shows, 2);
    EXPECT_EQ(probe->Id(), second->Id());
    EXPECT_EQ(probe->Name(), fmt::format("[Entity {0}]", second->Id()));
    const Engine::Transform& transform = probe->CachedTransform();
    EXPECT_EQ(transform.LocalPosition(), Engine::Vec3(4, 5, 6));
    EXPECT_NEAR(transform.LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(transform.LocalScale(), Engine::Vec3(1, 1, 1)) << "the template's scale 2 is reset";
}

TEST_F(EntityFixture, UserDataThatIsNoEntityDataIsAnErrorAndLeavesNameAndTransformAlone)
{
    auto data = Data({1, 2, 3});
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", data);
    game.LoadAndFrame();
    ProbeEntity* probe = Logic<ProbeEntity>(data->Id());
    ASSERT_NE(probe, nullptr);
    // A copy, so that it can still be compared after the same instance has been shown again.
    const std::string name = probe->Name();
    GameEntry::Entity().HideEntity(data->Id());

    Engine::LogCapture log;
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    // The checks follow without a frame, because a pooled instance is shown within this call. The
    // data pointer is cleared, but name and position keep the values of the first show.
    GameEntry::Entity().ShowEntity<ProbeEntity>(id, AssetUtility::GetEntityAsset("Probe"), "Monster", 0,
                                                Engine::UserData(std::make_shared<NotEntityData>()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Entity data is invalid."), 1);
    EXPECT_EQ(probe->GetEntityData(), nullptr);
    EXPECT_EQ(probe->Name(), name);
    EXPECT_EQ(probe->CachedTransform().LocalPosition(), Engine::Vec3(1, 2, 3));
}

TEST_F(EntityFixture, GetGameEntityGivesNullForAnIdThatIsNotShown)
{
    EXPECT_EQ(EntityExtension::GetGameEntity(GameEntry::Entity(), -424242), nullptr);
}

TEST_F(EntityFixture, AttachEntityPutsTheEntityBelowTheOwnerAtThePath)
{
    // Replaces the fixture's template and so must come before the shows. The new one has the
    // "Hand" child that the attach path names.
    game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Probe"),
                            R"({"name": "Probe", "children": [{"name": "Hand", "position": [0, 1, 0]}]})");
    auto owner = Data();
    auto child = Data();
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", owner);
    EntityExtension::ShowEntity<ProbeEntity>(GameEntry::Entity(), "Monster", child);
    game.LoadAndFrame();
    ProbeEntity* childLogic = Logic<ProbeEntity>(child->Id());
    ASSERT_NE(childLogic, nullptr);

    EntityExtension::AttachEntity(GameEntry::Entity(), *childLogic, owner->Id(), "Hand");
    ASSERT_NE(childLogic->CachedTransform().Parent(), nullptr);
    EXPECT_EQ(childLogic->CachedTransform().Parent()->GetGameObject().Name(), "Hand");
    // Both entities come from the same template and each has a "Hand", so the name alone does not
    // tell whose it is. This check ties the child to the owner.
    EXPECT_EQ(GameEntry::Entity().GetParentEntity(child->Id())->Id(), owner->Id());
}

// ---- normal entities ----------------------------------------------------------------------------

TEST_F(EntityFixture, AGameSuccessHidesEveryNormalEntityExactlyOnce)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
    {
        auto data = Data();
        ids.push_back(data->Id());
        // All three are requested before any is loaded or hidden, so none can reuse another and
        // each gets a logic of its own.
        EntityExtension::ShowEntity<ProbeNormalEntity>(GameEntry::Entity(), "BossSkill", data);
    }
    game.LoadAndFrame();
    std::vector<ProbeNormalEntity*> logics;
    for (int id : ids)
    {
        logics.push_back(Logic<ProbeNormalEntity>(id));
        ASSERT_NE(logics.back(), nullptr);
    }

    // Started after the shows, so the scan below judges only what the success event causes.
    Engine::LogCapture log;
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameSuccessEventArgs>());
    game.Frame();

    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_FALSE(GameEntry::Entity().HasEntity(ids[i]));
        EXPECT_EQ(logics[i]->Hides, 1);
    }
    // A second hide of an entity that had already gone would log a warning, which the Hides
    // counters alone might not reveal.
    for (const Engine::LogLine& line : log.Lines())
    {
        EXPECT_NE(line.Level, Engine::LogLevel::Warning)
            << "no hide of an entity that is gone: " << line.Text;
    }
    EXPECT_EQ(GameEntry::Event().Count(GameSuccessEventArgs::EventId), 0)
        << "every subscription went with its hide";
}

TEST_F(EntityFixture, ARestartHidesANormalEntityAndAHiddenOneIgnoresLaterEvents)
{
    auto data = Data();
    EntityExtension::ShowEntity<ProbeNormalEntity>(GameEntry::Entity(), "BossSkill", data);
    game.LoadAndFrame();
    ProbeNormalEntity* logic = Logic<ProbeNormalEntity>(data->Id());
    ASSERT_NE(logic, nullptr);

    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<RestartGameEventArgs>());
    game.Frame();
    EXPECT_FALSE(GameEntry::Entity().HasEntity(data->Id()));

    // The entity is already hidden, so neither this call nor the second restart may reach OnHide
    // again; the count stays at the 1 from the first restart.
    logic->HideEntitySafe();
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<RestartGameEventArgs>());
    game.Frame();
    EXPECT_EQ(logic->Hides, 1);
}
} // namespace
