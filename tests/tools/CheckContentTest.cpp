/*
 * Runs the built check-content program on small content folders and compares its exit code and
 * summary with what each case expects. Wait has to come before output(), since it is what collects
 * the child's text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace Engine::Testing {
namespace {

const std::string kCheckContent = std::string(TORVASK_BINARY_DIR) + "/tools/check-content";

// Errors met after loading (a texture or a sound whose file is missing or does not decode) count like load errors.
TEST(CheckContentTest, EveryLoggedErrorCountsAndFailsTheCheck) {
    const std::filesystem::path root = FreshTempFolder("check-content");
    struct Case {
        const char* assets;
        int exitCode;
        const char* summary;
    };
    // The second case gives one error for a file that does not exist and one for a file that
    // exists but is JSON, not sound. The exit code stays 1 for two errors.
    const Case cases[] = {
        {R"({ "assets": [ { "$type": "Engine::Material", "$name": "Plain" } ] })", 0,
         "1 assets, 0 prefabs, 0 scenes, 0 errors"},
        {R"({ "assets": [
            { "$type": "Engine::Texture2D", "$name": "Missing", "file": "art/missing.png" },
            { "$type": "Engine::AudioClip", "$name": "NotASound", "file": "assets/files.json" }
         ] })",
         1, "2 assets, 0 prefabs, 0 scenes, 2 errors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        std::filesystem::create_directories(root / "assets");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the child starts, and it replaces the previous case's assets.
        std::ofstream(root / "assets/files.json") << c.assets;
        ChildProcess check({kCheckContent, root.string()});
        EXPECT_EQ(check.Wait(), c.exitCode) << check.output();
        EXPECT_NE(check.output().find(c.summary), std::string::npos) << check.output();
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Engine::Testing
