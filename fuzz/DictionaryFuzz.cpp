// Dictionary XML, read by the game's parser in each of the languages the game speaks.
#include "framework/event/EventManager.h"
#include "framework/localization/LocalizationManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/XmlLocalizationHelper.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::NoTextLoader loader;
    Framework::EventManager events;
    Framework::LocalizationManager dictionary(loader, events);
    // The helper and the language are set before ParseData, which works with both.
    dictionary.SetLocalizationHelper(std::make_unique<Quorvane::XmlLocalizationHelper>());
    // The parity of the size picks the language, so every byte stays part of the XML: 10 bytes are
    // read as ChineseSimplified, 11 as English.
    dictionary.SetLanguage(size % 2 == 0 ? Framework::Language::ChineseSimplified
                                         : Framework::Language::English);
    // The result is ignored, so the lookup also runs after refused text.
    dictionary.ParseData(Fuzz::Text(data, size));
    (void)dictionary.GetRawString("Game.Name");
    return 0;
}
