#pragma once

#include "framework/localization/ILocalizationHelper.h"

namespace Framework
{
// The dictionary's parser until the game installs its own: one string per line as "Key<TAB>Value"
// (the value is the rest of the line, tabs included); empty lines and lines starting with '#' are
// skipped. A line without a tab, or a key that is empty or present, stops the parse with a warning.
class DefaultLocalizationHelper : public ILocalizationHelper
{
  public:
    bool ParseData(LocalizationManager& localization, std::string_view text,
                   const Engine::UserData& userData) override;
};
} // namespace Framework
