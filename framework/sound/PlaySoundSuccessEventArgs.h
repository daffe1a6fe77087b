#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/sound/PlaySoundParams.h"

#include <string>
#include <string_view>

namespace Framework
{
// Raised (queued) by the SoundManager when a requested sound has started on an agent of its group.
// Duration is the unscaled time its clip took to load.
class PlaySoundSuccessEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<PlaySoundSuccessEventArgs>();
    int Id() const override { return EventId; }

    int SerialId = 0;
    std::string SoundAssetName;
    std::string SoundGroupName;
    Framework::PlaySoundParams PlaySoundParams;
    float Duration = 0.0f;
    Engine::UserData UserData;

    // The names are copied into the pooled object's own strings, whose buffers Clear keeps: a
    // sound played again raises its event without allocating.
    static PlaySoundSuccessEventArgs* Create(int serialId, std::string_view soundAssetName,
                                             std::string_view soundGroupName,
                                             const Framework::PlaySoundParams& playSoundParams,
                                             float duration, Engine::UserData userData)
    {
        auto* e = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
        e->SerialId = serialId;
        e->SoundAssetName.assign(soundAssetName);
        e->SoundGroupName.assign(soundGroupName);
        e->PlaySoundParams = playSoundParams;
        e->Duration = duration;
        e->UserData = std::move(userData);
        return e;
    }

    void Clear() override
    {
        SerialId = 0;
        SoundAssetName.clear();
        SoundGroupName.clear();
        PlaySoundParams = Framework::PlaySoundParams();
        Duration = 0.0f;
        // Replaced by an empty value so that the cleared event no longer holds the caller's data.
        UserData = Engine::UserData();
    }
};
} // namespace Framework
