#pragma once

#include "framework/localization/DefaultLocalizationHelper.h"

namespace Quorvane
{
// The game's dictionary parser, installed into the dictionary at start-up in place of the
// framework's line parser. Dictionary XML:
//
//   <Dictionaries>
//     <Dictionary Language="ChineseSimplified">
//       <String Key="Game.Name" Value="..." />
//     </Dictionary>
//   </Dictionaries>
//
// Only the Dictionary elements whose Language equals the dictionary's current language name
// (letter case included) are read; other elements are ignored. A key that is empty or already
// present stops the parse with a warning (the strings added before it stay). Malformed XML or a
// missing attribute is logged as a warning with the error and where it happened, and the parse
// fails. Owned by the dictionary.
class XmlLocalizationHelper : public Framework::DefaultLocalizationHelper
{
  public:
    bool ParseData(Framework::LocalizationManager& localization, std::string_view text,
                   const Engine::UserData& userData) override;
};
} // namespace Quorvane
