#pragma once

namespace Framework
{
// How one sound plays; copied into the request and into its events. Priority numbers follow the
// content's audio convention: 0 is the most important sound, 256 the least (a footstep at 160 gives
// way to a low-time warning at 16).
struct PlaySoundParams
{
    // Seconds into the clip to start at. Carried for callers and events: the engine's audio backend
    // starts every clip at its beginning.
    float Time = 0.0f;
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;
    float VolumeInSoundGroup = 1.0f; // 0..1, times the group's volume
    float FadeInSeconds = 0.0f;
    float Pitch = 1.0f;
    // -1 left .. 1 right. Carried for callers and events: the engine's audio backend has no stereo pan.
    float PanStereo = 0.0f;
    float SpatialBlend = 0.0f; // 0 flat, 1 fully positional
    float MaxDistance = 100.0f;
};
} // namespace Framework
