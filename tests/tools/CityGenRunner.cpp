/*
 * Starts the generator through the shell, collects what it prints and gives tests the folders and
 * file contents they compare.
 */
#include "tests/tools/CityGenRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ToolsTest
{
namespace
{
// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// is closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
} // namespace

fs::path CityGenRunner::FreshFolder(const std::string& tag)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quorvane-citygen-" + tag + "-" + std::to_string(getpid()));
    // The process id keeps parallel test processes apart; a second call with the same tag in one
    // process empties the first folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

int CityGenRunner::Run(const std::vector<std::string>& args, std::string* output)
{
    std::string command = Quote(QUORVANE_CITYGEN);
    for (const std::string& a : args)
    {
        command += ' ';
        command += Quote(a);
    }
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return -1;
    }
    char buffer[4096];
    std::size_t n = 0;
    // Reads to the end even without an output string, so the program can't block on a full pipe.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    {
        if (output != nullptr)
        {
            output->append(buffer, n);
        }
    }
    const int status = pclose(pipe);
    // A program ended by a signal has no exit code and gives -1, like a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CityGenRunner::ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path CityGenRunner::ScenesOf(const fs::path& contentRoot)
{
    return contentRoot / "Assets" / "GameMain" / "Scenes";
}
} // namespace ToolsTest
