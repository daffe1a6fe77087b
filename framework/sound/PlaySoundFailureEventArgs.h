#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/sound/PlaySoundErrorCode.h"
#include "framework/sound/PlaySoundParams.h"

#include <string>

namespace Framework
{
// Raised (queued) by the SoundManager when a requested sound will not play: no such group, a group
// without agents, a clip that failed to load, every agent busy with more important sounds, or a
// backend that refused the clip.
class PlaySoundFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<PlaySoundFailureEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string SoundAssetName;
    std::string SoundGroupName;
    Framework::PlaySoundParams PlaySoundParams;
    PlaySoundErrorCode ErrorCode = PlaySoundErrorCode::Unknown;
    std::string ErrorMessage;
    Engine::UserData UserData;

    static PlaySoundFailureEventArgs* Create(int serialId, std::string soundAssetName,
                                             std::string soundGroupName,
                                             const Framework::PlaySoundParams& playSoundParams,
                                             PlaySoundErrorCode errorCode, std::string errorMessage,
                                             Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
        e->SerialId = serialId;
        e->SoundAssetName = std::move(soundAssetName);
        e->SoundGroupName = std::move(soundGroupName);
        e->PlaySoundParams = playSoundParams;
        e->ErrorCode = errorCode;
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SerialId = 0;
        SoundAssetName.clear();
        SoundGroupName.clear();
        PlaySoundParams = Framework::PlaySoundParams();
        ErrorCode = PlaySoundErrorCode::Unknown;
        ErrorMessage.clear();
        UserData = Engine::UserData();
    }
};
} // namespace Framework
