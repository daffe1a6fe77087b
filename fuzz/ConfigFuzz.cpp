// Config text (DefaultConfig.txt): tab-separated lines of a name and a value.
#include "framework/config/ConfigManager.h"
#include "framework/event/EventManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made anew for each input, so no value carries over. The loader and events come first because
    // config is built on them and must be destroyed before them.
    Fuzz::NoTextLoader loader;
    Framework::EventManager events;
    Framework::ConfigManager config(loader, events);
    // Values are looked up only after an accepted parse.
    if (config.ParseConfig(Fuzz::Text(data, size)))
    {
        (void)config.GetInt("Scene.Menu", 0);
        (void)config.GetString("Game.Name");
    }
    return 0;
}
