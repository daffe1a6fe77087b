// The command line: arguments separated by NUL bytes.
#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string_view rest = Fuzz::Text(data, size);
    // Without a NUL, end is npos and substr takes the whole rest as the last argument. The bytes
    // a, NUL, NUL, b give "a", "" and "b"; a closing NUL adds no empty argument.
    while (!rest.empty())
    {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    (void)App::ParseCommandLine(args);
    return 0;
}
