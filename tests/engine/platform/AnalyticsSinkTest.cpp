/*
 * Checks that analytics events are written as JSON lines to analytics.jsonl in the persistent data
 * folder, and that a failing write does not flood the log. The fixture points the data path at a
 * fresh folder; tests then call Start and Send and read the file back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSink.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

// A file that cannot be opened gives an empty list, so its absence shows up as a failed
// comparison.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsSinkTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = Testing::FreshTempFolder("analytics");
        // Has to come before Start and Send, so that the events land in this test's own folder.
        Application::SetPersistentDataPath(folder.string());
    }
    std::filesystem::path folder;
};

TEST_F(AnalyticsSinkTest, AppendsOneLinePerEventWithItsParametersInOrder) {
    AnalyticsSink::Start();
    // The lines are compared as text, so the parameters must keep the order they were added in and
    // not be sorted by key.
    OrderedDictionary level;
    level.Add("index", 3);
    level.Add("name", 2);
    level.Add("id", "Stage_3");
    level.Add("won", true);
    AnalyticsSink::Send({1.5, "event", "LEVEL_START", level});
    OrderedDictionary revenue;
    revenue.Add("revenue", 0.25);
    AnalyticsSink::Send({2.0, "attribution", "OnAdPaid", revenue});
    EXPECT_EQ(
        Lines((folder / "analytics.jsonl").string()),
        (std::vector<std::string>{
            R"({"time":1.5,"service":"event","name":"LEVEL_START","params":{"index":3,"name":2,"id":"Stage_3","won":true}})",
            R"({"time":2.0,"service":"attribution","name":"OnAdPaid","params":{"revenue":0.25}})"}));

    // A later start appends to what is there.
    AnalyticsSink::Start();
    AnalyticsSink::Send({3.0, "event", "LEVEL_FAILED", {}});
    // Two lines from before plus one; a start that truncated the file would leave one.
    EXPECT_EQ(Lines((folder / "analytics.jsonl").string()).size(), 3u);
}

TEST_F(AnalyticsSinkTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
    // The data folder's place is taken by a file.
    const std::string blocked = (folder / "taken").string();
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // path points at it.
    std::ofstream(blocked) << "x";
    Application::SetPersistentDataPath(blocked);
    LogCapture log;
    AnalyticsSink::Start();
    for (int i = 0; i < 3; ++i)
        AnalyticsSink::Send({1.0, "event", "LEVEL_START", {}});
    // Three events are sent but only one error appears.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("analytics.jsonl", LogLevel::Error));
}

}  // namespace
}  // namespace Engine
