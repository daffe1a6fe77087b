/*
 * Adds a one-time skill and a one-time hint with a pickup to the ground monster. The hint has two
 * triggers that exclude each other: OnUpdate watches the distance in the survival game or a
 * free-app build, and OnAirDropEvent waits for the airdrop otherwise. Both go through
 * ShowHintAndDrop and share m_IsTooltiped. The skill starts from OnTryAttack and works by
 * rewriting the boss's own data; a change of speed is followed by SetSpeed, a change of health by
 * the HP event. OnShow clears both flags, so each show starts afresh.
 */
#include "game/enemies/Boss.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SaturatingInt.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DRStageProperty.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/BossAnimation.h"
#include "game/enemies/BossExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/modes/AirDropEventArgs.h"
#include "game/modes/BornPointUtility.h"

#include <fmt/format.h>

namespace Quorvane
{
namespace
{
// Slightly upward, so that a kerb or a low step ahead does not count as a wall.
const Engine::Vec3 RayLift{0.0f, 0.3f, 0.0f};
} // namespace

BossData* Boss::GetBossData() const
{
    // Null without data as well as for data of another kind, since a dynamic_cast of null gives
    // null.
    return dynamic_cast<BossData*>(GetMonsterData());
}

// ---------------------------------------------------------------------------------------------
// Show and hide

void Boss::OnShow(const Engine::UserData& userData)
{
    MonsterBase::OnShow(userData);
    m_IsSkilled = false;
    m_IsTooltiped = false;
    InitAnimatorInfo<BossAnimation>();
    SetSpeed();
    RegisterBossEvents();
    // Without the data node the mode of the previous show stays, or Simple on the first one.
    if (std::optional<int> mode = GameEntry::DataNode().GetInt(Constant::DataNode::GameMode))
    {
        m_CurrentGameMode = static_cast<GameMode>(*mode);
    }
}

void Boss::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    MonsterBase::OnHide(isShutdown, userData);
}

void Boss::RegisterBossEvents()
{
    Subscriptions().Bind<&Boss::OnAirDropEvent>(GameEntry::Event(), this);
}

// ---------------------------------------------------------------------------------------------
// Hint and pickup

void Boss::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    MonsterBase::OnUpdate(elapseSeconds, realElapseSeconds);

    const AbsMonsterData* data = GetMonsterData();
    if (m_IsTooltiped || data == nullptr || !data->IsNeedTooltip)
    {
        return;
    }
    if (m_CurrentGameMode != GameMode::Survival && !GameEntry::Ad().IsFreeApp())
    {
        return; // the airdrop reward brings it instead
    }
    if (Engine::Math::Distance(BornPointUtility::PlayerPosition(), CachedTransform().Position()) >
        MeetDistance)
    {
        return;
    }
    // False, for data that is no BossData, leaves the flag clear, so the next update tries again.
    m_IsTooltiped = ShowHintAndDrop();
}

void Boss::OnAirDropEvent(Engine::Object* /*sender*/, const AirDropEventArgs& /*e*/)
{
    const AbsMonsterData* data = GetMonsterData();
    if (m_CurrentGameMode == GameMode::Survival || GameEntry::Ad().IsFreeApp() || m_IsTooltiped ||
        data == nullptr || !data->IsNeedTooltip)
    {
        return;
    }
    m_IsTooltiped = ShowHintAndDrop();
}

bool Boss::ShowHintAndDrop()
{
    const BossData* data = GetBossData();
    if (data == nullptr)
    {
        return false;
    }
    UiToolTipUtility::ShowTooltip(this, data->Tooltip, HintSeconds);
    // A missing table row drops nothing but still counts as done, so the hint and the warning do
    // not repeat with every update.
    GenerateStageProperty(data->StagePropertyType);
    return true;
}

void Boss::GenerateStageProperty(int stagePropertyId)
{
    const DRStageProperty* row =
        DataTableUtility::GetData<DRStageProperty>(GameEntry::DataTable(), stagePropertyId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load stage property '{0}' from data table; boss '{1}' drops nothing.",
                             stagePropertyId, Name());
        return;
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    BossExtension::ShowStageProperty(
        entities, std::make_shared<StagePropertyData>(EntityExtension::GenerateSerialId(entities), *row));
}

// ---------------------------------------------------------------------------------------------
// Skill

void Boss::OnTryAttack()
{
    if (m_IsSkilled)
    {
        return;
    }
    // Draws of 0 to 10 pass. A failed draw leaves the skill open to the next due attack.
    if (Random().Range(0, 100) <= SkillChanceBelowOrAt)
    {
        OnSkill();
    }
}

void Boss::OnSkill()
{
    // Set before the lookups, so a missing row uses the skill up too, instead of failing and
    // logging again at later attacks.
    m_IsSkilled = true;
    SetTrigger(SkillTrigger);

    BossData* data = GetBossData();
    if (data == nullptr)
    {
        Engine::Log::Warning("当前Boss-{0}数据信息转换失败", GetGameObject().Name());
        return;
    }
    const DRBossSkill* row = DataTableUtility::GetData<DRBossSkill>(GameEntry::DataTable(), data->SkillId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load boss skill '{0}' from data table; boss '{1}' uses no skill.",
                             data->SkillId, Name());
        return;
    }

    Framework::EntityManager& entities = GameEntry::Entity();
    Engine::Transform& root = CachedTransform();
    auto skill =
        std::make_shared<BossSkillData>(EntityExtension::GenerateSerialId(entities), *row, root.Position());
    skill->Parent = &root;
    BossExtension::ShowBossSkill(entities, std::move(skill));

    // Table values of any size stay in the int range (SaturatingInt stops at its ends).
    namespace Sat = Engine::SaturatingInt;
    switch (row->BossSkillType())
    {
    // A defence of 40 gives an attack power of 60, whatever it was before.
    case BossSkillType::AttackPowerAddPercent50:
        // From the defence, not the attack: a heavily armoured boss hits hardest.
        data->AttackPower = Sat::Scale(data->Defense, 1.5);
        break;
    case BossSkillType::Defense:
        data->Defense = Sat::Multiply(data->Defense, 2);
        break;
    case BossSkillType::HpAddPercent150:
    {
        // Worked out before the maximum grows, because both values rise by this same amount: a
        // boss at 400 of 1000 gets 1500 extra and stands at 1900 of 2500.
        const int extra = Sat::Scale(data->MaxHP(), 1.5);
        data->SetMaxHP(Sat::Add(data->MaxHP(), extra));
        data->SetHP(Sat::Add(data->HP(), extra));
        SendHpChangeEnvent();
        break;
    }
    // Adds 120 percent, hence the factor 2.2: a speed of 5 becomes 11.
    case BossSkillType::SpeedPercent120:
        data->SetMoveSpeed(data->MoveSpeed() * 2.2f);
        SetSpeed();
        break;
    default:
        break;
    }

    // Kinds that the switch does not handle get here too, so the sound and the tooltip come even
    // without a stat change.
    SoundExtension::PlaySoundWav(GameEntry::Sound(), SkillSoundId, this);
    UiToolTipUtility::ShowTooltip(this, fmt::format("Boss释放技能,效果是:{0}", row->Description()),
                                  SkillTipSeconds);
}

void Boss::OnSlowDownStageProperty(Engine::Object* /*sender*/, const PlayerSlowDownEventArgs& /*e*/)
{
    BossData* data = GetBossData();
    // The skill id alone decides; the skill need not have been used yet. Each event leaves a third
    // of the current speed: 9 becomes 3, then 1.
    if (data == nullptr || data->SkillId != SpeedSkillId)
    {
        return;
    }
    data->SetMoveSpeed(data->MoveSpeed() / SlowDownDivisor);
    SetSpeed();
}

bool Boss::HitCollider()
{
    const int buildingLayer = Constant::Layer::BuildingLayer();
    // A negative layer would make the shift below undefined, so it counts as no obstacle.
    if (buildingLayer < 0)
    {
        return false;
    }
    const Engine::Transform& self = CachedTransform();
    // For a boss facing along z this points along (0, 0.3, 1), a rise of about 17 degrees. Scaling
    // before Normalize does not alter the direction.
    const Engine::Vec3 direction = Engine::Math::Normalize((self.Forward() + RayLift) * 0.8f * 2.0f);
    return Engine::Physics::Raycast(GetGameObject().GetScene(), self.Position(), direction, ObstacleRayLength,
                                    1u << buildingLayer);
}
} // namespace Quorvane
