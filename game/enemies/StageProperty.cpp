/*
 * Runs a pickup from the moment it is shown until a fighter collects it. Showing takes over the
 * data, draws a place and readies the minimap marker; after that the frame update moves and turns
 * the object at the data's speed, and the trigger callback grants the bonus and asks for the hide.
 * Hiding brings the marker home before the references are dropped. Missing data or a missing
 * marker object is logged and switches off just the parts that need it.
 */
#include "game/enemies/StageProperty.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/BossExtension.h"
#include "game/enemies/BossSkillData.h"
#include "game/enemies/MonsterMap.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/modes/BornPointUtility.h"
#include "game/player/Player.h"

#include <cmath>

namespace Quorvane
{
void StageProperty::OnShow(const Engine::UserData& userData)
{
    NormalEntityLogic::OnShow(userData);
    m_StagePropertyData = userData.As<StagePropertyData>();
    // A touch in an earlier show leaves this set, so it is cleared here.
    m_Consumed = false;
    if (m_StagePropertyData.Get() == nullptr)
    {
        Engine::Log::Warning("Stage property '{0}' was shown without its data; it grants nothing.", Name());
    }

    Engine::Random& random = Random();
    // Two statements keep the order of the draws fixed (x first) on every compiler.
    const int a = random.Range(-PlacementRange, PlacementRange);
    const int b = random.Range(-PlacementRange, PlacementRange);
    CachedTransform().SetPosition(BornPointUtility::GetPositionFromBornPoints(
        PlacementHeight, Engine::Vec3(static_cast<float>(a), PlacementHeight, static_cast<float>(b))));

    Engine::GameObject* map = FindMapObject();
    if (map == nullptr)
    {
        m_MonsterMap.Reset();
        Engine::Log::Warning("Stage property '{0}' has no \"Map\" child; it is not on the minimap.", Name());
        return;
    }
    map->SetLayerRecursively(Constant::Layer::MapLayer());
    MonsterMap& marker = map->GetOrAddComponent<MonsterMap>();
    m_MonsterMap = &marker;
    marker.Reset();
    // Set once the component exists, because its Awake divides the distance it finds by 5: after
    // Awake has run, 25 stays 25, where the default of 60 would have become 12.
    marker.SetMaxDistance(MarkerMaxDistance);
}

void StageProperty::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    if (MonsterMap* marker = m_MonsterMap.Get())
    {
        // A pinned marker hangs outside the pickup's tree, so without this it would stay in the
        // scene while the pickup is hidden. The Reset after it is the reference's own and merely
        // forgets the marker.
        marker->Reset();
    }
    m_MonsterMap.Reset();
    NormalEntityLogic::OnHide(isShutdown, userData);
    m_StagePropertyData.Reset();
}

Engine::GameObject* StageProperty::FindMapObject()
{
    if (Engine::GameObject* map = m_MapObject.Get())
    {
        return map;
    }
    Engine::GameObject* map = GetGameObject().Find(MapName);
    m_MapObject = map;
    return map;
}

void StageProperty::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    NormalEntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    const StagePropertyData* data = m_StagePropertyData.Get();
    if (data == nullptr)
    {
        return;
    }
    const float speed = data->MoveSpeed;
    Engine::Transform& transform = CachedTransform();
    // At speed 5 a step is at most 5 x 0.02 = 0.1, upwards while the sine is positive and
    // downwards while it is negative. The turn below is about the same axis, so it does not tilt
    // this path.
    transform.Translate(Engine::Math::Up * (std::sin(Time().GameTimeF()) * speed * 0.02f),
                        Engine::Space::Self);
    transform.Rotate(Engine::Math::Up, speed * 10.0f, Engine::Space::Self);
}

void StageProperty::OnTriggerEnter(Engine::Collider& other)
{
    Engine::GameObject& toucher = other.GetGameObject();
    if (m_Consumed || !Available() || toucher.Tag() != Constant::Tag::Player)
    {
        return;
    }
    // Set before anything is granted, so a second collider of the fighter finds the pickup spent
    // even if the hide has not taken effect yet. A touch uses it up even without data or a Player
    // component.
    m_Consumed = true;

    const StagePropertyData* data = m_StagePropertyData.Get();
    Player* player = toucher.GetComponent<Player>();
    if (player != nullptr && data != nullptr)
    {
        // Only the aura needs the model and the boss-skill row; without either, the bonus below is
        // still granted.
        if (Engine::Animator* model = player->GetGameObject().GetComponentInChildren<Engine::Animator>())
        {
            const DRBossSkill* row =
                DataTableUtility::GetData<DRBossSkill>(GameEntry::DataTable(), data->EffectId);
            if (row == nullptr)
            {
                Engine::Log::Warning(
                    "Can not load boss skill '{0}' from data table; the pickup shows no aura.",
                    data->EffectId);
            }
            else
            {
                Framework::EntityManager& entities = GameEntry::Entity();
                auto aura = std::make_shared<BossSkillData>(EntityExtension::GenerateSerialId(entities), *row,
                                                            Engine::Vec3(0.0f));
                aura->Parent = &model->GetTransform();
                BossExtension::ShowBossSkill(entities, std::move(aura));
            }
        }
        player->AddProperty(data->StagePropertyType);
    }
    HideEntitySafe();
}
} // namespace Quorvane
