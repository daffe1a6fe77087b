/*
 * Turns the arguments into options, then either prints the parser's output and leaves with its
 * exit code, or builds the game shell and returns what its Run returns.
 */
#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/CountingAllocator.h"
#include "app/GameShell.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // By convention argv[0] is the program's own name, so it is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (parsed.ExitCode)
    {
        std::cout << parsed.Output;
        return *parsed.ExitCode;
    }
    // scripts/run's word on why there is no window, once the options are known to be good.
    if (const char* note = std::getenv("QUORVANE_RUN_NOTE"); note != nullptr && *note != '\0')
    {
        std::cout << note << "\n" << std::flush;
    }
    // parsed.Options is moved from here and must not be relied on afterwards.
    App::GameShell shell(std::move(parsed.Options),
                         App::ResolveContentFolder(App::ExecutableFolder(), QUORVANE_CONTENT_DIR));
    shell.SetAllocationCounter(&App::CountedAllocations);
    return shell.Run();
}
