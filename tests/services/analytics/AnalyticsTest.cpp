/*
 * Tests how the Analytics front passes reports to its list of providers and when it announces that
 * it is initialised. Reports enter through an event channel or by a direct call, go through the
 * providers in list order as one shared dictionary, and end as log lines and as JSON lines in a
 * file that the tests read back. The clock is fixed, so whole lines including their time can be
 * compared. HeldProvider stands in where a test needs a late completion or a look at what an
 * earlier provider left in the dictionary.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSink.h"
#include "framework/events/Channels.h"
#include "framework/utils/TimeUtils.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsProviders.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

// Completes its initialisation when told, and notes the dictionaries it is handed.
class HeldProvider : public AbstractAnalyticsProvider {
public:
    // Keeping the completion instead of running it leaves the front waiting until the test calls
    // it.
    void Initialize(std::function<void()> onCompleted) override { complete = std::move(onCompleted); }
    void LogEvent(const std::string&, Engine::OrderedDictionary*) override {}
    // The text is taken during the call, so it shows the dictionary as the providers before this
    // one left it.
    void OnLevelStart(Engine::OrderedDictionary* param) override { seen.push_back(param->ToString()); }
    void OnLevelCompleted(Engine::OrderedDictionary*) override {}
    void OnLevelFailed(Engine::OrderedDictionary*) override {}
    void OnLevelRestart(Engine::OrderedDictionary*) override {}
    void OnAdPaid(Engine::OrderedDictionary*) override {}
    void OnPurchaseProduct(Engine::OrderedDictionary*) override {}

    std::function<void()> complete;
    std::vector<std::string> seen;
};

struct Raises : Kelvane::Events::IEventListener<> {
    void OnEventRaised() override { ++count; }
    int count = 0;
};

class AnalyticsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        LoadGameContent();
        // The fixed time is 1,700,000,000 seconds given in ticks, which the sink writes as
        // 1700000000.0.
        Kelvane::Utils::TimeUtils::SetClock([] { return 1'700'000'000 * Kelvane::Utils::TimeUtils::kTicksPerSecond; },
                                            [](int64_t) { return int64_t{0}; });
        Engine::AnalyticsSink::Start();
        initialized = Engine::Content::Find<Kelvane::Events::Event>("analyticsInitializedEvent");
        // Listening begins before the front is created, so no raise of the event can be missed.
        initialized->AddListener(raises);
        front = Engine::Instantiate(*Engine::Content::FindPrefab("launch/Analytics"))->GetComponent<Analytics>();
    }
    void TearDown() override {
        // The listener is a member of the fixture and must leave the channel before it is
        // destroyed. The clock is static and would stay fixed for later tests.
        initialized->RemoveListener(raises);
        Kelvane::Utils::TimeUtils::SetClock(nullptr, nullptr);
        ServiceTest::TearDown();
    }

    // Builds a level report from a zero-based index: Level(0) gives index 1, name 0 and id
    // Level_1. The order of the additions matters, because the expected texts and JSON lines list
    // the keys in it.
    static Engine::OrderedDictionary Level(int index) {
        Engine::OrderedDictionary level;
        level.Add("index", index + 1);
        level.Add("name", index);
        level.Add("id", "Level_" + std::to_string(index + 1));
        level.Add("attemptNum", 1);
        return level;
    }
    // Reads the whole file again at each call. If it does not exist the stream yields no lines and
    // the result is empty.
    std::vector<std::string> SinkLines() const {
        std::ifstream file(data / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    static std::vector<std::string> Infos(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries()) {
            if (entry.level == Engine::LogLevel::Info)
                lines.push_back(entry.text);
        }
        return lines;
    }

    Kelvane::Events::Event* initialized = nullptr;
    Raises raises;
    Analytics* front = nullptr;
};

TEST_F(AnalyticsTest, TheInitialisedEventFollowsTheLastProviderOrComesAtOnceWithoutProviders) {
    HeldProvider held;
    struct Case {
        const char* name;
        std::vector<AbstractAnalyticsProvider*> providers;
        int raisedAtInitialize;
    };
    // A copy, because the loop overwrites the front's own list. The last case takes its first and
    // third entries, so the prefab must list three providers.
    const auto listed = front->providers;
    // With no provider, or with three that complete at once, the event is raised inside
    // Initialize. With one held back it must not come until that one completes.
    const Case cases[] = {{"none", {}, 1}, {"the three", listed, 1}, {"one held", {listed[0], &held, listed[2]}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raises.count = 0;
        front->providers = c.providers;
        Engine::LogCapture log;
        front->Initialize();
        EXPECT_EQ(raises.count, c.raisedAtInitialize);
        // In the first two cases the held provider is not in the list, so it has no completion to
        // run.
        if (held.complete) {
            held.complete();
            held.complete = nullptr;
        }
        EXPECT_EQ(raises.count, 1);
        // The message belongs to the completion of providers: an empty list raises the event but
        // logs nothing.
        EXPECT_EQ(log.Count(Engine::LogLevel::Info), c.providers.empty() ? 0u : 1u);
        EXPECT_EQ(log.Contains("Analytics initialized!"), !c.providers.empty());
    }
    EXPECT_EQ(&front->gameObject().scene(), &Engine::Scenes::persistent());
}

// A level report through its channel: logged by the development provider as it came, sent by the event provider with
// its level key, which later providers see in the same dictionary.
TEST_F(AnalyticsTest, ALevelReportReachesEveryProviderInOrderWithTheLevelKeyAdded) {
    HeldProvider after;
    front->providers.push_back(&after);
    Engine::LogCapture log;
    // This test never calls Initialize, so the front must listen to the channel from its creation
    // on.
    Engine::Content::Find<Kelvane::Events::DictionaryEvent>("analyticsLevelStartEvent")->Raise(Level(0));
    const std::string level = "[index, 1], [name, 0], [id, Level_1], [attemptNum, 1]";
    // The added value is built from the report itself: index 1 and name 0 give
    // Level_index-1_name-0.
    const std::string keyed = level + ", [LEVEL_INDEX_NAME, Level_index-1_name-0]";
    // The first line lacks the key and the second has it, which fixes both the order of the two
    // providers and the point where the key is added.
    EXPECT_EQ(Infos(log), (std::vector<std::string>{level, "LogEvent, LEVEL_START, " + keyed}));
    EXPECT_EQ(after.seen, std::vector<std::string>{keyed});
    // Exactly one line: the event provider alone sends a level report. Numbers stay unquoted in
    // the JSON, texts are quoted.
    EXPECT_EQ(
        SinkLines(),
        std::vector<std::string>{
            R"({"time":1700000000.0,"service":"event","name":"LEVEL_START","params":{"index":1,"name":0,"id":"Level_1","attemptNum":1,"LEVEL_INDEX_NAME":"Level_index-1_name-0"}})"});
}

TEST_F(AnalyticsTest, AdRevenueIsLoggedByAllThreeAndSentOnlyAsTheAttributionReport) {
    Engine::OrderedDictionary revenue;
    revenue.Add("mediation", "editor_mediation");
    revenue.Add("revenue", 1234.0);
    revenue.Add("currency", "USD");
    Engine::LogCapture log;
    Engine::Content::Find<Kelvane::Events::DictionaryEvent>("analyticsAdPaidEvent")->Raise(revenue);
    const std::string text = "[mediation, editor_mediation], [revenue, 1234], [currency, USD]";
    // The development provider logs the bare text first, then the other two log it behind the name
    // of the call. The revenue 1234.0 is printed as 1234.
    EXPECT_EQ(Infos(log), (std::vector<std::string>{text, "OnAdPaid, " + text, "OnAdPaid, " + text}));
    const auto lines = SinkLines();
    // All three providers log the revenue but a single line is sent. The check stops the test
    // before lines[0] is read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("service":"attribution","name":"ad_revenue")"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("t0rv4sk8app1"), std::string::npos) << "the application token is never written";
}

TEST_F(AnalyticsTest, ASecondEventProviderKeepsTheFirstLevelKeyAndAReportWithoutIndexGetsNone) {
    // Both entries are looked up by the same name, so each report passes the key step two times
    // with the same dictionary.
    front->providers = {Engine::Content::Find<EventAnalyticsProvider>("eventAnalytics"),
                        Engine::Content::Find<EventAnalyticsProvider>("eventAnalytics")};
    Engine::LogCapture log;
    front->OnLevelCompleted(Level(2));
    Engine::OrderedDictionary nameless;
    nameless.Add("id", "Level_9");
    front->OnLevelFailed(nameless);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    const auto lines = SinkLines();
    // Two reports through two providers make four lines: 0 and 1 for the completed level, 2 and 3
    // for the failed one.
    ASSERT_EQ(lines.size(), 4u);
    // Equal lines show that the second pass left the key as it was; the fixed clock makes their
    // times equal too.
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0].find(R"("LEVEL_INDEX_NAME":"Level_index-3_name-2")"), std::string::npos) << lines[0];
    // Without an index there is nothing to build the key from, so the parameters keep the id
    // alone.
    EXPECT_NE(lines[3].find(R"("name":"LEVEL_FAILED","params":{"id":"Level_9"})"), std::string::npos) << lines[3];
}

}  // namespace
}  // namespace Torvask::Testing
