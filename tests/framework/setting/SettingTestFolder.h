/*
 * Gives a test its own directory under the system temp path, wiped and created on construction and
 * deleted on destruction, plus static helpers that read and write whole files as binary strings.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// A fresh folder per test, removed afterwards.
class SettingTestFolder
{
  public:
    SettingTestFolder()
    {
        // The info is null while no test runs, so construct the folder inside a test body or a
        // fixture.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Path =
            std::filesystem::temp_directory_path() / ("quorvane-" + std::string(test->test_suite_name()) +
                                                      "-" + test->name() + "-" + std::to_string(::getpid()));
        // Process ids get reused, so a crashed run may have left files under the same name.
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~SettingTestFolder() { std::filesystem::remove_all(m_Path); }
    SettingTestFolder(const SettingTestFolder&) = delete;
    SettingTestFolder& operator=(const SettingTestFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::filesystem::path m_Path;
};
