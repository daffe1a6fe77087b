#pragma once

#include "engine/core/Object.h"
#include "engine/input/InputCodes.h"
#include "game/entry/Enums.h"
#include "game/forms/UGuiForm.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class DisplaySettings;
class GameObject;
class InputBindings;
class UISlider;
class UIText;
class UIToggle;
} // namespace Engine

namespace Quorvane
{
// The options: music, sound and UI-sound volumes with their mute switches (through the sound
// utilities, so a group changes at once and the value is stored), the graphics quality (the device's
// default marked), window or full screen, the window's size and vsync, the language, and the key and
// pad bindings. Opened from the menu and from the pause (with the opener as user data); closing it
// goes back there at once. It never fades: over the pause the game speed is 0. Opened from the menu,
// its music mute agrees with the menu's music button (music the button stopped reads as muted, and
// unmuting it here plays it again).
//
// Binding: a press on an action's key (or pad) button waits for the next key (or pad button) and
// binds it; a key another action has is refused and that action named; Esc gives up the wait. The
// bindings are stored at each change ("Setting.Binding.<Action>"), and so is the display mode.
//
// Layout paths (from the form's root): "Panel/Sound/{Music,Sound,UISound}/Slider" and ".../Mute",
// "Panel/Graphics/Quality/Btn/Text", "Panel/Graphics/Quality/Default", "Panel/Graphics/Fullscreen",
// "Panel/Graphics/Resolution/Btn/Text", "Panel/Graphics/VSync", "Panel/Bindings/<Action>/Key/Text"
// and ".../Pad/Text" for each action, "Panel/Bindings/Message" and "Panel/Bindings/MessageAction".
class OptionsForm final : public UGuiForm
{
  public:
    // Sound.
    void OnMusicVolumeChanged(float volume) { SetVolume(MusicGroup, volume); }
    void OnSoundVolumeChanged(float volume) { SetVolume(SoundGroup, volume); }
    void OnUISoundVolumeChanged(float volume) { SetVolume(UISoundGroup, volume); }
    void OnMusicMuteChanged(int muted);
    void OnSoundMuteChanged(int muted) { SetMuted(SoundGroup, muted != 0); }
    void OnUISoundMuteChanged(int muted) { SetMuted(UISoundGroup, muted != 0); }
    // Graphics: each press steps to the next level or size.
    void OnQualityBtnClick();
    void OnFullscreenChanged(int on);
    void OnResolutionBtnClick();
    void OnVSyncChanged(int on);
    // Bindings.
    void OnBindKeyBtnClick(std::string_view action);
    void OnBindPadBtnClick(std::string_view action);
    void OnResetBindingsBtnClick();
    void OnCloseBtnClick();

    // The action waiting for its key or pad button; empty when none.
    const std::string& CapturingAction() const { return m_CaptureAction; }
    bool CapturingPad() const { return m_CapturePad; }
    // The Chinese name of an action as the form shows it.
    static std::string_view ActionLabel(std::string_view action);
    static std::string_view QualityLabel(QualityLevelType level);

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    static constexpr std::string_view MusicGroup = "Music";
    static constexpr std::string_view SoundGroup = "Sound";
    static constexpr std::string_view UISoundGroup = "UISound";

    struct SoundRow
    {
        std::string_view Group;
        Engine::Ref<Engine::UISlider> Slider;
        Engine::Ref<Engine::UIToggle> Mute;
    };
    struct BindingRow
    {
        std::string Action;
        Engine::Ref<Engine::UIText> Key;
        Engine::Ref<Engine::UIText> Pad;
    };

    void SetVolume(std::string_view group, float volume);
    void SetMuted(std::string_view group, bool muted);
    void Refresh();
    void RefreshGraphics();
    void RefreshBindings();
    void StartCapture(std::string_view action, bool pad);
    void StopCapture();
    void Capture();
    void ShowMessage(std::string_view text, std::string_view action = {});
    void SetDisplay(bool fullscreen, int width, int height, bool vsync);
    Engine::InputBindings* Bindings() const;
    Engine::DisplaySettings* Display() const;

    std::vector<SoundRow> m_SoundRows;
    std::vector<BindingRow> m_BindingRows;
    Engine::Ref<Engine::UIText> m_QualityText;
    Engine::Ref<Engine::GameObject> m_QualityDefault;
    Engine::Ref<Engine::UIToggle> m_Fullscreen;
    Engine::Ref<Engine::UIText> m_ResolutionText;
    Engine::Ref<Engine::UIToggle> m_VSync;
    Engine::Ref<Engine::UIText> m_Message;
    Engine::Ref<Engine::UIText> m_MessageAction;
    Engine::UserData m_Opener; // the menu or the pause form
    std::string m_CaptureAction;
    bool m_CapturePad = false;
    bool m_CaptureArmed = false;
    bool m_Refreshing = false;
};
} // namespace Quorvane
