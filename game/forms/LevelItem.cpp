/*
 * Draws the lock overlay and the video badge of one level button from the open flag it is given,
 * the button's level and the current channel. The child objects are looked up when first needed
 * and cached, so the level must be deserialized before the first refresh.
 */
#include "game/forms/LevelItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameEntry.h"
#include "game/hostservices/AdComponent.h"

namespace Quorvane
{
void LevelItem::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Engine::Component::Deserialize(fields, context);
    Engine::Json::Read(fields, "level", m_Level, context);
}

Engine::GameObject* LevelItem::FindChild(const char* path, Engine::Ref<Engine::GameObject>& cache,
                                         bool& looked)
{
    if (!looked)
    {
        // Set before the search, so a missing child is neither searched for nor logged again on
        // later refreshes.
        looked = true;
        cache = GetGameObject().Find(path);
        if (!cache)
        {
            Engine::Log::Error("Level button '{0}' (level {1}) has no child '{2}'.", GetGameObject().Name(),
                               m_Level, path);
        }
    }
    return cache.Get();
}

Engine::GameObject* LevelItem::LockGo()
{
    return FindChild("LockBg", m_LockGo, m_LookedForLock);
}

void LevelItem::SetLockState(bool isOpen)
{
    // The first level is not asked for a badge, so its layout may leave the child out without an
    // error being logged.
    Engine::GameObject* videoIcon =
        m_Level > FirstLevel ? FindChild("Level/icon_v", m_VideoIcon, m_LookedForVideoIcon) : nullptr;
    const bool oppo = GameEntry::Platform().CurrentPlatformType() == PlatformType::Oppo;
    if (Engine::GameObject* lock = LockGo())
    {
        // The first level is always playable, flag or not.
        lock->SetActive(!oppo && !isOpen && m_Level > FirstLevel);
    }
    if (videoIcon != nullptr)
    {
        videoIcon->SetActive(oppo && GameEntry::Ad().IsFreeApp());
    }
}
} // namespace Quorvane
