// The home scene from the content through its launcher: the tab bar over the pages, tabs tapped through the event
// system with their selection tweens, the badges of the tab buttons, and what the launcher does at start, pause
// and quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/Evolve.h"
#include "combat/progression/EvolveManager.h"
#include "combat/skills/Skill.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// Checks the frame around the pages: which page and button are active, how the selection tweens
// run, when badges appear and what is written at pause and quit. The ready event comes while the
// scene opens, so its listener is added in SetUp, before any test calls OpenHome. Values that
// opening should read or correct are likewise set before that call. Afterwards the tests tap
// buttons or change variables and assets, and read the outcome from the scene, the journal or the
// save file.
class HomeShellTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Listen(Asset<Kelvane::Events::Event>("loadingDoneEvent"), "ready");
    }
    static UI::TabButton& ButtonOf(const std::string& name) { return Get<UI::TabButton>(Button(name)); }
    // The three values that selection animates: 1, 0 and 1 at rest, 1.5, 35 and 1.93 when
    // selected.
    struct Look {
        float scale, y, width;
    };
    // Returns a copy, so a look taken in the middle of a tween stays as it was while the button
    // moves on.
    static Look LookOf(const std::string& name) {
        UI::TabButton& button = ButtonOf(name);
        return {button.icon->localScale().x, button.icon->localPosition().y, button.layoutElement->flexibleWidth()};
    }
};

// Each name serves both for a page and for its button in the bar.
const char* const kPages[] = {"Shop", "Fight", "Hero", "Weapons", "Evolve", "Artifacts"};

TEST_F(HomeShellTest, TheSceneOpensOnTheFightTabOverTheTabBarAndIsReady) {
    // Stopped on purpose before opening, so that the scale of 1 found below can only come from the
    // scene's start.
    Engine::Time::SetTimeScale(0.0f);
    OpenHome();
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"ready"});
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(controller->Current(), controller->GetPopup<UI::TabPopup>());
    for (const char* page : kPages)
        EXPECT_EQ(Active(Page(page)), std::string(page) == "Fight") << page;
    EXPECT_TRUE(ButtonOf("Fight").selected);
    EXPECT_TRUE(Active(Button("Fight") + "/Big"));
    EXPECT_FALSE(Active(Button("Fight") + "/Small"));
    EXPECT_FALSE(Active(Button("Hero") + "/Big"));
}

TEST_F(HomeShellTest, EachTappedTabShowsItsPageAndGrowsItsButton) {
    OpenHome();
    for (const char* tapped : kPages) {
        // TapTab lets the tweens finish, which is why exact end values can be compared right after
        // it.
        TapTab(tapped);
        for (const char* page : kPages) {
            const bool selected = std::string(page) == tapped;
            EXPECT_EQ(Active(Page(page)), selected) << tapped << " tapped, " << page;
            const Look look = LookOf(page);
            EXPECT_FLOAT_EQ(look.scale, selected ? 1.5f : 1.0f) << tapped << " tapped, " << page;
            EXPECT_FLOAT_EQ(look.y, selected ? 35.0f : 0.0f) << tapped << " tapped, " << page;
            EXPECT_FLOAT_EQ(look.width, selected ? 1.93f : 1.0f) << tapped << " tapped, " << page;
        }
    }
    // The selected cell is the widest of the bar.
    const auto wide = static_cast<Engine::RectTransform&>(Find(Button("Artifacts"))->transform()).rect();
    const auto narrow = static_cast<Engine::RectTransform&>(Find(Button("Shop"))->transform()).rect();
    // The loop ended on Artifacts, so that is the selected button. Its share of the width is 1.93
    // to 1, and the factor of 1.5 leaves a margin for the layout.
    EXPECT_GT(wide.width, narrow.width * 1.5f);
}

TEST_F(HomeShellTest, ATabSelectedMidTweenTurnsBackFromWhereItsLookStands) {
    OpenHome();
    // A plain Tap and not TapTab, so the tween is still running when the look is read.
    Tap(*Find(Button("Hero")));
    StepSeconds(0.1f);
    const Look midway = LookOf("Hero");
    // These two limits make sure the look really is between the ends. Without them the test could
    // pass on a tween that had not begun or was already over.
    ASSERT_GT(midway.scale, 1.05f);
    ASSERT_LT(midway.scale, 1.45f);
    Tap(*Find(Button("Fight")));
    // The new tweens start where the killed ones stopped: no jump to either end.
    const Look turning = LookOf("Hero");
    // No frame passes between the tap and this look, so a value close to midway is expected. A
    // restart from the selected look would begin at 1.5.
    EXPECT_LT(turning.scale, midway.scale + 0.2f);
    EXPECT_GT(turning.scale, 1.0f);
    StepSeconds(0.25f);
    const Look settled = LookOf("Hero");
    EXPECT_FLOAT_EQ(settled.scale, 1.0f);
    EXPECT_FLOAT_EQ(settled.y, 0.0f);
    EXPECT_FLOAT_EQ(settled.width, 1.0f);
    EXPECT_FLOAT_EQ(LookOf("Fight").scale, 1.5f);
}

TEST_F(HomeShellTest, TheBadgesFollowWhatTheyWatch) {
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    auto* evolve = Asset<EvolveManager>("evolveManager");
    auto* skills = Asset<SkillManager>("skillManager");
    // Has to come before the scene opens, because the list of steps that the badge and this test
    // read is built here.
    evolve->Initialize();  // as the first scene does
    OpenHome();
    const std::string evolveBadge = Button("Evolve") + "/Noti";
    const std::string artifactBadge = Button("Artifacts") + "/Noti";
    const std::string weaponBadge = Button("Weapons") + "/Noti";
    ASSERT_FALSE(evolve->Evolves.empty());
    const double firstStep = static_cast<double>(evolve->Evolves[0]->Cost);
    struct Case {
        const char* what;
        double gold;
        bool evolveShown;
    };
    // The last two rows mark the limit: one coin less hides the badge, the exact price shows it.
    for (const Case& row : {Case{"no gold", 0, false}, Case{"one below the first step", firstStep - 1, false},
                            Case{"the first step's price", firstStep, true}}) {
        gold->SetValue(row.gold);
        // Read without stepping a frame, so this badge must answer the gold's own change.
        EXPECT_EQ(Active(evolveBadge), row.evolveShown) << row.what;
    }
    // The evolve level moving on makes the next, dearer step the one to afford.
    Asset<Kelvane::Variables::IntegerVariable>("evolveLevel")->SetValue(1);
    // The gold still equals the first step's price, so the expected value comes from comparing the
    // second step's price with it.
    EXPECT_EQ(Active(evolveBadge), static_cast<double>(evolve->Evolves[1]->Cost) <= firstStep);

    // An artifact becoming upgradable tells the badge through its own change.
    Artifact* artifact = Asset<Artifacts>("artifacts")->artifacts[0];
    // Gold is plentiful here, so the lock is the only thing left that can hold the badge back.
    gold->SetValue(1e9);
    EXPECT_FALSE(Active(artifactBadge)) << "every artifact locked";
    artifact->Unlock();
    artifact->SetCard(artifact->CardCost());
    artifact->OnChangedEvent.Invoke();
    EXPECT_TRUE(Active(artifactBadge));
    // The cards are still there, so it is the missing gold that hides the badge again.
    gold->SetValue(0);
    EXPECT_FALSE(Active(artifactBadge));

    // The weapon badge polls: a weapon that becomes upgradable shows it on the next frame.
    skills->SetAllUnnew();
    StepFrames(1);
    // The new marks were cleared just before, which leaves an upgrade as the reason for the badge
    // to return.
    EXPECT_FALSE(Active(weaponBadge));
    WeaponSkill* weapon = nullptr;
    // Empty entries are skipped. The loop has no break, so it ends with the last unlocked weapon
    // below its top level.
    for (WeaponSkill* candidate : skills->weapons) {
        if (candidate && candidate->Unlocked() && candidate->Level() < candidate->MaxLevel())
            weapon = candidate;
    }
    ASSERT_NE(weapon, nullptr);
    weapon->SetCard(weapon->CardCost());
    StepFrames(1);
    // The gold is still zero from the artifact check, so for this badge enough cards will do.
    EXPECT_TRUE(Active(weaponBadge));
}

TEST_F(HomeShellTest, TheTopBarShowsTheCurrenciesInShortText) {
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    auto* diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
    OpenHome();
    const auto amount = [](const char* pill) {
        return Get<Engine::Text>(std::string(kTabs) + "/Top/" + pill + "/Amount").text();
    };
    struct Case {
        double value;
        const char* text;
    };
    // Amounts are rounded to one decimal and a zero decimal is dropped: 1999 is 1.999 thousand and
    // becomes "2k", 1540 becomes "1.5k". Below a thousand the number stays whole.
    for (const Case& row :
         {Case{0, "0"}, Case{999, "999"}, Case{1'999, "2k"}, Case{1'540, "1.5k"}, Case{2'500'000, "2.5m"}}) {
        gold->SetValue(row.value);
        diamond->SetValue(row.value);
        EXPECT_EQ(amount("Gold"), row.text) << row.value;
        EXPECT_EQ(amount("Diamond"), row.text) << row.value;
    }
}

TEST_F(HomeShellTest, PausingNotesTheTimeAndSavesAndAResumeWritesNothing) {
    // The replaced clock counts ten million ticks to a second, so the variable is expected to hold
    // 1,700,000,000 seconds.
    Kelvane::Utils::TimeUtils::SetClock([] { return int64_t{1'700'000'000} * 10'000'000; },
                                        [](int64_t) { return int64_t{0}; });
    OpenHome();
    auto* lastActive = Asset<Kelvane::Variables::DoubleVariable>("lastTimeActive");
    const std::filesystem::path save = std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat";
    // With the old file gone, finding one after the pause proves that it was written then. The 5
    // set next does the same for the time, as the clock cannot give that value.
    std::filesystem::remove(save);
    lastActive->SetValue(5);
    Engine::Application::SetPaused(true);
    EXPECT_DOUBLE_EQ(lastActive->Value(), 1'700'000'000.0);
    EXPECT_TRUE(std::filesystem::exists(save));
    std::filesystem::remove(save);
    // The marker and the missing file are prepared again, this time to show that a resume leaves
    // both alone.
    lastActive->SetValue(5);
    Engine::Application::SetPaused(false);
    EXPECT_DOUBLE_EQ(lastActive->Value(), 5.0);
    EXPECT_FALSE(std::filesystem::exists(save));
    // The marker is still in place, so the time and the file found below come from quitting.
    Engine::Application::Quit();
    EXPECT_DOUBLE_EQ(lastActive->Value(), 1'700'000'000.0);
    EXPECT_TRUE(std::filesystem::exists(save));
    // The clock is static and would stay replaced for later tests in the same process.
    Kelvane::Utils::TimeUtils::SetClock(nullptr, nullptr);
}

}  // namespace
}  // namespace Torvask::Testing
