#pragma once

#include <string>

namespace Quorvane
{
// What the loading screen shows while a start-up step or a scene change is loading: how far it has
// got and, when it can not go on, why. Implemented by the procedures that load (preload, check
// version, change scene); the loading form receives one of them as user data and reads it every
// frame. The headless runner reads the current procedure through it to stop a run that can not start.
class ILoadingStatus
{
  public:
    virtual ~ILoadingStatus() = default;

    // 0..1.
    virtual float LoadProgress() const = 0;
    // Empty while all goes well; otherwise one line per failure, each naming the file and the error
    // (for the log and the console, in the loader's words).
    virtual const std::string& FailureText() const = 0;
    // The files that failed, ", " between them, for the loading screen's own text; empty while all
    // goes well, and never empty once FailureText is not.
    virtual const std::string& FailedFiles() const = 0;
    // The procedure has stopped for good: something failed and nothing it asked for is still on its way.
    virtual bool HasFailed() const { return !FailureText().empty(); }
};
} // namespace Quorvane
