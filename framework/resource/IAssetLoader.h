#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class Template;
}

namespace Framework
{
// Loads object templates (entity assets, form layouts) asynchronously for the entity and form
// managers. Implemented over the asset store by the resource loader; tests use an in-memory one.
//
// Exactly one of the two callbacks runs per request, on the main thread and on a later frame than
// the request (never inside LoadTemplate). Requests with a higher priority may complete first.
// The template stays alive as long as somebody holds it; the error text is valid only during the
// call. FindLoaded answers templates that are loaded already (the includes of a loaded template),
// for instantiation; null when it is not loaded.
class IAssetLoader
{
  public:
    using TemplateSuccess = std::function<void(std::shared_ptr<const Engine::Template> asset)>;
    using TemplateFailure = std::function<void(std::string_view errorMessage)>;

    virtual ~IAssetLoader() = default;
    virtual void LoadTemplate(const std::string& assetPath, int priority, TemplateSuccess onSuccess,
                              TemplateFailure onFailure) = 0;
    virtual std::shared_ptr<const Engine::Template> FindLoaded(const std::string& /*assetPath*/) const
    {
        return nullptr;
    }
};
} // namespace Framework
