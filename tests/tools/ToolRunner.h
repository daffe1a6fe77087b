#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ToolsTest
{
// Runs a content generator from a test and compares what it wrote with the committed content.
// Stateless; each call stands alone.
struct ToolRunner
{
    // An empty folder of this test process under the system temp folder; `tag` tells tools apart.
    static std::filesystem::path FreshFolder(const std::string& tag);
    // Runs `tool` with `args`; stdout goes to `output` when given. Returns the exit code.
    static int Run(const std::string& tool, const std::vector<std::string>& args,
                   std::string* output = nullptr);
    // Every regular file below `root`, as sorted paths relative to `root`.
    static std::vector<std::string> FilesUnder(const std::filesystem::path& root);
    // What differs between the tool's output `made` and the committed tree `committed`: files that
    // are missing or not byte-identical, and committed files in `ownFolders` (folders only this
    // tool writes) that the tool no longer makes. One line per difference; empty when equal.
    static std::vector<std::string> Differences(const std::filesystem::path& made,
                                                const std::filesystem::path& committed,
                                                const std::vector<std::string>& ownFolders);
    static std::string ReadFile(const std::filesystem::path& path);
};
} // namespace ToolsTest
