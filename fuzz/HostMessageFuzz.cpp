// Host messages: what a host sends the game (the receiving object, the method and the message
// text, posted from any thread) and what it answers the bridge (the app type as text). One item a
// line: "object<TAB>method<TAB>message" is posted to the host message queue, which the game's
// host services deliver on the next frame to the named object's method (the receiver's reward
// entry points, the older helper's methods, whatever else the object answers by name); a line
// without a tab is the host's answer to "GetAppType". The message texts also go through the
// library's JSON adapter.
#include "fuzz/FuzzGame.h"
#include "game/hostservices/JsonAdapter.h"
#include "game/hostservices/PlatformAndroid.h"

#include <stdexcept>
#include <string_view>

namespace
{

// The bridge over a host that answers "GetAppType" with the text, asked within its first seconds.
void AskAppType(std::string_view text)
{
    Corvath::DesktopHostActivity::Settings settings;
    settings.AppType = std::string(text);
    // The host keeps the quit, so the bridge hands it the language parsed from the text.
    settings.AllowVorelQuit = 1;
    auto host = std::make_shared<Corvath::DesktopHostActivity>(settings, Fuzz::TheGame().Ad().Messages());
    Corvath::PlatformServices services;
    services.CurrentActivity = [host] { return host; };
    services.RealtimeSinceStartup = [] { return 0.0; };
    Corvath::PlatformAndroid bridge(std::move(services));
    (void)bridge.IsFreeApp();
    (void)bridge.Quit({std::string(text)});
}

// The adapter refuses text it does not read by throwing std::invalid_argument, as its contract
// says; anything else is a finding.
void ThroughJsonAdapter(std::string_view text)
{
    const Corvath::JsonAdapter adapter;
    try
    {
        (void)adapter.ToJson(adapter.ToObject(text));
    }
    catch (const std::invalid_argument&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    (void)Fuzz::TheGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::Game& game = Fuzz::TheGame();
    std::string_view rest = Fuzz::Text(data, size);
    while (!rest.empty())
    {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
        {
            AskAppType(line);
            continue;
        }
        const std::string_view object = line.substr(0, tab);
        const std::string_view afterObject = line.substr(tab + 1);
        const std::size_t tab2 = afterObject.find('\t');
        const std::string_view method = afterObject.substr(0, tab2);
        const std::string_view message =
            tab2 == std::string_view::npos ? std::string_view() : afterObject.substr(tab2 + 1);
        game.Ad().Messages()->Post(
            Corvath::HostMessage{std::string(object), std::string(method), std::string(message)});
        ThroughJsonAdapter(message);
    }
    // Delivery, then the events the rewards fired, a frame later.
    game.App().Tick(1.0f / 60);
    game.App().Tick(1.0f / 60);
    return 0;
}
