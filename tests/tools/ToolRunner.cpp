/*
 * Runs a command-line tool from a test, collects what it prints and compares the tree it wrote
 * with a committed one. A caller takes an empty folder, lets the tool write there and then asks
 * for the differences. The comparison works on sorted relative paths, so both trees are named
 * alike wherever they lie.
 */
#include "tests/tools/ToolRunner.h"

#include <algorithm>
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
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        if (c == '\'')
        {
            // A single-quoted shell string cannot hold a quote, so this closes the string, adds an
            // escaped quote and opens it again: it's becomes 'it'\''s'.
            quoted += "'\\''";
        }
        else
        {
            quoted += c;
        }
    }
    return quoted + "'";
}
} // namespace

fs::path ToolRunner::FreshFolder(const std::string& tag)
{
    // The process id keeps parallel test processes apart. A second call with the same tag in one
    // process empties the first call's folder.
    const fs::path folder = fs::temp_directory_path() / ("quorvane-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

int ToolRunner::Run(const std::string& tool, const std::vector<std::string>& args, std::string* output)
{
    std::string command = Quote(tool);
    for (const std::string& a : args)
    {
        command += ' ';
        command += Quote(a);
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return -1;
    }
    char buffer[4096];
    std::size_t n = 0;
    // The pipe is drained even when nobody wants the output, since a tool that fills it would
    // otherwise block. Text is appended to what the caller's string already holds.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    {
        if (output != nullptr)
        {
            output->append(buffer, n);
        }
    }
    const int status = pclose(pipe);
    // A shell that cannot find the tool exits with 127; an end without an exit code gives -1, like
    // a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ToolRunner::FilesUnder(const fs::path& root)
{
    std::vector<std::string> files;
    if (!fs::exists(root))
    {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (entry.is_regular_file())
        {
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory order is unspecified, and the binary search in Differences needs sorted names.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ToolRunner::Differences(const fs::path& made, const fs::path& committed,
                                                 const std::vector<std::string>& ownFolders)
{
    std::vector<std::string> differences;
    const std::vector<std::string> madeFiles = FilesUnder(made);
    for (const std::string& file : madeFiles)
    {
        const fs::path theirs = committed / file;
        if (!fs::exists(theirs))
        {
            differences.push_back("not committed: " + file);
        }
        else if (ReadFile(made / file) != ReadFile(theirs))
        {
            differences.push_back("differs: " + file);
        }
    }
    // Only these folders are searched for leftovers, because other committed folders may hold
    // files this tool never writes.
    for (const std::string& folder : ownFolders)
    {
        for (const std::string& file : FilesUnder(committed / folder))
        {
            // FilesUnder gives paths below the folder, so the folder goes back in front to match
            // the names in madeFiles.
            const std::string relative = (fs::path(folder) / file).generic_string();
            if (!std::binary_search(madeFiles.begin(), madeFiles.end(), relative))
            {
                differences.push_back("committed but no longer made: " + relative);
            }
        }
    }
    return differences;
}

std::string ToolRunner::ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace ToolsTest
