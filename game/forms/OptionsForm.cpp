/*
 * Shows the sound, graphics and key binding options and applies each change as the user makes it.
 * Refresh copies the current values into the widgets with m_Refreshing set, which makes the change
 * handlers ignore what it does. Display, quality and binding changes are stored by their handlers,
 * which then redraw from the live state. Rebinding is a wait that StartCapture begins, OnUpdate
 * drives through Capture, and StopCapture ends; a non-empty m_CaptureAction marks it as running.
 */
#include "game/forms/OptionsForm.h"

#include "engine/app/Application.h"
#include "engine/app/DisplaySettings.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "framework/setting/SettingManager.h"
#include "game/data/OptionSettings.h"
#include "game/data/QualitySettings.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/MenuForm.h"

#include <array>
#include <fmt/format.h>

namespace Quorvane
{
namespace
{
constexpr std::string_view CaptureKeyText = "请按下新的按键（Esc 取消）";
constexpr std::string_view CapturePadText = "请按下手柄按键（Esc 取消）";
constexpr std::string_view CancelledText = "已取消";
constexpr std::string_view BoundText = "已绑定";
constexpr std::string_view TakenText = "该键已被占用：";
constexpr std::string_view ReservedText = "此键不可绑定";
constexpr std::string_view ResetText = "已恢复默认按键";
constexpr std::string_view NoPadText = "无";

struct ActionName
{
    std::string_view Action;
    std::string_view Label;
};
// The size has to grow with the list: too many entries fail to compile, while too few leave empty
// pairs at the end.
constexpr std::array<ActionName, 17> ActionLabels{{
    {"MoveForward", "前进"},
    {"MoveBack", "后退"},
    {"MoveLeft", "左转"},
    {"MoveRight", "右转"},
    {"Jump", "跳跃"},
    {"Attack1", "攻击一"},
    {"Attack2", "攻击二"},
    {"Skill1", "技能一"},
    {"Skill2", "技能二"},
    {"Skill3", "技能三"},
    {"Transform1", "变身一"},
    {"Transform2", "变身二"},
    {"Climb", "上升"},
    {"Descend", "下降"},
    {"Pause", "暂停"},
    {"Store", "商店"},
    {"Options", "设置"},
}};
// Indexed by the numeric value of QualityLevelType, so the order matters. The size is also the
// length of the cycle in OnQualityBtnClick.
constexpr std::array<std::string_view, 6> QualityLabels{"最低", "低", "简单", "良好", "精美", "极致"};

void SetText(const Engine::Ref<Engine::UIText>& text, std::string_view value)
{
    if (Engine::UIText* widget = text.Get())
    {
        widget->SetText(value);
    }
}

// Without quality settings the lookup is made with an empty device model.
QualityLevelType DeviceDefaultQuality()
{
    const QualitySettings* quality = QualitySettings::Of(GameEntry::App());
    return GameEntry::BuiltinData().DeviceModelConfig().GetDefaultQualityLevel(
        quality != nullptr ? quality->DeviceModel() : std::string());
}
} // namespace

// An action missing from the table is shown under its own name. In that case the returned view
// points at the caller's characters, so they must outlive its use.
std::string_view OptionsForm::ActionLabel(std::string_view action)
{
    for (const ActionName& a : ActionLabels)
    {
        if (a.Action == action)
        {
            return a.Label;
        }
    }
    return action;
}

std::string_view OptionsForm::QualityLabel(QualityLevelType level)
{
    const auto i = static_cast<std::size_t>(ToValue(level));
    // A negative level turns into a very large index and fails the same test, which gives an empty
    // label.
    return i < QualityLabels.size() ? QualityLabels[i] : std::string_view{};
}

Engine::InputBindings* OptionsForm::Bindings() const
{
    return Engine::InputBindings::Of(GetApplication());
}

Engine::DisplaySettings* OptionsForm::Display() const
{
    return Engine::DisplaySettings::Of(GetApplication());
}

void OptionsForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    // The rows are rebuilt from nothing, so a second init does not double them.
    m_SoundRows.clear();
    for (std::string_view group : {MusicGroup, SoundGroup, UISoundGroup})
    {
        // The group name is part of the layout path: a group called "Music" looks for
        // "Panel/Sound/Music/Slider" and "Panel/Sound/Music/Mute".
        const std::string row = fmt::format("Panel/Sound/{0}", group);
        m_SoundRows.push_back({group, FindWidget<Engine::UISlider>(row + "/Slider"),
                               FindWidget<Engine::UIToggle>(row + "/Mute")});
    }
    m_QualityText = FindWidget<Engine::UIText>("Panel/Graphics/Quality/Btn/Text");
    m_QualityDefault = FindObject("Panel/Graphics/Quality/Default");
    m_Fullscreen = FindWidget<Engine::UIToggle>("Panel/Graphics/Fullscreen");
    m_ResolutionText = FindWidget<Engine::UIText>("Panel/Graphics/Resolution/Btn/Text");
    m_VSync = FindWidget<Engine::UIToggle>("Panel/Graphics/VSync");
    m_Message = FindWidget<Engine::UIText>("Panel/Bindings/Message");
    m_MessageAction = FindWidget<Engine::UIText>("Panel/Bindings/MessageAction");
    m_BindingRows.clear();
    if (const Engine::InputBindings* bindings = Bindings())
    {
        // One row is made for each action the bindings know at init. "Jump" looks for
        // "Panel/Bindings/Jump/Key/Text" and its "Pad" counterpart; a text the layout lacks is
        // skipped when the row is written.
        for (const Engine::InputAction& a : bindings->Actions())
        {
            const std::string row = "Panel/Bindings/" + a.Name;
            m_BindingRows.push_back({a.Name, FindWidget<Engine::UIText>(row + "/Key/Text"),
                                     FindWidget<Engine::UIText>(row + "/Pad/Text")});
        }
    }
}

void OptionsForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    // Set before Refresh, which asks the opener whether the menu has stopped the music.
    m_Opener = userData;
    // Shown at once: over the pause scaled time stands still, and a fade-in would never end.
    StopAllRoutines();
    if (Engine::CanvasGroup* group = FormCanvasGroup())
    {
        group->Alpha = 1.0f;
    }
    // Any wait is ended before Refresh draws the rows, so that none of them opens showing "...".
    StopCapture();
    ShowMessage({});
    Refresh();
}

void OptionsForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    // Closing in the middle of a wait must also switch the bindings' capturing state off, or it
    // would outlast the form.
    StopCapture();
    m_Opener = Engine::UserData();
    UGuiForm::OnClose(isShutdown, userData);
}

void OptionsForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_CaptureAction.empty())
    {
        Capture();
    }
}

// ---- sound -----------------------------------------------------------------------------------

void OptionsForm::SetVolume(std::string_view group, float volume)
{
    // Values that Refresh writes into the sliders must not travel back as if the user had moved
    // them.
    if (!m_Refreshing)
    {
        SoundExtension::SetVolume(GameEntry::Sound(), group, volume);
    }
}

void OptionsForm::SetMuted(std::string_view group, bool muted)
{
    if (!m_Refreshing)
    {
        SoundExtension::Mute(GameEntry::Sound(), group, muted);
    }
}

void OptionsForm::OnMusicMuteChanged(int muted)
{
    if (m_Refreshing)
    {
        return;
    }
    MenuForm* menu = m_Opener.As<MenuForm>();
    // The opener is a menu only when the form was opened from there; otherwise just the mute
    // changes. If the menu's button stopped the music, clearing the mute alone would leave
    // silence, so the button is pressed first and the group is unmuted after.
    if (muted == 0 && menu != nullptr && !menu->IsPlayMusic())
    {
        menu->OnMusicBtnClick(); // the menu's button stopped the music: unmuting plays it again
    }
    SoundExtension::Mute(GameEntry::Sound(), MusicGroup, muted != 0);
}

void OptionsForm::Refresh()
{
    m_Refreshing = true; // the widgets are set to what is, not asked to change it
    Framework::SoundManager* sound = GameEntry::Sound();
    for (SoundRow& row : m_SoundRows)
    {
        if (Engine::UISlider* slider = row.Slider.Get())
        {
            slider->SetValue(SoundExtension::GetVolume(sound, row.Group), false);
        }
        if (Engine::UIToggle* mute = row.Mute.Get())
        {
            const MenuForm* menu = m_Opener.As<MenuForm>();
            // Music stopped by the menu shows as muted even when the group itself is not, so that
            // unticking the toggle reaches OnMusicMuteChanged and can start it again.
            const bool stopped = row.Group == MusicGroup && menu != nullptr && !menu->IsPlayMusic();
            mute->SetIsOn(stopped || SoundExtension::IsMuted(sound, row.Group), false);
        }
    }
    RefreshGraphics();
    RefreshBindings();
    // Every path must get here: a return added above would leave the change handlers ignoring the
    // user.
    m_Refreshing = false;
}

// ---- graphics --------------------------------------------------------------------------------

void OptionsForm::RefreshGraphics()
{
    if (const QualitySettings* quality = QualitySettings::Of(GetApplication()))
    {
        SetText(m_QualityText, QualityLabel(quality->QualityLevel()));
        if (Engine::GameObject* mark = m_QualityDefault.Get())
        {
            // The mark is visible only while the chosen level equals the one the device would get
            // by default.
            mark->SetActive(quality->QualityLevel() == DeviceDefaultQuality());
        }
    }
    if (const Engine::DisplaySettings* display = Display())
    {
        const Engine::DisplayMode& mode = display->Mode();
        if (Engine::UIToggle* toggle = m_Fullscreen.Get())
        {
            toggle->SetIsOn(mode.Fullscreen, false);
        }
        if (Engine::UIToggle* toggle = m_VSync.Get())
        {
            toggle->SetIsOn(mode.VSync, false);
        }
        SetText(m_ResolutionText, fmt::format("{0} x {1}", mode.Width, mode.Height));
    }
}

void OptionsForm::OnQualityBtnClick()
{
    QualitySettings* quality = QualitySettings::Of(GetApplication());
    if (quality == nullptr)
    {
        return;
    }
    // Goes up one level and wraps at the end: with six labels, level 4 gives 5, and level 5 gives
    // 6 % 6 = 0.
    const int next = (ToValue(quality->QualityLevel()) + 1) % static_cast<int>(QualityLabels.size());
    quality->SetQualityLevel(QualityLevelTypeFromValue(next));
    // Stored as the plain number, so the numeric values of the levels must stay stable between
    // runs.
    GameEntry::Setting().SetInt(Constant::Setting::QualityLevel, next);
    GameEntry::Setting().Save();
    RefreshGraphics();
}

void OptionsForm::SetDisplay(bool fullscreen, int width, int height, bool vsync)
{
    Engine::DisplaySettings* display = Display();
    // All display changes pass through here, so this one test covers the toggles and the
    // resolution button during a refresh.
    if (display == nullptr || m_Refreshing)
    {
        return;
    }
    display->SetMode({width, height, fullscreen, vsync});
    // Saves from the display object after SetMode, not from the arguments, so what is stored is
    // the mode the object holds.
    OptionSettings::SaveDisplay(*display, GameEntry::Setting());
    if (!display->HasTarget())
    {
        Engine::Log::Info("Display mode {0} x {1}{2}{3} stored; there is no window to apply it to.",
                          display->Mode().Width, display->Mode().Height,
                          display->Mode().Fullscreen ? ", full screen" : "",
                          display->Mode().VSync ? ", vsync" : "");
    }
    // Drawn again from the display's mode, so the widgets show what was taken over.
    RefreshGraphics();
}

void OptionsForm::OnFullscreenChanged(int on)
{
    if (const Engine::DisplaySettings* display = Display())
    {
        const Engine::DisplayMode& mode = display->Mode();
        // A mode is set as a whole; the three values that do not change are passed on from the
        // current one.
        SetDisplay(on != 0, mode.Width, mode.Height, mode.VSync);
    }
}

void OptionsForm::OnVSyncChanged(int on)
{
    if (const Engine::DisplaySettings* display = Display())
    {
        const Engine::DisplayMode& mode = display->Mode();
        SetDisplay(mode.Fullscreen, mode.Width, mode.Height, on != 0);
    }
}

void OptionsForm::OnResolutionBtnClick()
{
    const Engine::DisplaySettings* display = Display();
    if (display == nullptr)
    {
        return;
    }
    const Engine::DisplayMode mode = display->Mode();
    // The next listed size wider than the current one, else the first.
    Engine::DisplaySettings::Size next = Engine::DisplaySettings::Sizes.front();
    // Takes the first wider entry, so the steps follow the list only if it ascends by width. With
    // widths 1280, 1600 and 1920, a current 1600 gives 1920, and 1920 finds nothing wider and
    // returns to 1280. Heights play no part.
    for (const Engine::DisplaySettings::Size& size : Engine::DisplaySettings::Sizes)
    {
        if (size.Width > mode.Width)
        {
            next = size;
            break;
        }
    }
    SetDisplay(mode.Fullscreen, next.Width, next.Height, mode.VSync);
}

// ---- bindings --------------------------------------------------------------------------------

void OptionsForm::RefreshBindings()
{
    const Engine::InputBindings* bindings = Bindings();
    if (bindings == nullptr)
    {
        return;
    }
    for (BindingRow& row : m_BindingRows)
    {
        const Engine::InputAction* a = bindings->Find(row.Action);
        if (a == nullptr)
        {
            continue;
        }
        // At most one cell waits: the row must match the captured action and the flag picks key or
        // pad. With no wait running, the action is empty and the rows show their bindings.
        const bool waitingKey = row.Action == m_CaptureAction && !m_CapturePad;
        const bool waitingPad = row.Action == m_CaptureAction && m_CapturePad;
        SetText(row.Key, waitingKey ? std::string_view("...") : Engine::KeyName(a->Key));
        // A pad binding is optional, unlike the key, so its absence has a text of its own.
        SetText(row.Pad, waitingPad ? std::string_view("...")
                         : a->Pad   ? Engine::GamepadButtonLabel(*a->Pad)
                                    : NoPadText);
    }
}

void OptionsForm::ShowMessage(std::string_view text, std::string_view action)
{
    SetText(m_Message, text);
    // Written even without an action, so the label of an earlier message does not stay beside a
    // new text.
    SetText(m_MessageAction, action.empty() ? std::string_view{} : ActionLabel(action));
}

void OptionsForm::StartCapture(std::string_view action, bool pad)
{
    Engine::InputBindings* bindings = Bindings();
    // An unknown action is refused before anything changes, so a wait already running goes on. A
    // known one simply replaces it.
    if (bindings == nullptr || bindings->Find(action) == nullptr)
    {
        Engine::Log::Warning("The options form has no key binding '{0}'.", action);
        return;
    }
    m_CaptureAction = action;
    m_CapturePad = pad;
    // The press that started the wait may be a key itself (Enter on a focused button): the wait
    // reads from the next frame on.
    m_CaptureArmed = false;
    bindings->SetCapturing(true);
    ShowMessage(pad ? CapturePadText : CaptureKeyText);
    RefreshBindings();
}

// May be called with no wait running, as OnOpen does. It does not redraw the rows, so a caller
// that has a "..." on show must call RefreshBindings afterwards.
void OptionsForm::StopCapture()
{
    m_CaptureAction.clear();
    m_CaptureArmed = false;
    if (Engine::InputBindings* bindings = Bindings())
    {
        bindings->SetCapturing(false);
    }
}

// Runs once per update during a wait. The first call only arms it; later ones look for a press,
// and the wait goes on until there is one or it is cancelled.
void OptionsForm::Capture()
{
    if (!m_CaptureArmed)
    {
        m_CaptureArmed = true;
        return;
    }
    const Engine::InputSystem* input = GetApplication().GetSubsystem<Engine::InputSystem>();
    Engine::InputBindings* bindings = Bindings();
    if (input == nullptr || bindings == nullptr)
    {
        StopCapture();
        return;
    }
    // Tested before the scan, so Escape cancels and never reaches BindKey. It is read from the
    // keyboard while waiting for a pad button too.
    if (input->GetKeyDown(Engine::Key::Escape))
    {
        StopCapture();
        ShowMessage(CancelledText);
        RefreshBindings();
        return;
    }
    std::optional<Engine::InputBindings::Outcome> outcome;
    if (m_CapturePad)
    {
        // Ends at the first press that gives an outcome; of two buttons pressed in the same frame,
        // the lower number wins. The key scan below works alike.
        for (std::size_t b = 0; b < Engine::GamepadButtonCount && !outcome; ++b)
        {
            const auto button = static_cast<Engine::GamepadButton>(b);
            if (input->GetButtonDown(button))
            {
                outcome = bindings->BindPad(m_CaptureAction, button);
            }
        }
    }
    else
    {
        for (std::size_t k = 0; k < Engine::KeyCount && !outcome; ++k)
        {
            const auto key = static_cast<Engine::Key>(k);
            if (input->GetKeyDown(key))
            {
                outcome = bindings->BindKey(m_CaptureAction, key);
            }
        }
    }
    if (!outcome)
    {
        return;
    }
    // Copied because StopCapture clears m_CaptureAction, and the message for a new binding still
    // needs the name.
    const std::string action = m_CaptureAction;
    StopCapture();
    // Whatever the result, the wait is over by now: after a conflict or a reserved key the user
    // has to start again. Only a new binding is saved.
    switch (outcome->Result)
    {
    case Engine::InputBindings::BindResult::Bound:
        OptionSettings::SaveBindings(*bindings, GameEntry::Setting());
        ShowMessage(BoundText, action);
        break;
    case Engine::InputBindings::BindResult::Conflict:
        // Names the action that already holds the key, not the one being bound.
        ShowMessage(TakenText, outcome->Other);
        break;
    default:
        ShowMessage(ReservedText);
        break;
    }
    RefreshBindings();
}

void OptionsForm::OnBindKeyBtnClick(std::string_view action)
{
    StartCapture(action, false);
}

void OptionsForm::OnBindPadBtnClick(std::string_view action)
{
    StartCapture(action, true);
}

void OptionsForm::OnResetBindingsBtnClick()
{
    Engine::InputBindings* bindings = Bindings();
    if (bindings == nullptr)
    {
        return;
    }
    // A running wait is ended first, so the next key press does not change the defaults just
    // restored.
    StopCapture();
    bindings->ResetToDefaults();
    OptionSettings::SaveBindings(*bindings, GameEntry::Setting());
    ShowMessage(ResetText);
    RefreshBindings();
}

void OptionsForm::OnCloseBtnClick()
{
    Close(true);
}
} // namespace Quorvane
