/*
 * Tests how a config text is read as a number or a truth value, and how a delivered JSON file
 * replaces the values of configs. The first test needs no content. The others call Deliver to
 * reset the runtime, place the file and wire up a RemoteConfig, and then Initialize, whose effect
 * shows in a later frame. A raised event and new values mean the file was taken; a refused or
 * missing file leaves both as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/events/Channels.h"
#include "services/config/Config.h"
#include "services/config/ConfigValue.h"
#include "services/config/RemoteConfig.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

TEST(ConfigValueTest, EachViewReadsTheTextInTheInvariantCultureOrLogsAndHoldsZero) {
    struct Case {
        const char* text;
        double doubleValue;
        int64_t longValue;
        bool booleanValue;
        size_t errors;
    };
    // Each view is read on its own, and a numeric one that fails logs one error: "1.5" and "1,000"
    // are valid as a double but not as a whole number, "true" fails as both. "1e400" is beyond the
    // range of a double and counts as failed. The truth value is the exact text "true"; "True"
    // gives false without an error of its own.
    const Case cases[] = {
        {"30", 30, 30, false, 0},  {"1.5", 1.5, 0, false, 1},    {"true", 0, 0, true, 2},
        {"True", 0, 0, false, 2},  {"1,000", 1000, 0, false, 1}, {" 7 ", 7, 7, false, 0},
        {"1e400", 0, 0, false, 2}, {"-12", -12, -12, false, 0},  {"", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Opened before the value is built, so errors logged by the constructor are counted.
        Engine::LogCapture log;
        const ConfigValue value(c.text);
        EXPECT_EQ(value.StringValue, c.text);
        EXPECT_EQ(value.DoubleValue, c.doubleValue);
        EXPECT_EQ(value.LongValue, c.longValue);
        EXPECT_EQ(value.BooleanValue, c.booleanValue);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
    }
}

// The pointers are null until Deliver has run, so a test has to call it first.
class RemoteConfigTest : public ServiceTest {
protected:
    // A fresh load of the configs, the delivered file written (or none), and a remote config over both configs.
    void Deliver(const std::string* file) {
        // The reset comes first because the configs and the event are looked up in the content
        // loaded after it. The listener is added again for the same reason.
        Engine::Runtime::Reset();
        LoadTestContent("config");
        interval = Engine::Content::Find<Config>("interval");
        minLevel = Engine::Content::Find<Config>("minLevel");
        fetched = 0;
        fetchedEvent = Engine::Content::Find<Kelvane::Events::Event>("remoteConfigFetchedEvent");
        fetchedEvent->AddListener(counter);
        // Removes the file of an earlier case; otherwise a null argument would not mean that there
        // is none.
        std::filesystem::remove(data / "remote-config.json");
        // The stream is a temporary and closes at the end of its statement, so the file is
        // complete before RemoteConfig reads it.
        if (file)
            std::ofstream(data / "remote-config.json") << *file;
        // The component is made without a prefab, so its event and its list of configs are set by
        // hand before Initialize.
        remote = Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        remote->remoteConfigFetchedEvent = fetchedEvent;
        remote->configs = {interval, minLevel};
    }

    struct Counter : Kelvane::Events::IEventListener<> {
        explicit Counter(int& count) : count(count) {}
        void OnEventRaised() override { ++count; }
        // Counts into the fixture's number, so that setting it to 0 in Deliver restarts the count.
        int& count;
    };

    Config* interval = nullptr;
    Config* minLevel = nullptr;
    Kelvane::Events::Event* fetchedEvent = nullptr;
    RemoteConfig* remote = nullptr;
    int fetched = 0;
    Counter counter{fetched};
};

TEST_F(RemoteConfigTest, AGoodFileRebuildsTheListedConfigsItNamesInTheNextFrame) {
    // Covers a quoted number, an unquoted one and a name that no listed config has, which is
    // passed over without harm to the others.
    const std::string file = R"({ "interstitial_interval": "30", "unknown": "x", "interstitial_min_level": 3 })";
    Deliver(&file);
    remote->Initialize();
    EXPECT_EQ(interval->Value().DoubleValue, 60);  // not before the next frame
    StepFrames(1);
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(interval->Value().DoubleValue, 30);
    EXPECT_EQ(interval->Value().StringValue, "30");
    EXPECT_EQ(minLevel->Value().LongValue, 3);
    // Further frames must not fetch or raise the event again.
    StepFrames(3);
    EXPECT_EQ(fetched, 1);
}

TEST_F(RemoteConfigTest, AFileThatIsRefusedIsLoggedOnceAndChangesNothing) {
    struct Case {
        const char* name;
        std::string file;
        size_t errors;
    };
    // Well-formed JSON whose padding alone is 65,536 characters, so its size is the one reason to
    // refuse it.
    const std::string oversized =
        R"({ "interstitial_interval": "30", "padding": ")" + std::string(64 * 1024, 'x') + "\" }";
    // The refused files all mention the interval with 30, so a file applied in part would show as
    // 30 where 60 is expected.
    const Case cases[] = {
        {"malformed", R"({ "interstitial_interval": "30", )", 1},
        {"not an object", R"([ "interstitial_interval", "30" ])", 1},
        {"a list value", R"({ "interstitial_interval": ["30"] })", 1},
        {"oversized", oversized, 1},
        {"no file", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(c.file.empty() ? nullptr : &c.file);
        // Opened after Deliver, so that what the content load logs is not counted.
        Engine::LogCapture log;
        remote->Initialize();
        StepFrames(2);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
        EXPECT_EQ(fetched, 0);
        EXPECT_EQ(interval->Value().DoubleValue, 60);
        EXPECT_EQ(minLevel->Value().LongValue, 2);
    }
}

}  // namespace
}  // namespace Torvask::Testing
