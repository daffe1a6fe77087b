#pragma once

#include "game/hostservices/HostValue.h"

#include <map>
#include <string>
#include <string_view>

namespace Corvath
{
// The result type a host method is called for.
enum class HostResult
{
    None,
    Int,
    Text,
};

// What one host call gave: a value of the asked type, or the failure's message.
struct HostAnswer
{
    bool Ok = false;
    std::string Error;
    int Int = 0;
    std::string Text;

    static HostAnswer Failed(std::string error) { return HostAnswer{false, std::move(error), 0, {}}; }
};

// The host activity object: named methods called with a list of arguments, as the Android player
// calls Java methods on the current activity. Implemented over JNI (a Java host), by the desktop
// shell, or by a test's scripted host. Called on the main thread only; answers come back later as
// text messages through the host message queue.
class IHostActivity
{
  public:
    virtual ~IHostActivity() = default;
    virtual HostAnswer CallMethod(std::string_view method, const HostArgs& args, HostResult result) = 0;
    virtual HostAnswer CallStaticMethod(std::string_view method, const HostArgs& args, HostResult result) = 0;
    // How often the host was asked for each method, as the host counted it.
    virtual std::map<std::string, int> CallCounts() const = 0;
    // Once per game frame with its unscaled seconds, for hosts that keep time by the game's clock.
    virtual void Update(double /*seconds*/) {}
    // Answers the host still owes (videos playing on its own clock).
    virtual int PendingAnswers() const { return 0; }
};
} // namespace Corvath
