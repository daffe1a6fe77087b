#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{
class Application;
}

namespace App
{
// The fingerprints a replay is checked against (FNV-1a, 64 bits: quick, and the same everywhere).
class ReplayHashes
{
  public:
    // Every file below the content folder, by path relative to it (sorted) and bytes; empty when
    // the folder can not be read.
    static std::string Content(const std::filesystem::path& contentDir);
    // The state of the run: the clock, the frame count, the random source's next draw, the world
    // position of every active object of every scene (the fighter and the monsters among them), and
    // `status` (the run's health, kills, coins and clock as the progress line shows them).
    static std::uint64_t State(Engine::Application& app, std::string_view status);
};
} // namespace App
