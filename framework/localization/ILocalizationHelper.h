#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Framework
{
class LocalizationManager;

// Turns dictionary text into raw strings of the dictionary. The dictionary owns its one helper and
// hands every text it is asked to parse to it; the helper adds the strings with AddRawString.
class ILocalizationHelper
{
  public:
    virtual ~ILocalizationHelper() = default;
    // True when the whole text was taken. Strings added before a failure stay.
    virtual bool ParseData(LocalizationManager& localization, std::string_view text,
                           const Engine::UserData& userData) = 0;
};
} // namespace Framework
