/*
 * Checks how a Ticker calls its members: who joins a pass, in what order, and what happens when
 * members leave, join or throw during it. Members subscribe on enabling according to their flags,
 * and a driver object in the scene turns stepped frames into passes. Member writes its calls to a
 * shared journal, which the tests take and compare. Taking it also empties it, so a comparison
 * covers only what happened since the last take.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"
#include "framework/core/Ticker.h"
#include "framework/core/TickerMono.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Core {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> TakeJournal() {
    auto lines = std::move(Journal());
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before the next entries.
    Journal().clear();
    return lines;
}

// Notes every lifecycle call as "<object>.<operation>"; an optional hook runs inside its Tick.
class Member : public BaseMono {
public:
    void BindVariable() override { Note("Bind"); }
    void ListenEvents() override { Note("Listen"); }
    void DoEnable() override { Note("DoEnable"); }
    void EarlyTick() override { Note("EarlyTick"); }
    void Tick() override {
        // Noted before the hook runs, so a Tick whose hook throws is still in the journal.
        Note("Tick");
        if (onTick)
            onTick();
    }
    void LateTick() override { Note("LateTick"); }
    void FixedTick() override { Note("FixedTick"); }
    void DoDisable() override { Note("DoDisable"); }
    void StopListenEvents() override { Note("StopListen"); }
    void UnbindVariable() override { Note("Unbind"); }

    // Hooks may capture a test's locals by reference; an empty one is skipped.
    std::function<void()> onTick;

private:
    void Note(const char* what) { Journal().push_back(name() + "." + what); }
};

class TickerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TakeJournal();
    }

    Member& Make(const std::string& name, bool tickFlag = true, Ticker* with = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Flags and ticker are read when the object is enabled, so they are filled in while it is
        // inactive. Activating it first would leave the member out of the passes.
        object->SetActive(false);
        auto* member = object->AddComponent<Member>();
        member->ticker = with ? with : &ticker;
        member->tick = tickFlag;
        object->SetActive(true);
        return *member;
    }

    // The Tick calls of one frame, in order.
    std::vector<std::string> TicksOfOneFrame() {
        // Drops the lines left by setting up, such as Bind and Listen.
        TakeJournal();
        StepFrames(1);
        std::vector<std::string> ticks;
        for (auto& line : TakeJournal()) {
            // The dot matters: "A.EarlyTick" does not end with ".Tick". For "A.Tick" the five
            // characters are cut off and "A" remains.
            if (line.ends_with(".Tick"))
                ticks.push_back(line.substr(0, line.size() - 5));
        }
        return ticks;
    }

    static int DriverCount() {
        int count = 0;
        // Searches both scenes, as the driver has to outlive a scene load. Destroyed objects may
        // still be listed, so only live ones count.
        for (auto* scene : {&Engine::Scenes::active(), &Engine::Scenes::persistent()}) {
            for (auto* root : scene->rootObjects())
                count += root->IsAlive() && root->name() == "Ticker";
        }
        return count;
    }

    Ticker ticker;
};

using Names = std::vector<std::string>;

TEST_F(TickerTest, EnableAndDisableRunTheSequenceInOrder) {
    Member& member = Make("M");
    EXPECT_EQ(TakeJournal(), (Names{"M.Bind", "M.Listen", "M.DoEnable"}));
    member.gameObject().SetActive(false);
    // Leaving mirrors joining in reverse, so DoDisable still runs with its listeners and variables
    // attached.
    EXPECT_EQ(TakeJournal(), (Names{"M.DoDisable", "M.StopListen", "M.Unbind"}));
}

TEST_F(TickerTest, FlagsSelectPhasesAndEachPassKeepsJoiningOrder) {
    Make("None", false);
    Member& all = Make("All", false);
    // Switched off while the flags change, because they take effect at the next enabling.
    all.gameObject().SetActive(false);
    all.earlyTick = all.tick = all.lateTick = all.fixedTick = true;
    all.gameObject().SetActive(true);
    TakeJournal();
    StepFrames(1, 0.02f);
    // None has no flag set and so adds no line. The 0.02 s frame brings one fixed step, which runs
    // ahead of the other phases.
    EXPECT_EQ(TakeJournal(), (Names{"All.FixedTick", "All.EarlyTick", "All.Tick", "All.LateTick"}));
}

TEST_F(TickerTest, ReEnablingMovesAMemberToTheEnd) {
    Member& a = Make("A");
    Make("B");
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "B"}));
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(TicksOfOneFrame(), (Names{"B", "A"}));
}

TEST_F(TickerTest, APassWalksTheListAsItStoodWhenItBegan) {
    Member& a = Make("A");
    Member& b = Make("B");
    Member* late = nullptr;
    a.onTick = [&] {
        b.gameObject().SetActive(false);  // B was not reached yet: still called in this pass
        if (!late)
            late = &Make("Late");  // joins now: first called in the next pass
    };
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "B"}));
    a.onTick = nullptr;
    // B left and Late joined during the previous pass; both changes show from this one on.
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "Late"}));
}

TEST_F(TickerTest, DuplicateSubscriptionsAndRemovalOfTheLastEqualEntry) {
    Member& a = Make("A");
    Make("B");
    // A already joined when it was enabled, so this adds a second entry behind B and A is called
    // twice per frame.
    ticker.SubTick(a);
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "B", "A"}));
    ticker.UnsubTick(a);
    // Removing the first entry instead would have left B before A.
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "B"}));
}

TEST_F(TickerTest, TheDriverIsCreatedOnceOnTheFirstSubscriptionAndAgainAfterItIsDestroyed) {
    // Without a tick flag A does not subscribe, so no driver exists yet and the next call removes
    // something that was never there.
    Member& a = Make("A", false);
    ticker.UnsubTick(a);
    EXPECT_EQ(DriverCount(), 0) << "leaving never creates the driver";
    ticker.SubTick(a);
    Make("B");
    EXPECT_EQ(DriverCount(), 1);
    Engine::Destroy(&ticker.tickerMono()->gameObject());
    // With the driver gone nobody starts a pass, but the ticker still holds its list.
    EXPECT_TRUE(TicksOfOneFrame().empty());
    Make("C");
    EXPECT_EQ(DriverCount(), 1);
    // C's subscription brought a new driver, and A and B are called again without having rejoined.
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "B", "C"}));
}

TEST_F(TickerTest, AFailingMemberEndsThatPassOnly) {
    Member& a = Make("A");
    Make("B");
    a.onTick = [] { throw std::runtime_error("tick failed"); };
    Engine::LogCapture log;
    // The exception is logged rather than passed on to StepFrames. B misses this one frame, and
    // both members keep their places.
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A"}));
    EXPECT_TRUE(log.Contains("tick failed", Engine::LogLevel::Error));
    a.onTick = nullptr;
    EXPECT_EQ(TicksOfOneFrame(), (Names{"A", "B"}));
}

TEST_F(TickerTest, ManualTweensAdvanceOnlyAfterATickPassThatSucceeds) {
    Member& member = Make("M");
    float value = 0;
    Engine::Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Engine::Ease::Linear)
        .SetUpdateMode(Engine::UpdateMode::Manual);
    Engine::LogCapture log;
    member.onTick = [] { throw std::runtime_error("tick failed"); };
    StepFrames(6);
    // The failed passes held the tween back for six frames.
    EXPECT_EQ(value, 0.0f);
    member.onTick = nullptr;
    StepFrames(6);
    // Six frames of 1/60 s make 0.1 of a linear 1 s tween from 0 to 1. The time lost to the
    // failing frames is not made up, or the value would be 0.2.
    EXPECT_NEAR(value, 0.1f, 1e-5f);
}

TEST_F(TickerTest, TheDriverSurvivesASceneLoadAndKeepsDrivingWhatSurvives) {
    auto& registry = Engine::Registry::Instance();
    Engine::RegisterTypes(registry);
    Kelvane::RegisterTypes(registry);
    ASSERT_TRUE(Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/content/framework").empty());
    Member& kept = Make("Kept");
    Engine::DontDestroyOnLoad(&kept.gameObject());
    Make("Left");
    StepFrames(1);
    // Remembered so that a replacement driver made during the load would be told apart from the
    // original.
    const Engine::Handle<TickerMono> driver(ticker.tickerMono());

    auto load = Engine::SceneManager::LoadSceneAsync("Empty");
    // Loading moves on with the frames; the limit of five turns a stuck load into a failed
    // assertion instead of an endless loop.
    for (int frame = 0; frame < 5 && !load->isDone(); ++frame)
        StepFrames(1);
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(driver.Get(), ticker.tickerMono());
    EXPECT_EQ(DriverCount(), 1);
    // Left went with its scene, while Kept was moved out of it beforehand and needs no new
    // subscription.
    EXPECT_EQ(TicksOfOneFrame(), (Names{"Kept"}));
    Engine::Content::Release();
}

TEST_F(TickerTest, ATickFlagWithoutTickerIsLoggedAndTheRestOfBothSequencesRuns) {
    Engine::LogCapture log;
    // Built by hand, since Make would supply a ticker.
    Engine::GameObject* object = Engine::GameObject::Create("Orphan");
    object->SetActive(false);
    auto* member = object->AddComponent<Member>();
    member->tick = true;
    object->SetActive(true);
    EXPECT_TRUE(log.Contains("'Orphan' has tick flags but no ticker", Engine::LogLevel::Error));
    Engine::Destroy(object);
    // No frame is stepped after Destroy, so the leaving sequence runs within that call.
    EXPECT_EQ(TakeJournal(), (Names{"Orphan.Bind", "Orphan.Listen", "Orphan.DoEnable", "Orphan.DoDisable",
                                    "Orphan.StopListen", "Orphan.Unbind"}));
}

class FlaggedAsset : public BaseSO {
public:
    void Tick() override { ++ticks; }
    int ticks = 0;
};

TEST_F(TickerTest, DataAssetFlagsTakeEffectOnlyThroughEnable) {
    FlaggedAsset asset;
    asset.ticker = &ticker;
    asset.tick = true;
    // M's subscription creates the driver, so passes do run in the next two frames and the asset's
    // count of 0 is down to the missing Enable.
    Make("M");
    StepFrames(2);
    EXPECT_EQ(asset.ticks, 0);
    asset.Enable();
    StepFrames(2);
    asset.Disable();
    StepFrames(2);
    // Only the two frames between Enable and Disable count, out of six.
    EXPECT_EQ(asset.ticks, 2);
}

}  // namespace
}  // namespace Kelvane::Core
