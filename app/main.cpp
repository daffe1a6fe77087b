#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/entry/GameVersion.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (parsed.ExitCode)
    {
        std::cout << parsed.Output;
        return *parsed.ExitCode;
    }
    std::cout << "quorvane " << Quorvane::GameVersion() << "\n"
              << "The engine, framework and game are being built; nothing to play yet.\n";
    return 0;
}
