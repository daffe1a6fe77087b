/*
 * Plays out what happens to a civilian after a blow, on two clocks that run side by side.
 * OnAttacked sets m_IsDeath and restarts the countdown that Update advances; when it runs out,
 * Update sends the penalty and switches the model off. Death separately starts the blinking
 * routine, which ends by destroying the walker. The two meet in m_IsDeath: the routine does not
 * destroy anything while the flag is set.
 */
#include "game/player/FreeManAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/kits/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"
#include "game/entities/AIUtility.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/world/MathUtilities.h"

#include <cmath>

namespace Quorvane
{
void FreeManAnimation::Awake()
{
    m_Animator = GetComponent<Engine::Animator>();
}

void FreeManAnimation::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "deathDelayTime", DeathDelayTime, context);
    Engine::Json::Read(fields, "isMan", IsMan, context);
}

Engine::GameObject* FreeManAnimation::Walker() const
{
    // The parent can be missing, so callers must handle null.
    Engine::Transform* parent = GetTransform().Parent();
    return parent == nullptr ? nullptr : &parent->GetGameObject();
}

void FreeManAnimation::OnAttacked(Engine::Transform& /*attackerTransform*/)
{
    // A second blow starts the countdown again: still one penalty, later.
    m_DeathTimer = 0.0f;
    m_IsDeath = true;
    UiToolTipUtility::ShowTooltip(this, HitTooltip, HitTooltipSeconds);
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(HitTrigger);
    }
    AIUtility::ShowHitEffect(GetTransform().Position() + Engine::Vec3(0.0f, SparkHeight, 0.0f));
    SoundExtension::PlaySoundWav(GameEntry::Sound(), IsMan ? ManSoundId : WomanSoundId);
    if (Engine::GameObject* walker = Walker())
    {
        if (Engine::PathFollower* walk = walker->GetComponent<Engine::PathFollower>())
        {
            // Removed now, not at the end of the frame: the civilian stops where it was hit.
            walker->RemoveComponent(*walk);
        }
    }
}

void FreeManAnimation::Update()
{
    if (!m_IsDeath)
    {
        return;
    }
    m_DeathTimer += Time().DeltaTime();
    if (m_DeathTimer >= DeathDelayTime)
    {
        // Cleared along with the penalty, so one countdown pays once.
        m_IsDeath = false;
        AIUtility::SendAttackFreeManEvent(this, PenaltySeconds);
        // Also ends a blinking still under way; the walker and its collider stay.
        GetGameObject().SetActive(false);
    }
}

void FreeManAnimation::Death()
{
    Engine::GameObject* walker = Walker();
    Engine::BoxCollider* collider = walker == nullptr ? nullptr : walker->GetComponent<Engine::BoxCollider>();
    if (collider == nullptr)
    {
        return;
    }
    collider->SetEnabled(false);
    // Replaces a blinking already under way; two routines would otherwise share m_Renderers and
    // work against each other.
    StopRoutine(FlickerRoutineName);
    StartRoutine(FlickerRoutineName, FlickerCoroutine(BlinkDelay));
}

void FreeManAnimation::SetRenderers(bool enabled)
{
    for (const Engine::Ref<Engine::Renderer>& renderer : m_Renderers)
    {
        if (Engine::Renderer* live = renderer.Get())
        {
            live->SetEnabled(enabled);
        }
    }
}

Engine::Routine FreeManAnimation::FlickerCoroutine(float delayBeforeStart)
{
    co_await Engine::WaitForSeconds{delayBeforeStart};

    // Gathered after the delay, so the list reflects the renderers as they are when the blinking
    // begins.
    m_RendererScratch.clear();
    GetGameObject().GetComponentsInChildren<Engine::Renderer>(m_RendererScratch);
    m_Renderers.clear();
    for (Engine::Renderer* renderer : m_RendererScratch)
    {
        // Renderers that are off now are left out, or the blinking would switch them on.
        if (renderer->Enabled())
        {
            // Kept as references because the blinking spans many frames and a renderer may be gone
            // before it ends; SetRenderers skips those.
            m_Renderers.emplace_back(renderer);
        }
    }
    m_RendererScratch.clear();
    if (!m_Renderers.empty())
    {
        const Engine::Time& time = Time();
        float t = 0.0f;
        do
        {
            const float frequency = MathUtilities::Coserp(15.0f, 35.0f, t);
            SetRenderers(std::sin(frequency * time.GameTimeF()) > 0.0f);
            // Half the frame time is added, so t reaches 1 after about 2 seconds. With BlinkDelay
            // the body is gone some 4 seconds after Death, which can be earlier than the default 5
            // second countdown.
            t += time.DeltaTime() * 0.5f;
            co_await Engine::NextFrame{};
        } while (t < 1.0f);
        SetRenderers(false);
    }
    // A countdown still running is never lost with the civilian: the penalty's frame switches this
    // object off, which ends the routine here and leaves the (empty) walker standing.
    while (m_IsDeath)
    {
        co_await Engine::NextFrame{};
    }
    // Destroying the walker takes this model, its child, along; without a parent the model itself
    // goes.
    Engine::GameObject* walker = Walker();
    GetApplication().Destroy(walker != nullptr ? *walker : GetGameObject());
}
} // namespace Quorvane
