#pragma once

#include "engine/core/Log.h"
#include "framework/resource/ITextLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Shared by the fuzz targets: each feeds one parser of outside input through its public API.
namespace Fuzz
{
inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Every parser logs what it refuses; the lines are still formatted, only not printed.
inline void Quiet()
{
    Engine::Log::SetConsoleEnabled(false);
}

// The services want a loader; the targets hand them text directly.
class NoTextLoader final : public Framework::ITextLoader
{
  public:
    void LoadText(const std::string&, std::function<void(std::string_view)>,
                  std::function<void(std::string_view)> onFailure) override
    {
        onFailure("no files while fuzzing");
    }
};
} // namespace Fuzz
