#pragma once

#include "framework/resource/ITextLoader.h"

#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

namespace FrameworkTests
{
// An in-memory text loader: requests wait until the test calls Pump, like a real load that
// completes on a later frame.
class FakeTextLoader : public Framework::ITextLoader
{
  public:
    void SetText(const std::string& assetPath, std::string text) { m_Texts[assetPath] = std::move(text); }

    void LoadText(const std::string& assetPath, std::function<void(std::string_view)> onSuccess,
                  std::function<void(std::string_view)> onFailure) override
    {
        m_Pending.push_back(Request{assetPath, std::move(onSuccess), std::move(onFailure)});
    }

    int PendingCount() const { return static_cast<int>(m_Pending.size()); }

    // Completes every waiting request: a known asset succeeds, any other fails.
    void Pump()
    {
        std::vector<Request> requests = std::move(m_Pending);
        m_Pending.clear();
        for (Request& request : requests)
        {
            auto it = m_Texts.find(request.AssetPath);
            if (it != m_Texts.end())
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
        std::function<void(std::string_view)> OnSuccess;
        std::function<void(std::string_view)> OnFailure;
    };

    std::map<std::string, std::string> m_Texts;
    std::vector<Request> m_Pending;
};
} // namespace FrameworkTests
