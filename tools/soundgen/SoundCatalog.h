#pragma once

#include "tools/soundgen/MusicTrack.h"
#include "tools/soundgen/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace Tools::SoundGen
{
enum class SoundKind
{
    Effect,  // Sounds/{name}.wav and Sounds/{name}.mp3, mono 22050 Hz
    UiSound, // UI/UISounds/{name}.wav, mono 22050 Hz
    Music    // Music/{name}.mp3, stereo 44100 Hz loop
};

// One generated asset: the data-table row that plays it, its asset name and how to make it.
struct SoundEntry
{
    int RowId = 0;
    SoundKind Kind = SoundKind::Effect;
    std::string AssetName;
    std::string Description;
    double Seconds = 0.0;                     // length of the clip or loop
    std::function<Signal()> MakeMono;         // effects and UI sounds
    std::function<StereoSignal()> MakeStereo; // music
};

// Every sound the game plays, in row order. SOUNDS.md mirrors this list.
struct SoundCatalog
{
    static std::vector<SoundEntry> All();
    // The manifest (SOUNDS.md) for the data-table author: row id, asset name, files, length.
    static std::string Manifest(const std::vector<SoundEntry>& entries);

    static constexpr int EffectKbps =
        80; // lower rates overshoot on noisy hits (and below 56 lame drops its Info frame)
    static constexpr int MusicKbps = 96;
};
} // namespace Tools::SoundGen
