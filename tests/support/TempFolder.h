#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace Engine::Testing {

// An empty folder of the system's temporary folder that belongs to this test alone: ctest runs the tests of one
// program in parallel processes, so a fixed name would be shared between them.
inline std::filesystem::path FreshTempFolder(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = name + "-" + std::to_string(::getpid());
    if (test)
        unique += std::string("-") + test->test_suite_name() + "-" + test->name();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / unique;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace Engine::Testing
