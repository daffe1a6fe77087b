#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Framework
{
// Loads text assets asynchronously; completions arrive on a later frame, on the main thread.
// Implemented by the resource loader; the config, data table and dictionary services load through it.
// Exactly one of the two callbacks runs per request. The text or message is valid only during the call.
class ITextLoader
{
  public:
    virtual ~ITextLoader() = default;
    virtual void LoadText(const std::string& assetPath, std::function<void(std::string_view text)> onSuccess,
                          std::function<void(std::string_view errorMessage)> onFailure) = 0;
};
} // namespace Framework
