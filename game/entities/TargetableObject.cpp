/*
 * Carries a hittable entity through one show: its data and game mode are taken in, hits shake the
 * camera and may knock it down, and an enemy's death ends in a payment and a hide. OnShow must run
 * first, because IsDead, OnDead and CountAndPay all read what it stored. The death path goes from
 * OnDead through HideEntityDelay to FlickerCoroutine, which finishes with CountAndPay and
 * HideEntitySafe. The blink records each renderer's earlier state in m_FlickerRenderers, and
 * OnHide uses that list to undo the blinking.
 */
#include "game/entities/TargetableObject.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/core/Time.h"
#include "engine/kits/Tween.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "game/economy/CoinComponent.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/world/MathUtilities.h"

#include <cmath>
#include <fmt/format.h>

namespace Quorvane
{
namespace
{
// Holds the same text as Constant::DataNode::GameMode. The two must stay equal, or OnShow looks up
// a different node from the one that carries the run's mode.
constexpr std::string_view GameModeKey = "GameMode";
constexpr float ShakeDuration = 1.0f;
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90.0f;
constexpr float KillTooltipSeconds = 5.0f;
} // namespace

bool TargetableObject::IsDead() const
{
    const TargetableObjectData* data = m_TargetableObjectData.Get();
    // The clamped HP is 0 exactly when the stored one is 0 or less.
    return data == nullptr || data->HP() <= 0;
}

void TargetableObject::OnShow(const Engine::UserData& userData)
{
    Entity::OnShow(userData);
    m_TargetableObjectData = userData.As<TargetableObjectData>();

    const Framework::DataNodeManager& dataNode = GameEntry::DataNode();
    if (std::optional<int> mode = dataNode.GetInt(GameModeKey))
    {
        // The number is cast without a membership check. CountAndPay compares the result only with
        // Survival, so each other value gets the message that includes the remaining enemies.
        m_GameMode = static_cast<GameMode>(*mode);
    }
    else
    {
        // Both a missing node and one of another type end up here; Has tells them apart for the
        // log text.
        Engine::Log::Warning("Can not get GameMode:{0}", dataNode.Has(GameModeKey)
                                                             ? "Data node 'GameMode' does not hold an int."
                                                             : "Data node 'GameMode' is not set.");
    }

    if (!m_TargetableObjectData)
    {
        Engine::Log::Error("Targetable object data is invalid.");
    }
}

void TargetableObject::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    Entity::OnHide(isShutdown, userData);
    // Restores the recorded state instead of switching everything on, so a renderer that was
    // already off before the blink stays off. A completed blink leaves the whole body dark, which
    // makes this step necessary before the next show. After a show without a blink the list is
    // empty and nothing changes.
    for (const FlickerRenderer& blinked : m_FlickerRenderers)
    {
        if (Engine::Renderer* renderer = blinked.Renderer.Get())
        {
            renderer->SetEnabled(blinked.WasEnabled);
        }
    }
    m_FlickerRenderers.clear();
}

void TargetableObject::OnApplyDamage(Entity* /*attacker*/, int /*damageHp*/, bool /*isPlayAnimation*/) {}

void TargetableObject::ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force)
{
    ShakeMainCamera();
    OnApplyDamage(attacker, damageHp, false);
    // Runs after the hit points are handed over and does not ask IsDead, so a killing Back or
    // HitTheFly blow starts the knock-down too. With None the blow only shakes the camera and
    // deals its damage.
    if (forceType == DamageForceType::Back || forceType == DamageForceType::HitTheFly)
    {
        KnockDown(force);
    }
}

void TargetableObject::ShakeMainCamera()
{
    Engine::Application& app = GetApplication();
    Engine::Camera* camera = Engine::Camera::Main(app);
    Engine::Tween* tween = app.GetSubsystem<Engine::Tween>();
    if (camera == nullptr || tween == nullptr)
    {
        return;
    }
    // The completion finds the main camera again rather than holding a reference, so it fits
    // std::function's own buffer and a hit allocates nothing.
    Engine::Application* appPointer = &app;
    // The strength has no z part, so the camera is shaken in x and y only. The completion sets the
    // local position to zero, which relies on the main camera resting at its parent's origin; a
    // camera with another resting offset would lose it after the first hit.
    tween->ShakePosition(camera->GetTransform(), ShakeDuration, Engine::Vec3(0.06f, 0.06f, 0.0f),
                         ShakeVibrato, ShakeRandomness,
                         [appPointer]
                         {
                             // The shake lasts a second, and the main camera may be gone by then.
                             if (Engine::Camera* main = Engine::Camera::Main(*appPointer))
                             {
                                 main->GetTransform().SetLocalPosition(Engine::Vec3(0.0f));
                             }
                         });
}

void TargetableObject::OnDead(Entity* /*attacker*/)
{
    const TargetableObjectData* data = m_TargetableObjectData.Get();
    // Only CampType::Enemy matches; Enemy2 does not start the death routine.
    if (data != nullptr && data->Camp() == CampType::Enemy)
    {
        StartRoutine(HideEntityDelayRoutineName, HideEntityDelay());
    }
}

void TargetableObject::ForceBack(float /*force*/, const Engine::Vec3& /*center*/, float /*radius*/) {}

void TargetableObject::KnockDown(float force)
{
    StopRoutine(KnockDownRoutineName);
    StartRoutine(KnockDownRoutineName, KnockDownSequence(force));
}

Engine::Routine TargetableObject::KnockDownSequence(float /*force*/)
{
    co_await Engine::NextFrame{};
}

void TargetableObject::HideEntitySafe()
{
    Framework::EntityManager& entities = GameEntry::Entity();
    Framework::Entity* entity = entities.GetEntity(Id());
    // The id alone is not enough: the entity found under it must still be driven by this very
    // object, otherwise another one's entity would be hidden.
    if (entity != nullptr && entity->Logic() == this)
    {
        EntityExtension::HideEntity(entities, *this);
    }
}

Engine::Routine TargetableObject::HideEntityDelay()
{
    Engine::RoutineHandle flicker = StartRoutine(FlickerRoutineName, FlickerCoroutine(2.0f));
    co_await flicker;
}

Engine::Routine TargetableObject::FlickerCoroutine(float delayBeforeStart)
{
    // When IsFlicker is true the whole block is skipped, and counting, payment and hiding follow
    // without a wait.
    if (!IsFlicker())
    {
        co_await Engine::WaitForSeconds{delayBeforeStart};

        m_FlickerScratch.clear();
        GetGameObject().GetComponentsInChildren<Engine::Renderer>(m_FlickerScratch);
        m_FlickerRenderers.clear();
        m_FlickerRenderers.reserve(m_FlickerScratch.size());
        for (Engine::Renderer* renderer : m_FlickerScratch)
        {
            // The state is saved before the first SetFlickerRenderers call; saved later, it would
            // record the blink's own on and off.
            m_FlickerRenderers.push_back({renderer, renderer->Enabled()});
        }
        if (!m_FlickerRenderers.empty())
        {
            const Engine::Time& time = Time();
            float t = 0.0f;
            do
            {
                // The blink speeds up from 15 to 35 on an ease-in curve.
                const float frequency = MathUtilities::Coserp(15.0f, 35.0f, t);
                // The sign of the sine decides visibility. At frequency 15, game time 0.1 gives
                // sin(1.5), about 1.0, so the body shows; game time 0.3 gives sin(4.5), about
                // -0.98, so it is dark.
                const bool on = std::sin(frequency * time.GameTimeF()) > 0.0f;
                SetFlickerRenderers(on);
                // Half of each frame's time is added, so t reaches 1 after about 2 seconds
                // whatever the frame rate.
                t += time.DeltaTime() * 0.5f;
                co_await Engine::NextFrame{};
            } while (t < 1.0f);
            SetFlickerRenderers(false);
        }
    }
    // Counting and paying come before the hide, because hiding ends this object's routines and the
    // payment still reads the data of the current show.
    CountAndPay();
    HideEntitySafe();
}

void TargetableObject::SetFlickerRenderers(bool enabled)
{
    for (const FlickerRenderer& blinked : m_FlickerRenderers)
    {
        if (Engine::Renderer* renderer = blinked.Renderer.Get())
        {
            renderer->SetEnabled(enabled);
        }
    }
}

void TargetableObject::CountAndPay()
{
    Framework::DataNodeManager& dataNode = GameEntry::DataNode();
    const int counted = dataNode.GetInt(Constant::DataNode::EnemyCount).value_or(0);
    // With 3 enemies left, a counted death stores 2, while an object whose CountsAsEnemy is false
    // writes 3 back. This happens before the camp check below, so the count does not depend on the
    // data being present.
    const int remaining = CountsAsEnemy() ? Engine::SaturatingInt::Subtract(counted, 1) : counted;
    dataNode.SetInt(Constant::DataNode::EnemyCount, remaining);

    const TargetableObjectData* data = m_TargetableObjectData.Get();
    if (data == nullptr || data->Camp() != CampType::Enemy)
    {
        return;
    }
    const int reward = IsBoss() ? BossReward : EnemyReward;
    // Both texts report the kill and the coins gained; only the one outside Survival adds how many
    // enemies remain, using the number just stored.
    const std::string message =
        m_GameMode == GameMode::Survival
            ? fmt::format("恭喜您成功消灭一个敌人！\r\n获得金币：{0}", reward)
            : fmt::format("恭喜您成功消灭一个敌人！\r\n获得金币：{0}\r\n当前剩余敌人数量：{1}", reward,
                          remaining);
    UiToolTipUtility::ShowTooltip(this, message, KillTooltipSeconds);
    GameEntry::Coin().AddCoin(reward);
}
} // namespace Quorvane
