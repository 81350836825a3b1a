/*
 * Captures the log while calling the log functions, then compares level and text of the entries in
 * call order. Plain calls join their arguments, format calls fill numbered items.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/debug/Quodrik.h"
#include "framework/types/ShortDouble.h"

namespace Kelvane::DebugUtils {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

TEST(QuodrikTest, LogJoinsArgumentTextsWithCommas) {
    LogCapture capture;
    Quodrik::Log();
    Quodrik::Log("a", nullptr, "b");
    // An empty first text brings no comma, while the null between two texts above keeps its place
    // and leaves two commas in a row.
    Quodrik::Log("", "x");
    // Plain logging does not treat its text as a format, so the braces come out unchanged.
    Quodrik::Log(1, 2.5, true, 0.1f, DataType::ShortDouble(1500), std::string("{0} stays"));
    Quodrik::LogError("failed", 3);
    const std::vector<Engine::LogEntry> expected = {
        {LogLevel::Info, ""},           {LogLevel::Info, "a, , b"},
        {LogLevel::Info, "x"},          {LogLevel::Info, "1, 2.5, True, 0.1, 1.5k, {0} stays"},
        {LogLevel::Error, "failed, 3"},
    };
    // Stops on a count mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(capture.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(capture.entries()[i].level, expected[i].level) << i;
        EXPECT_EQ(capture.entries()[i].text, expected[i].text) << i;
    }
}

TEST(QuodrikTest, FormatsFillCompositeItems) {
    LogCapture capture;
    // With an empty format the argument itself becomes the text.
    Quodrik::LogFormat("", 5);
    Quodrik::LogFormat("{0:00} of {1}", 7, "ten");
    Quodrik::LogErrorFormat("Saving {0} error {1} {2}", "/data/data.dat", "disk full", "");
    ASSERT_EQ(capture.entries().size(), 3u);
    EXPECT_EQ(capture.entries()[0].text, "5");
    EXPECT_EQ(capture.entries()[1].text, "07 of ten");
    EXPECT_EQ(capture.entries()[1].level, LogLevel::Info);
    EXPECT_EQ(capture.entries()[2].text, "Saving /data/data.dat error disk full ");
    EXPECT_EQ(capture.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(Quodrik::GetMethod(), "");
}

}  // namespace
}  // namespace Kelvane::DebugUtils
