// Offline gold: the first start, absences just short of and at the minimum, capped ones, rounding halves to even,
// launch and resume checks adding up, the clock and zone moved, the popup's trigger, and the resume event.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/rewards/ApplicationResumeRaiser.h"
#include "services/rewards/OfflineReward.h"
#include "tests/services/support/TestClock.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;
using Kelvane::Utils::TimeUtils;

class OfflineRewardTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        offline = Keep<OfflineReward>("test offline");
        offline->adventureLevel = Keep<Kelvane::Variables::IntegerVariable>("test level");
        offline->adventureLevel->SetValue(1);
        offline->lastTimeActive = Keep<Kelvane::Variables::DoubleVariable>("test last active");
        offline->lastTimeActive->id = "test_last_active";
        offline->lastTimeActive->isSavable = true;
        offline->minOfflineTime = 300;
        offline->maxOfflineTime = 28800;
        offline->goldFactor = 0.01f;
        offline->showOfflinePopupEvent = Keep<Kelvane::Events::Event>("test show offline");
        shows = std::make_unique<Counted>(*offline->showOfflinePopupEvent);
    }

    // The channel belongs to the content the base fixture releases: stop listening first.
    void TearDown() override {
        shows.reset();
        StageTest::TearDown();
    }

    struct Counted : Kelvane::Events::IEventListener<> {
        explicit Counted(Kelvane::Events::Event& event) : event(event) { event.AddListener(*this); }
        ~Counted() override { event.RemoveListener(*this); }
        void OnEventRaised() override { ++count; }
        Kelvane::Events::Event& event;
        int count = 0;
    };

    OfflineReward* offline = nullptr;
    std::unique_ptr<Counted> shows;
};

TEST_F(OfflineRewardTest, TheAbsencePaysByTheSecondAndLevelWithinItsBounds) {
    const struct {
        double absent;  // seconds; 0: nothing saved
        int level;
        float factor;
        double bonus;
        const char* line;
    } cases[] = {
        {0, 1, 0.01f, 0, "This is first time play, no offline reward"},
        {299, 1, 0.01f, 0, "OfflineTime: 299 < 300, no offline reward"},
        {300, 4, 0.01f, 12, "OfflineTime: 300, offline reward: 12"},
        {40000, 3, 0.01f, 864, "OfflineTime: 28800, offline reward: 864"},
        {400, 1, 0.03125f, 12, "OfflineTime: 400, offline reward: 12.5"},  // halves to even
        {432, 1, 0.03125f, 14, "OfflineTime: 432, offline reward: 13.5"},
        // The factor is a float: 0.01 widens to a little less, so this is 13.4999997.
        {1350, 1, 0.01f, 13, "OfflineTime: 1350, offline reward: 13.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.absent);
        GameData::Clear();
        offline->ResetBonus();
        TestClock clock;
        clock.Set("2024-05-07 10:00:00");
        offline->adventureLevel->SetValue(c.level);
        offline->goldFactor = c.factor;
        if (c.absent > 0)
            offline->lastTimeActive->SetValue(TimeUtils::CurrentSeconds() - c.absent);
        Engine::LogCapture log;
        offline->CheckLaunchingBonus();
        EXPECT_EQ(offline->Bonus(), c.bonus);
        EXPECT_EQ(offline->lastTimeActive->Value(), TimeUtils::CurrentSeconds());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].text, c.line);
    }
}

TEST_F(OfflineRewardTest, ChecksAddUpUntilThePopupPaysAndTheBonusIsNotKept) {
    TestClock clock;
    clock.Set("2024-05-07 10:00:00");
    offline->lastTimeActive->SetValue(TimeUtils::CurrentSeconds() - 1000);
    offline->TryTriggerBonus();
    EXPECT_EQ(shows->count, 0);
    offline->CheckLaunchingBonus();
    clock.Advance(500);
    offline->CheckResumeBonus();
    EXPECT_EQ(offline->Bonus(), 15);
    offline->TryTriggerBonus();
    EXPECT_EQ(shows->count, 1);
    offline->OnAfterLoad();  // the asset loaded again: the bonus is gone, the last activity stays
    EXPECT_EQ(offline->Bonus(), 0);
    EXPECT_EQ(offline->lastTimeActive->Value(), TimeUtils::CurrentSeconds());
    offline->TryTriggerBonus();
    EXPECT_EQ(shows->count, 1);
}

TEST_F(OfflineRewardTest, MovingTheClockOrTheZoneMovesTheAbsence) {
    TestClock clock;
    clock.Set("2024-05-07 23:30:00", 1);
    offline->CheckLaunchingBonus();  // the first start
    clock.MoveZone(14);              // thirteen hours later on the local clock: capped to eight
    offline->CheckResumeBonus();
    EXPECT_EQ(offline->Bonus(), 288);
    clock.MoveZone(-5);  // nineteen hours back: a negative absence pays nothing
    Engine::LogCapture log;
    offline->CheckResumeBonus();
    EXPECT_EQ(offline->Bonus(), 288);
    EXPECT_EQ(log.entries().at(0).text, "OfflineTime: -68400 < 300, no offline reward");
    clock.Set("2024-05-08 00:00:00", -5);  // six and a half hours on from Tuesday 17:30
    offline->CheckResumeBonus();
    EXPECT_EQ(offline->Bonus(), 288 + 234);
}

TEST_F(OfflineRewardTest, TheResumeEventIsRaisedOnlyWhenTheApplicationComesBack) {
    Engine::GameObject* object = Engine::GameObject::Create("Resume");
    auto* raiser = object->AddComponent<ApplicationResumeRaiser>();
    raiser->resumeEvent = offline->showOfflinePopupEvent;
    raiser->Initialize();
    Engine::Application::SetPaused(true);
    EXPECT_EQ(shows->count, 0);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(shows->count, 1);
    EXPECT_EQ(&object->scene(), &Engine::Scenes::persistent());
}

}  // namespace
}  // namespace Torvask::Testing
