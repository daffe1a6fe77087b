#pragma once

#include <string_view>

namespace Framework
{
// Why a sound did not play (PlaySoundFailureEventArgs::ErrorCode).
enum class PlaySoundErrorCode
{
    Unknown,
    SoundGroupNotExist,
    SoundGroupHasNoAgent,
    LoadAssetFailure,
    // Every agent of the group plays something at least as important (see PlaySoundParams).
    IgnoredDueToLowPriority,
    // The audio backend refused the clip (an empty clip, no voice free on the device).
    SetSoundAssetFailure,
};

constexpr std::string_view PlaySoundErrorCodeName(PlaySoundErrorCode code)
{
    switch (code)
    {
    case PlaySoundErrorCode::SoundGroupNotExist:
        return "SoundGroupNotExist";
    case PlaySoundErrorCode::SoundGroupHasNoAgent:
        return "SoundGroupHasNoAgent";
    case PlaySoundErrorCode::LoadAssetFailure:
        return "LoadAssetFailure";
    case PlaySoundErrorCode::IgnoredDueToLowPriority:
        return "IgnoredDueToLowPriority";
    case PlaySoundErrorCode::SetSoundAssetFailure:
        return "SetSoundAssetFailure";
    case PlaySoundErrorCode::Unknown:
        break;
    }
    return "Unknown";
}
} // namespace Framework
