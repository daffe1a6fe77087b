/*
 * Plays music, world sounds and interface sounds by their table ids, and changes sound groups
 * along with their stored settings. Each play call looks up the row, fills the parameters, builds
 * the asset path and hands them to the sound manager, then turns the serial id into an optional.
 * Music alone keeps state: s_MusicSerialId remembers the current track, so starting another stops
 * it first. The group functions share CheckedGroup, and the two setters apply a value to the live
 * group before writing it to the settings store and saving.
 */
#include "game/entry/SoundExtension.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityLogic.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"
#include "game/data/DRUISound.h"
#include "game/data/DataTableUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

namespace Quorvane
{
namespace
{
constexpr int MusicPriority = 64;

// The named group, after the two checks every group operation makes; null when either fails.
Framework::SoundGroup* CheckedGroup(Framework::SoundManager* soundComponent, std::string_view soundGroupName)
{
    // An empty name gets its own warning. A null manager takes the second path and is reported
    // just like an unknown group.
    if (soundGroupName.empty())
    {
        Engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    Framework::SoundGroup* group =
        soundComponent == nullptr ? nullptr : soundComponent->GetSoundGroup(soundGroupName);
    if (group == nullptr)
    {
        Engine::Log::Warning("Sound group '{0}' is invalid.", soundGroupName);
    }
    return group;
}

// Serial ids above zero count as started; zero or less becomes an empty result, so callers need
// not know the manager's convention.
std::optional<int> Played(int serialId)
{
    return serialId > 0 ? std::optional<int>(serialId) : std::nullopt;
}
} // namespace

// Returns the serial id of the new track, or nothing when the row or the manager is missing or the
// manager did not start it. In each of these cases the previous music has already been stopped.
std::optional<int> SoundExtension::PlayMusic(Framework::SoundManager* soundComponent, int musicId,
                                             Engine::UserData userData)
{
    // Has to run before the id is overwritten below: music loops, and once its id is lost
    // StopMusic could no longer reach the old track. The same duration serves as fade-out here and
    // as fade-in for the new track.
    StopMusic(soundComponent);
    const DRMusic* row = DataTableUtility::GetData<DRMusic>(GameEntry::DataTable(), musicId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    if (soundComponent == nullptr)
    {
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = MusicPriority;
    params.Loop = true;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = FadeVolumeDuration;
    params.SpatialBlend = 0.0f;
    // A failed start stores an empty value, so a later StopMusic does nothing instead of stopping
    // a wrong id.
    s_MusicSerialId = Played(
        soundComponent->PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), "Music", MusicPriority,
                                  params, Engine::Ref<Engine::GameObject>(), std::move(userData)));
    return s_MusicSerialId;
}

// Can be called repeatedly: without a remembered track it returns at once. The id is forgotten
// even when the manager is null, so a stale one is never carried into a later call.
void SoundExtension::StopMusic(Framework::SoundManager* soundComponent)
{
    if (!s_MusicSerialId)
    {
        return;
    }
    if (soundComponent != nullptr)
    {
        soundComponent->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    }
    s_MusicSerialId.reset();
}

// Common path of the four sound calls below, which differ only in the file type and the group.
// Priority, loop, volume and spatial blend come from the row, so a table edit changes them without
// touching code.
std::optional<int> SoundExtension::PlaySoundRow(Framework::SoundManager* soundComponent, int soundId,
                                                bool mp3, std::string_view soundGroupName,
                                                Framework::EntityLogic* bindingEntity,
                                                Engine::UserData userData)
{
    const DRSound* row = DataTableUtility::GetData<DRSound>(GameEntry::DataTable(), soundId);
    // Checked before the manager, so a wrong id is warned about even when there is no manager; a
    // missing manager itself gives an empty result without a warning.
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    if (soundComponent == nullptr)
    {
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = row->Loop();
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = row->SpatialBlend();
    Engine::Ref<Engine::GameObject> binding;
    // Only an available entity is bound. With a null or unavailable one the binding stays empty
    // and the sound is still played.
    if (bindingEntity != nullptr && bindingEntity->Available())
    {
        binding = &bindingEntity->GetEntity().Root();
    }
    // The path goes into one string shared by all calls, and the next call overwrites it, so
    // nothing should keep a view of it.
    AssetUtility::WriteSoundAsset(s_SoundAssetPath, row->AssetName(), mp3);
    return Played(soundComponent->PlaySound(s_SoundAssetPath, soundGroupName, row->Priority(), params,
                                            binding, std::move(userData)));
}

std::optional<int> SoundExtension::PlaySoundWav(Framework::SoundManager* soundComponent, int soundId,
                                                Framework::EntityLogic* bindingEntity,
                                                Engine::UserData userData)
{
    return PlaySoundRow(soundComponent, soundId, false, "Sound", bindingEntity, std::move(userData));
}

std::optional<int> SoundExtension::PlaySoundMp3(Framework::SoundManager* soundComponent, int soundId,
                                                Framework::EntityLogic* bindingEntity,
                                                Engine::UserData userData)
{
    return PlaySoundRow(soundComponent, soundId, true, "Sound", bindingEntity, std::move(userData));
}

// Uses its own group, so tooltip sounds can be muted or set in volume apart from those in "Sound".
std::optional<int> SoundExtension::PlayTooltipSoundWav(Framework::SoundManager* soundComponent, int soundId,
                                                       Framework::EntityLogic* bindingEntity,
                                                       Engine::UserData userData)
{
    return PlaySoundRow(soundComponent, soundId, false, "TooltipSound", bindingEntity, std::move(userData));
}

std::optional<int> SoundExtension::PlayTooltipSoundMp3(Framework::SoundManager* soundComponent, int soundId,
                                                       Framework::EntityLogic* bindingEntity,
                                                       Engine::UserData userData)
{
    return PlaySoundRow(soundComponent, soundId, true, "TooltipSound", bindingEntity, std::move(userData));
}

// Differs from PlaySoundRow in that it never loops, is bound to no object and has a fixed spatial
// blend of 0; only priority and volume are read from the row.
std::optional<int> SoundExtension::PlayUISound(Framework::SoundManager* soundComponent, int uiSoundId,
                                               Engine::UserData userData)
{
    const DRUISound* row = DataTableUtility::GetData<DRUISound>(GameEntry::DataTable(), uiSoundId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
        return std::nullopt;
    }
    if (soundComponent == nullptr)
    {
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = false;
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = 0.0f;
    return Played(soundComponent->PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), "UISound",
                                            row->Priority(), params, Engine::Ref<Engine::GameObject>(),
                                            std::move(userData)));
}

// A group that can not be found counts as muted, in line with GetVolume, which gives 0 for it.
// Both also log the warning of CheckedGroup, even though they only ask.
bool SoundExtension::IsMuted(Framework::SoundManager* soundComponent, std::string_view soundGroupName)
{
    const Framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    return group == nullptr || group->Mute();
}

// An unknown group returns before the settings are touched, so no key is stored for a group that
// does not exist. The key is built from the group name, which keeps the groups' values separate.
void SoundExtension::Mute(Framework::SoundManager* soundComponent, std::string_view soundGroupName, bool mute)
{
    Framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    if (group == nullptr)
    {
        return;
    }
    group->SetMute(mute);
    Framework::SettingManager& settings = GameEntry::Setting();
    settings.SetBool(Constant::Setting::SoundGroupMutedKey(soundGroupName), mute);
    // Saved with each change rather than left for later, so a caller that sets values in quick
    // succession asks for a save every time.
    settings.Save();
}

float SoundExtension::GetVolume(Framework::SoundManager* soundComponent, std::string_view soundGroupName)
{
    const Framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    return group == nullptr ? 0.0f : group->Volume();
}

// Works like Mute with the volume key. The value stored is the argument as given, not one read
// back from the group.
void SoundExtension::SetVolume(Framework::SoundManager* soundComponent, std::string_view soundGroupName,
                               float volume)
{
    Framework::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    if (group == nullptr)
    {
        return;
    }
    group->SetVolume(volume);
    Framework::SettingManager& settings = GameEntry::Setting();
    settings.SetFloat(Constant::Setting::SoundGroupVolumeKey(soundGroupName), volume);
    settings.Save();
}
} // namespace Quorvane
