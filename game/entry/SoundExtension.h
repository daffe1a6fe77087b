#pragma once

#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace Framework
{
class EntityLogic;
class SoundManager;
} // namespace Framework

namespace Quorvane
{

// How game code plays music, sound effects, prompt voices and UI sounds by data-table row id, and
// mutes or sets the volume of a sound group. The sound manager passed first is always
// GameEntry::Sound(); null (a game without sound) plays nothing and has no groups. Mute and volume
// changes are stored in the settings store and saved at once. Main thread only.
//
// At most one music plays: PlayMusic stops the current one first (a 1 s fade-out while the new one
// fades in over 1 s). The serial id of the music is kept for the whole process; once the sound
// manager stopped everything (a scene change), StopMusic asks it to stop an id it no longer has,
// which does nothing.
class SoundExtension
{
  public:
    static constexpr float FadeVolumeDuration = 1.0f;

    // Music row; "Assets/GameMain/Music/{0}.mp3" in group "Music", looping, fading in over 1 s.
    // No row: warning "Can not load music '{0}' from data table.", no id.
    static std::optional<int> PlayMusic(Framework::SoundManager* soundComponent, int musicId,
                                        Engine::UserData userData = {});
    static void StopMusic(Framework::SoundManager* soundComponent);

    // Sound row, played with the row's priority, loop, volume and spatial blend, following
    // bindingEntity while it lives. No row: warning "Can not load sound '{0}' from data table.".
    static std::optional<int> PlaySoundWav(Framework::SoundManager* soundComponent, int soundId,
                                           Framework::EntityLogic* bindingEntity = nullptr,
                                           Engine::UserData userData = {});
    static std::optional<int> PlaySoundMp3(Framework::SoundManager* soundComponent, int soundId,
                                           Framework::EntityLogic* bindingEntity = nullptr,
                                           Engine::UserData userData = {});
    // The same, in group "TooltipSound".
    static std::optional<int> PlayTooltipSoundWav(Framework::SoundManager* soundComponent, int soundId,
                                                  Framework::EntityLogic* bindingEntity = nullptr,
                                                  Engine::UserData userData = {});
    static std::optional<int> PlayTooltipSoundMp3(Framework::SoundManager* soundComponent, int soundId,
                                                  Framework::EntityLogic* bindingEntity = nullptr,
                                                  Engine::UserData userData = {});
    // UI-sound row; "Assets/GameMain/UI/UISounds/{0}.wav" in group "UISound", once, flat.
    // No row: warning "Can not load UI sound '{0}' from data table.".
    static std::optional<int> PlayUISound(Framework::SoundManager* soundComponent, int uiSoundId,
                                          Engine::UserData userData = {});

    // An empty name warns "Sound group is invalid.", an unknown group "Sound group '{0}' is invalid.";
    // then IsMuted answers true and GetVolume 0, and Mute and SetVolume store nothing.
    static bool IsMuted(Framework::SoundManager* soundComponent, std::string_view soundGroupName);
    // Also writes "Setting.{group}Muted" and saves the settings.
    static void Mute(Framework::SoundManager* soundComponent, std::string_view soundGroupName, bool mute);
    static float GetVolume(Framework::SoundManager* soundComponent, std::string_view soundGroupName);
    // Also writes "Setting.{group}Volume" and saves the settings.
    static void SetVolume(Framework::SoundManager* soundComponent, std::string_view soundGroupName,
                          float volume);

    // The serial id of the music last played, if any.
    static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

  private:
    static std::optional<int> PlaySoundRow(Framework::SoundManager* soundComponent, int soundId, bool mp3,
                                           std::string_view soundGroupName,
                                           Framework::EntityLogic* bindingEntity, Engine::UserData userData);

    static inline std::optional<int> s_MusicSerialId;
    // The asset path of the last sound played; kept so that its buffer is reused.
    static inline std::string s_SoundAssetPath;
};
} // namespace Quorvane
