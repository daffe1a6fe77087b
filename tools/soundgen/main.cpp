// quorvane-soundgen: synthesises the game's sound effects, UI sounds and music loops.
//   quorvane-soundgen [--out DIR] [--only NAME] [--list] [--manifest]
// Writes under DIR/Assets/GameMain/ (default: the repository's content folder) and nothing else.
#include "tools/soundgen/SoundCatalog.h"
#include "tools/soundgen/SoundWriter.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tools::SoundGen;

namespace
{
// Makes one catalogue entry and returns true only if its writes and encodes succeed. Effects leave
// a WAV and an MP3 side by side, UI sounds only a WAV, and music only an MP3.
bool Write(const SoundEntry& entry, const fs::path& root, const fs::path& scratch)
{
    const fs::path game = root / "Assets" / "GameMain";
    switch (entry.Kind)
    {
    case SoundKind::Effect:
    {
        const Signal s = entry.MakeMono();
        const fs::path wav = game / "Sounds" / (entry.AssetName + ".wav");
        const fs::path mp3 = game / "Sounds" / (entry.AssetName + ".mp3");
        // The MP3 is encoded from the WAV just written, so the order matters; && skips the encoder
        // when the WAV fails.
        return SoundWriter::WriteWav(wav, {&s}) && SoundWriter::EncodeMp3(wav, mp3, SoundCatalog::EffectKbps);
    }
    case SoundKind::UiSound:
    {
        const Signal s = entry.MakeMono();
        return SoundWriter::WriteWav(game / "UI" / "UISounds" / (entry.AssetName + ".wav"), {&s});
    }
    case SoundKind::Music:
    {
        const StereoSignal s = entry.MakeStereo();
        const fs::path wav = scratch / (entry.AssetName + ".wav");
        const bool ok =
            SoundWriter::WriteWav(wav, {&s.Left, &s.Right}) &&
            SoundWriter::EncodeMp3(wav, game / "Music" / (entry.AssetName + ".mp3"), SoundCatalog::MusicKbps);
        // Runs whether or not the encode worked, so one loop's WAV is gone before the next is
        // made. A file that was never created is not an error here.
        fs::remove(wav);
        return ok;
    }
    }
    // Reached only by a Kind outside the three cases, which main then counts as a failure.
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Synthesises Quorvane's sound effects, UI sounds and music."};
    std::string out = QUORVANE_CONTENT_DIR;
    std::string only;
    bool list = false;
    bool manifest = false;
    app.add_option("--out", out, "content root to write into (files go under Assets/GameMain/)");
    app.add_option("--only", only, "make just the asset of this name");
    app.add_flag("--list", list, "print row id, kind and asset name of every sound, make nothing");
    app.add_flag("--manifest", manifest, "print the manifest (tools/soundgen/SOUNDS.md), make nothing");
    // The macro returns from main by itself on --help or a bad argument, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    const auto catalog = SoundCatalog::All();
    // Both print-only modes return before a folder is created. If both flags are given, --list
    // wins.
    if (list)
    {
        for (const SoundEntry& e : catalog)
        {
            const char* kind = e.Kind == SoundKind::Effect    ? "sound"
                               : e.Kind == SoundKind::UiSound ? "uisound"
                                                              : "music";
            std::cout << kind << '\t' << e.RowId << '\t' << e.AssetName << '\t' << e.Description << '\n';
        }
        return 0;
    }

    if (manifest)
    {
        std::cout << SoundCatalog::Manifest(catalog);
        return 0;
    }

    const fs::path root = out;
    std::error_code error;
    for (const char* folder : {"Sounds", "UI/UISounds", "Music"})
    {
        // This overload reports through `error` instead of throwing, and an existing folder is not
        // an error.
        fs::create_directories(root / "Assets" / "GameMain" / folder, error);
    }
    // The process id keeps the scratch folders of two simultaneous runs apart, so neither deletes
    // the other's files.
    const fs::path scratch = fs::temp_directory_path() / ("quorvane-soundgen-" + std::to_string(getpid()));
    fs::create_directories(scratch, error);

    int made = 0;
    int failed = 0;
    for (const SoundEntry& e : catalog)
    {
        // The match is exact and case-sensitive.
        if (!only.empty() && e.AssetName != only)
        {
            continue;
        }
        if (Write(e, root, scratch))
        {
            ++made;
        }
        else
        {
            ++failed;
        }
    }
    // Done before the returns below, so the scratch folder is also cleared when the name was
    // unknown or a sound failed.
    fs::remove_all(scratch, error);
    // No attempt at all means the name matched nothing. That exits with 2, while 1 means a sound
    // was tried and failed.
    if (!only.empty() && made + failed == 0)
    {
        std::cerr << "soundgen: no sound named '" << only << "' (see --list)\n";
        return 2;
    }
    std::cout << "soundgen: made " << made << " sounds under " << (root / "Assets" / "GameMain").string()
              << "\n";
    return failed == 0 ? 0 : 1;
}
