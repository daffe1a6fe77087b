#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ToolsTest
{
// Runs quorvane-citygen from a test. Stateless.
struct CityGenRunner
{
    // An empty folder of this test process under the system temp folder.
    static std::filesystem::path FreshFolder(const std::string& tag);
    // Runs the tool with `args`; its output goes to `output` when given. Returns the exit code.
    static int Run(const std::vector<std::string>& args, std::string* output = nullptr);
    static std::string ReadBytes(const std::filesystem::path& path);
    // Where the tool writes its scenes below a content root.
    static std::filesystem::path ScenesOf(const std::filesystem::path& contentRoot);
};
} // namespace ToolsTest
