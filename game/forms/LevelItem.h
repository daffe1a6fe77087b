#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine
{
class GameObject;
}

namespace Quorvane
{
// One level button of the level select: which level it starts ("level" in the layout), its lock
// overlay (the child "LockBg") and, for levels after the first, its video badge (the child
// "Level/icon_v"). Owned by the button's object; the level select finds it under "LevelItemsBg".
class LevelItem final : public Engine::Component
{
  public:
    static constexpr int FirstLevel = 9001;

    int Level() const { return m_Level; }
    // The lock overlay; null when the layout has none.
    Engine::GameObject* LockGo();

    // No lock is drawn on the Oppo channel nor on the first level; elsewhere a level that is not open
    // shows its lock. The
    // video badge of a later level shows exactly on the Oppo channel of a free-app build.
    void SetLockState(bool isOpen);

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    // Looks the child up once; a missing one is a layout fault, logged once.
    Engine::GameObject* FindChild(const char* path, Engine::Ref<Engine::GameObject>& cache, bool& looked);

    int m_Level = 0;
    Engine::Ref<Engine::GameObject> m_LockGo;
    Engine::Ref<Engine::GameObject> m_VideoIcon;
    bool m_LookedForLock = false;
    bool m_LookedForVideoIcon = false;
};
} // namespace Quorvane
