#pragma once

#include "engine/templates/Template.h"
#include "framework/resource/IAssetLoader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FrameworkTests
{
// An in-memory template loader: requests wait until the test calls Pump, like a real load that
// completes on a later frame.
class FakeAssetLoader : public Framework::IAssetLoader
{
  public:
    // Parses template JSON under an asset path; the test fails on a parse error.
    void SetTemplate(const std::string& assetPath, const std::string& json)
    {
        std::string error;
        std::shared_ptr<Engine::Template> parsed = Engine::Template::Parse(json, assetPath, error);
        ASSERT_TRUE(parsed) << error;
        m_Templates[assetPath] = parsed;
    }

    void LoadTemplate(const std::string& assetPath, int priority, TemplateSuccess onSuccess,
                      TemplateFailure onFailure) override
    {
        m_Pending.push_back(Request{assetPath, priority, std::move(onSuccess), std::move(onFailure)});
        ++m_RequestCount;
    }

    std::shared_ptr<const Engine::Template> FindLoaded(const std::string& assetPath) const override
    {
        auto it = m_Templates.find(assetPath);
        return it == m_Templates.end() ? nullptr : it->second;
    }

    int PendingCount() const { return static_cast<int>(m_Pending.size()); }
    // Requests ever made (reused instances make none).
    int RequestCount() const { return m_RequestCount; }
    int LastPriority() const { return m_Pending.empty() ? 0 : m_Pending.back().Priority; }

    // Completes every waiting request: a known asset succeeds, any other fails.
    void Pump()
    {
        std::vector<Request> requests = std::move(m_Pending);
        m_Pending.clear();
        for (Request& request : requests)
        {
            auto it = m_Templates.find(request.AssetPath);
            if (it != m_Templates.end())
            {
                request.OnSuccess(it->second);
            }
            else
            {
                request.OnFailure(fmt::format("Asset '{0}' is not found.", request.AssetPath));
            }
        }
    }

  private:
    struct Request
    {
        std::string AssetPath;
        int Priority = 0;
        TemplateSuccess OnSuccess;
        TemplateFailure OnFailure;
    };

    std::map<std::string, std::shared_ptr<const Engine::Template>> m_Templates;
    std::vector<Request> m_Pending;
    int m_RequestCount = 0;
};
} // namespace FrameworkTests
