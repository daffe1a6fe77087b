/*
 * Runs one timed level on top of GameBase. Initialize resets the run and only asks for the player;
 * the rest waits for the player's show-success event, which applies the level row, dresses the
 * player and spawns the enemies. From then on Update counts GameLevelTime down, makes the advert
 * offers and decides the end. The kill target lives in the EnemyCount data node, which Update
 * polls. Either end sets a flag that makes later ticks return early and queues one event.
 */
#include "game/modes/SimpleGame.h"

#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/rendering/MeshRenderer.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRPlayer.h"
#include "game/data/DataTableUtility.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/enemies/MonsterData.h"
#include "game/enemies/MonsterExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/MapCameraData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/AndroidAdHelper.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/ShowPromptEventArgs.h"
#include "game/player/FighterDressing.h"
#include "game/player/Player.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerExtension.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Quorvane
{

SimpleGame::SimpleGame() : SimpleGame(FighterDesc()) {}

SimpleGame::SimpleGame(Desc desc) : m_Desc(std::move(desc)) {}

SimpleGame::Desc SimpleGame::FighterDesc()
{
    Desc desc;
    desc.PlayerLogic = Framework::LogicType::Of<Player>();
    desc.ShowPlayer = [](int entityId, const DRPlayer& row, const Engine::Vec3& position) {
        PlayerExtension::ShowPlayer(GameEntry::Entity(),
                                    std::make_shared<PlayerData>(entityId, row, position));
    };
    // A logic that is not a Player fails the cast and is left undressed.
    desc.DressPlayer = [](Framework::EntityLogic& player)
    {
        if (const auto* fighter = dynamic_cast<const Player*>(&player))
        {
            GameEntry::Dressing().RefreshPlayerDressingInfo(FighterDressing(*fighter));
        }
    };
    return desc;
}

SimpleGame::~SimpleGame() = default;

void SimpleGame::Initialize()
{
    // The base goes first because it reserves m_PlayerEntityId, which the show request below
    // needs.
    GameBase::Initialize();

    m_TooltipType = TooltipType::UnKnown;
    m_IsAirdroped = false;
    m_CurrentLevel = GameEntry::DataNode().GetInt(Constant::DataNode::CurrentLevel).value_or(0);
    m_IsPlayTimeSound = false;
    m_LifeTime = 0.0f;
    // Holds Update back until the level row is applied, so the time left over from a previous run
    // is never counted down.
    m_IsLevelStarted = false;

    const DRPlayer* playerRow = DataTableUtility::GetData<DRPlayer>(GameEntry::DataTable(), PlayerRowId);
    BornPointUtility::Init();
    // Both error branches leave the run without a player show, so the level never starts and
    // Update neither wins nor loses it.
    if (playerRow == nullptr)
    {
        Engine::Log::Error("Can not load player '{0}' from data table; the run has no player.", PlayerRowId);
    }
    else if (!m_Desc.ShowPlayer)
    {
        Engine::Log::Error("The level game has no way to show the player; the run has no player.");
    }
    else
    {
        m_Desc.ShowPlayer(
            m_PlayerEntityId, *playerRow,
            BornPointUtility::GetPositionFromBornPoints(PlayerSpawnHeight, PlayerDefaultPosition));
    }
    GameEntry::DataNode().SetInt(Constant::DataNode::PlayerId, m_PlayerEntityId);
    s_Current = this;
    // The extra-time reward reaches the latest level game.
    Corvath::NativeMsgReceiver::SetSimpleGame(this);
    Corvath::AndroidAdHelper::SetSimpleGame(this);
}

void SimpleGame::Shutdown()
{
    GameBase::Shutdown();
    Corvath::NativeMsgReceiver::RemoveSimpleGame(this);
}

// Moves only the time left. m_AirdropTimer stays put, so 60 s added before the airdrop offer also
// delays that offer by 60 s. Once an end flag is set, added time does not resume the run.
void SimpleGame::AddLevelTimer(int addTimer)
{
    GameLevelTime += static_cast<float>(addTimer);
}

void SimpleGame::OnShowEntitySuccess(Engine::Object* sender,
                                     const Framework::ShowEntitySuccessEventArgs& shown)
{
    GameBase::OnShowEntitySuccess(sender, shown);
    // Shows of other entities, such as the monsters spawned below, arrive here too and must not
    // start the level again.
    if (!m_Desc.PlayerLogic.IsValid() || !(shown.EntityLogicType == m_Desc.PlayerLogic))
    {
        return;
    }

    Framework::EntityManager& entities = GameEntry::Entity();
    EntityExtension::ShowMapCamera(entities, std::make_shared<MapCameraData>(m_MapEntityId, MapCameraTypeId));

    const DRLevel* level = DataTableUtility::GetData<DRLevel>(GameEntry::DataTable(), m_CurrentLevel);
    if (level == nullptr)
    {
        Engine::Log::Error("Can not load level '{0}' from data table; the run does not start.",
                           m_CurrentLevel);
        return;
    }
    // MonsterCount includes the sky monsters, which need not be killed: 12 monsters with 2
    // aircraft give a target of 10.
    const int enemies = Engine::SaturatingInt::Subtract(level->MonsterCount(), level->AircraftCount());
    GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, enemies);
    GameLevelTime = level->MaxTime();

    Framework::Entity* player = shown.Entity.Get();
    if (player != nullptr && player->Logic() != nullptr && m_Desc.DressPlayer)
    {
        m_Desc.DressPlayer(*player->Logic());
    }
    // A threshold on the time left, not on elapsed time: a 120 s level makes the offer at 100 s
    // left. A level of 20 s or less gets a threshold of 0 or below and times out before any offer.
    m_AirdropTimer = GameLevelTime - AirdropAfter;
    m_IsLevelStarted = true;
    GenerateEnemy(*level);
}

// Boss column numbers differ from the monster rows they spawn: Boss10001Count uses row 10007. The
// kill target comes from MonsterCount, not from these columns, so a level row must keep the two in
// agreement.
void SimpleGame::GenerateEnemy(const DRLevel& level)
{
    GenerateEnemyByType(level.Enemy10001Count(), 10001);
    GenerateEnemyByType(level.Enemy10002Count(), 10002);
    GenerateEnemyByType(level.Enemy10003Count(), 10003);
    GenerateEnemyByType(level.Enemy10004Count(), 10004);
    GenerateEnemyByType(level.Enemy10005Count(), 10005);
    GenerateEnemyByType(level.Enemy10006Count(), 10006);
    GenerateBossByType(level.Boss10001Count(), 10007, true);
    GenerateBossByType(level.Boss10002Count(), 10008, true);
    GenerateBossByType(level.Boss10003Count(), 10009, true);
    GenerateBossByType(level.Boss10004Count(), 10010, true);
    GenerateAircraftByType(level.AircraftCount(), SkyMonsterRowId);
}

void SimpleGame::Update(float elapseSeconds, float realElapseSeconds)
{
    GameBase::Update(elapseSeconds, realElapseSeconds);
    if (m_GameOver || m_GameSucceed || !m_IsLevelStarted)
    {
        return;
    }
    // A civilian penalty may have used the time up since the last tick.
    if (GameLevelTime <= 0.0f)
    {
        TimeOut();
        return;
    }

    GameLevelTime -= elapseSeconds;
    m_LifeTime += elapseSeconds;
    // Checked before the win, so a run whose time ends on the tick that would have won it is lost.
    if (GameLevelTime <= 0.0f)
    {
        TimeOut();
        return;
    }

    // Plays once per run; time added afterwards does not rearm it.
    if (GameLevelTime <= LowTimeWarning && !m_IsPlayTimeSound)
    {
        SoundExtension::PlaySoundMp3(GameEntry::Sound(), LowTimeSoundId);
        m_IsPlayTimeSound = true;
    }

    PlatformComponent& platform = GameEntry::Platform();
    const bool huaWeiAdverts = platform.AllowPlayPlatformAd(PlatformType::HuaWei);
    if (huaWeiAdverts && !m_IsAirdroped && GameLevelTime <= m_AirdropTimer)
    {
        OpenPrompt(TooltipType::Airdrop);
        m_IsAirdroped = true;
    }
    // Both offers can go out in one tick: a 50 s level has its airdrop threshold at 30 s, so a
    // tick crossing 30 fires both, and m_TooltipType ends as AddTime.
    if (platform.IsAllowAddTime() && huaWeiAdverts && GameLevelTime < AddTimeBelow)
    {
        OpenPrompt(TooltipType::AddTime);
        platform.SetAddTimeState(false);
    }

    // A missing count never wins. The minimum life time keeps a level with a target of 0 from
    // being won at once: enemies all dead after 6 s still mean a win only once m_LifeTime passes
    // 10 s.
    const std::optional<int> enemyCount = GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount);
    if (enemyCount && *enemyCount <= 0 && m_LifeTime > LifeTimerCd)
    {
        m_GameSucceed = true;
        GameEntry::Event().Fire(this, Framework::ReferencePool::Acquire<GameSuccessEventArgs>());
        Engine::Log::Info("闯关成功");
    }
}

void SimpleGame::TimeOut()
{
    // Set here rather than left to the queued event, so the next tick cannot time out again.
    m_GameOver = true;
    GameEntry::Event().Fire(this, Framework::ReferencePool::Acquire<GameOverEventArgs>());
}

void SimpleGame::OpenPrompt(TooltipType tooltipType)
{
    // Stored before the immediate event, so its handlers already see the new type through
    // CurrentTooltipType.
    m_TooltipType = tooltipType;
    std::string_view text;
    std::string_view button;
    std::string_view reward;
    switch (tooltipType)
    {
    case TooltipType::Airdrop:
        text = AirdropTips;
        button = AirdropButton;
        reward = Constant::Setting::Airdrop;
        break;
    case TooltipType::AddTime:
        text = AddTimeTips;
        button = AddTimeButton;
        reward = Constant::Setting::AddTime;
        break;
    default:
        break;
    }
    // The screen shows it, or keeps it until the tips form is free.
    auto* prompt = Framework::ReferencePool::Acquire<ShowPromptEventArgs>();
    prompt->Fill(text, button, reward);
    // Delivery happens inside this call and the bus then releases the event, so prompt must not be
    // used afterwards.
    GameEntry::Event().FireNow(this, prompt);
}
} // namespace Quorvane
