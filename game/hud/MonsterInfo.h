#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace Engine
{
class UIImage;
class UIText;
} // namespace Engine

// The game form's monster panel: the name, health bar, health numbers and portrait of the monster
// just hit, shown for ShowTime seconds of game time after the last report. Owned by the panel
// object; its parts are children named in the layout (or set by code before the first Show).
// Deliberately outside the game's namespace, like the layout code that names it.
class MonsterInfo final : public Engine::Behaviour
{
  public:
    static constexpr float DefaultShowTime = 1.0f;

    Engine::Ref<Engine::UIText> MonsterNameText;
    Engine::Ref<Engine::UIText> HpContentText;
    Engine::Ref<Engine::UIImage> MonsterHpBar;
    Engine::Ref<Engine::UIImage> Head;
    float ShowTime = DefaultShowTime;

    // Fills the panel, activates its object and restarts the countdown.
    void Show(std::string_view monsterName, float hpPercent, std::string_view hpString,
              Engine::SpritePtr headSprite);
    // Deactivates the panel's object.
    void Hide();

    float Timer() const { return m_Timer; }
    bool IsShow() const { return m_IsShow; }

    void Awake() override;
    void Update() override;
    // Fields: "showTime"; "monsterNameText", "hpContentText", "monsterHpBar", "head" as child paths.
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    // The panel may be shown before it was ever active, so the parts are found on first need too.
    void ResolveParts();

    std::string m_MonsterNameTextPath;
    std::string m_HpContentTextPath;
    std::string m_MonsterHpBarPath;
    std::string m_HeadPath;
    bool m_Resolved = false;
    float m_Timer = 0.0f;
    bool m_IsShow = false;
};
