/*
 * Makes two fingerprints with one small hasher: Content covers the files below a folder and gives
 * hex text, State covers the running game and gives a number. The hash depends on the order of the
 * bytes, so both feed their data in an order that must stay the same between recording and replay.
 */
#include "app/ReplayHashes.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <vector>

namespace App
{
namespace
{
class Fnv
{
  public:
    void Add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            // Xor first, then multiply: the other order is FNV-1 and gives different values. The
            // product wraps at 64 bits, as the algorithm wants.
            m_Hash = (m_Hash ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    // Hashes the bytes as they lie in memory, so T should have no padding, and 0.0 differs from
    // -0.0.
    template <typename T> void AddValue(const T& value) { Add(&value, sizeof(value)); }
    std::uint64_t Value() const { return m_Hash; }

  private:
    std::uint64_t m_Hash = 0xcbf29ce484222325ull;
};
} // namespace

std::string ReplayHashes::Content(const std::filesystem::path& contentDir)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (it->is_regular_file(ec))
        {
            files.push_back(std::filesystem::relative(it->path(), contentDir, ec));
        }
    }
    if (ec)
    {
        return {};
    }
    // Directory iteration has no set order, so without sorting equal folders could hash
    // differently.
    std::sort(files.begin(), files.end());
    Fnv hash;
    std::vector<char> buffer(1 << 16);
    for (const std::filesystem::path& file : files)
    {
        const std::string name = file.generic_string();
        // The extra byte is the terminating zero, which parts name from contents: "a" holding "bc"
        // and "ab" holding "c" would otherwise both feed "abc".
        hash.Add(name.data(), name.size() + 1);
        std::ifstream in(contentDir / file, std::ios::binary);
        if (!in)
        {
            return {};
        }
        // The last, short read fails but still has bytes: 70000 bytes come as 65536, then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        {
            hash.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    return fmt::format("{0:016x}", hash.Value());
}

std::uint64_t ReplayHashes::State(Engine::Application& app, std::string_view status)
{
    Fnv hash;
    hash.AddValue(app.Time().GameTime());
    hash.AddValue(app.Time().FrameCount());
    // A copy's next draw stands for the whole state without disturbing the run's own sequence.
    Engine::Random random = app.Random();
    hash.AddValue(random.Value());
    for (const auto& scene : app.Scenes())
    {
        std::uint64_t active = 0;
        for (const auto& object : scene->Objects())
        {
            if (!object->ActiveInHierarchy())
            {
                continue;
            }
            ++active;
            const Engine::Vec3 position = object->GetTransform().Position();
            hash.AddValue(position.x);
            hash.AddValue(position.y);
            hash.AddValue(position.z);
        }
        // Closes the scene's positions, so the same objects split differently between scenes feed
        // different bytes.
        hash.AddValue(active);
    }
    hash.Add(status.data(), status.size());
    return hash.Value();
}
} // namespace App
