#pragma once

#include "engine/templates/Template.h"
#include "framework/resource/IAssetLoader.h"
#include "framework/resource/ITextLoader.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Bench
{
// Templates for a benchmark's framework, handed out on Pump as a real loader would a frame later;
// every text load fails. A template is known when it is added, when a fallback answers every path
// not added, or, reading the content folder, once it has been asked for.
class MemoryLoader final : public Framework::IAssetLoader, public Framework::ITextLoader
{
  public:
    void Add(const std::string& path, const std::string& json);
    // The answer to every path that was not added.
    void SetFallback(std::shared_ptr<const Engine::Template> asset) { m_Fallback = std::move(asset); }
    // Paths not added are read from the content folder when they are asked for.
    void ReadContentFolder() { m_ReadsContent = true; }

    void LoadTemplate(const std::string& assetPath, int, TemplateSuccess onSuccess, TemplateFailure) override;
    std::shared_ptr<const Engine::Template> FindLoaded(const std::string& assetPath) const override;
    void LoadText(const std::string&, std::function<void(std::string_view)>,
                  std::function<void(std::string_view)> onFailure) override;
    void Pump();

  private:
    std::map<std::string, std::shared_ptr<const Engine::Template>> m_Templates;
    std::vector<std::pair<std::shared_ptr<const Engine::Template>, TemplateSuccess>> m_Pending;
    std::shared_ptr<const Engine::Template> m_Fallback;
    bool m_ReadsContent = false;
};
} // namespace Bench
