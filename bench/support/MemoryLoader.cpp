/*
 * Serves templates from a map and queues each answer until Pump delivers it, while text requests
 * fail on the spot. With content reading on, a path missing from the map is parsed from disk and
 * stored there.
 */
#include "bench/support/MemoryLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Bench
{
void MemoryLoader::Add(const std::string& path, const std::string& json)
{
    std::string error;
    m_Templates[path] = Engine::Template::Parse(json, path, error);
}

void MemoryLoader::LoadTemplate(const std::string& assetPath, int, TemplateSuccess onSuccess, TemplateFailure)
{
    auto it = m_Templates.find(assetPath);
    if (it == m_Templates.end() && m_ReadsContent)
    {
        std::ifstream file(std::filesystem::path(QUORVANE_CONTENT_DIR) / assetPath);
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        // Storing the result means the file is read once and FindLoaded sees it from now on. It
        // also means the fallback is not used here while content reading is on.
        it = m_Templates.emplace(assetPath, Engine::Template::Parse(text.str(), assetPath, error)).first;
    }
    if (it == m_Templates.end() && m_Fallback == nullptr)
    {
        throw std::out_of_range("no template at " + assetPath);
    }
    m_Pending.emplace_back(it != m_Templates.end() ? it->second : m_Fallback, std::move(onSuccess));
}

std::shared_ptr<const Engine::Template> MemoryLoader::FindLoaded(const std::string& assetPath) const
{
    auto it = m_Templates.find(assetPath);
    return it == m_Templates.end() ? m_Fallback : it->second;
}

void MemoryLoader::LoadText(const std::string&, std::function<void(std::string_view)>,
                            std::function<void(std::string_view)> onFailure)
{
    onFailure("no text");
}

void MemoryLoader::Pump()
{
    // The queue is moved out first because a callback may request another template. That request
    // lands in m_Pending and waits for the next Pump, leaving this loop's list untouched.
    auto pending = std::move(m_Pending);
    m_Pending.clear();
    for (auto& [asset, onSuccess] : pending)
    {
        onSuccess(asset);
    }
}
} // namespace Bench
