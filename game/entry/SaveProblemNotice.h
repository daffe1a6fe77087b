#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/setting/SettingManager.h"

#include <string>
#include <string_view>

namespace Framework
{
class OpenUIFormSuccessEventArgs;
}

namespace Quorvane
{
// Tells the player, once, that progress can not be saved and where (and, once, that it is saved
// again): the settings store reports the change of its save state, and this shows it in the small
// prompt form over the menu or the HUD, wherever the player is. Not the HUD's tooltip banner: the
// next kill's message would replace it within a second. While loading, at the launch, or while
// another prompt is up, it waits. A behaviour on the framework's root object for the whole
// process; Listen takes the store's one listener.
class SaveProblemNotice final : public Engine::Behaviour
{
  public:
    static constexpr std::string_view SureText = "知道了";
    static constexpr std::string_view RecoveredText = "进度已重新保存。";
    static std::string FailureText(const Framework::SettingManager::SaveProblem& problem);

    void Listen(Framework::SettingManager& settings);
    // The message still to be shown; empty when there is none.
    const std::string& Pending() const { return m_Pending; }

    void Update() override;

  private:
    void OnSaveState(bool failing, const Framework::SettingManager::SaveProblem& problem);
    void OnOpenUiFormSuccess(Engine::Object* sender, const Framework::OpenUIFormSuccessEventArgs& e);
    void StopWaitingForPrompt();

    std::string m_Pending;
    bool m_FailureShown = false;
    bool m_PromptOpening = false;
    // Only while a prompt of ours is opening.
    Framework::EventSubscriptions m_PromptSubscriptions;
};
} // namespace Quorvane
