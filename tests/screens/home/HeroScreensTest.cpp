// The hero tab and its popups on the real home scene: the panel for each way a class is unlocked, the upgrade for
// gold, the cells, the stat rows, the advertisement that brings a piece, the ninth opening the unlock popup, and the
// pre-run hero pick opened from the fight tab.
#include <gtest/gtest.h>

#include "combat/progression/Class.h"
#include "combat/progression/ClassManager.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/stats/Stat.h"
#include "engine/anim/AnimationTracks.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/variables/Variables.h"
#include "screens/home/HeroScreens.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// Covers the ways a hero is looked at, upgraded, unlocked and picked. The class variable in shown
// links the screens: tapping a cell writes it, the tab redraws from it, and the piece popup works
// for the class it holds. Tests therefore prepare gold, pieces or the class first, act through a
// tap or a direct call, and read the result from the class assets as well as from the page.
// Advertisements are answered by the test through request, which it creates only where it needs
// one.
class HeroScreensTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        shown = Asset<ClassVariable>("upgradeClass");
        gunner = Asset<Class>("classGunner");
        ranger = Asset<Class>("classRanger");
        warden = Asset<Class>("classWarden");
    }
    // The held request was built on an event asset, so it goes before the base takes the rest
    // down.
    void TearDown() override {
        request.reset();
        HomeTest::TearDown();
    }
    void Open() {
        OpenHome();
        TapTab("Hero");
        tab = &Get<UI::ClassTab>(Page("Hero"));
    }
    // Three similar names are in use: this helper tells whether a part of the top panel is active,
    // shown is the variable with the class on display, and tab->Shown() is the class the tab took
    // from it.
    bool Shown(const char* part) const { return Active(Page(std::string("Hero/Top/") + part)); }
    std::string TextOf(const char* part) const {
        return Get<Engine::Text>(Page(std::string("Hero/Top/") + part)).text();
    }

    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    ClassVariable* shown = nullptr;
    Class* gunner = nullptr;
    Class* ranger = nullptr;
    Class* warden = nullptr;
    UI::ClassTab* tab = nullptr;
    std::unique_ptr<HeldRequest> request;
};

TEST_F(HeroScreensTest, TheTabOpensOnTheFirstClassAndShowsEachWayToUnlockOne) {
    Open();
    // Nothing in the test has chosen a class yet, so the tab has to fall back to one by itself.
    ASSERT_EQ(tab->Shown(), gunner) << "never blank";
    ASSERT_NE(tab->Figure(), nullptr);
    struct Case {
        Class* shownClass;
        bool ads, shop, reach, upgrade;
        const char* level;
    };
    // A shop-only class exists only in tests: the ranger made one for the case.
    const Case cases[] = {
        {gunner, false, false, false, true, "1"},
        {ranger, true, false, false, false, "?"},
        {warden, false, false, true, false, "?"},
    };
    for (const Case& row : cases) {
        // No frame is stepped between this and the checks, so the tab must redraw within the
        // SetValue call.
        shown->SetValue(row.shownClass);
        SCOPED_TRACE(row.shownClass->id);
        EXPECT_EQ(Shown("Ads"), row.ads);
        EXPECT_EQ(Shown("Shop"), row.shop);
        EXPECT_EQ(Shown("Reach"), row.reach);
        EXPECT_EQ(Shown("Upgrade"), row.upgrade);
        EXPECT_EQ(TextOf("Level/Text"), row.level);
        // A locked class keeps its figure, tinted black so that only the outline can be seen.
        EXPECT_EQ(tab->Figure()->color(),
                  row.shownClass->Unlocked() ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 1));
    }
    // This works only straight after the loop, while its last row still has the warden on display.
    EXPECT_EQ(TextOf("Reach"), Engine::Strings::Format("Reach lv. {0}\nto get", warden->levelReward));
    // A plain field that is read when the class comes on display, so it has to be set before the
    // ranger is shown. It takes precedence over the advertisement panel the ranger had in the
    // table.
    ranger->shopOnly = true;
    shown->SetValue(gunner);
    shown->SetValue(ranger);
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_FALSE(Shown("Ads"));
    EXPECT_FALSE(Shown("Reach"));
    ranger->shopOnly = false;
    // Back on an unlocked class the ultimate reads as authored again, not "???".
    shown->SetValue(gunner);
    EXPECT_EQ(TextOf("Ultimate/Name"), "Ultimate");
    EXPECT_EQ(TextOf("Title"), gunner->title);
}

TEST_F(HeroScreensTest, TheUpgradeTakesTheCostReadBeforeIt) {
    Open();
    // Kept from level 1. The gold left at the end is measured against this number and not against
    // what Cost() returns after the upgrade.
    const double cost = static_cast<double>(gunner->Cost());
    auto& button = Get<Kelvane::UI::Buttons::CostButton>(Page("Hero/Top/Upgrade"));
    gold->SetValue(cost - 1);
    EXPECT_FALSE(button.button->enabled()) << "one coin short";
    // Called directly, since a disabled button would swallow a tap. It shows that the handler
    // checks the gold itself.
    tab->OnClickUpgrade();
    EXPECT_EQ(gunner->Level(), 1);
    // The 7 extra coins make the charge visible: exactly 7 must remain, so the price was taken
    // once and in full.
    gold->SetValue(cost + 7);
    EXPECT_TRUE(button.button->enabled());
    EXPECT_TRUE(Active(Page("Hero/Classes/Gunner/Noti")));
    Tap(button.gameObject());
    EXPECT_EQ(gunner->Level(), 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(gold->Value()), 7.0);
    EXPECT_EQ(TextOf("Level/Text"), "2");
    EXPECT_EQ(Get<Engine::Text>(Page("Hero/Classes/Gunner/Level/Text")).text(), "2");
    // At the top level neither the button nor the badge shows.
    gunner->SetLevel(gunner->maxLevel);
    // Far more gold than needed, so only the level limit can be what hides the button and the
    // badge.
    gold->SetValue(1e12);
    // Raised by hand so that the panel and the cell redraw after the level was set on the class.
    gunner->OnChangedEvent.Invoke();
    EXPECT_FALSE(Shown("Upgrade"));
    EXPECT_FALSE(Active(Page("Hero/Classes/Gunner/Noti")));
}

TEST_F(HeroScreensTest, TheCellsPutTheirClassOnDisplayAndShowThePiecesOfALockedOne) {
    Class::Pieces pieces{};
    // The other seven pieces are false from the empty braces. The set is stored before Open, so
    // the cell finds it at its first show.
    pieces[0] = pieces[4] = true;
    ranger->SetJigsaw(pieces);
    Open();
    Tap(*Find(Page("Hero/Classes/Ranger")));
    EXPECT_EQ(shown->Value(), ranger);
    EXPECT_TRUE(Active(Page("Hero/Classes/Ranger/Arrow")));
    EXPECT_FALSE(Active(Page("Hero/Classes/Gunner/Arrow")));
    auto& cell = Get<UI::ClassButton>(Page("Hero/Classes/Ranger"));
    EXPECT_NE(cell.icon->material(), nullptr) << "grey";
    std::vector<bool> owned;
    for (const auto& piece : cell.jigsaw->jigsawPieces)
        owned.push_back(piece->gameObject().activeSelf());
    // Position i in this list is piece i, so only the first and the fifth of nine are visible.
    EXPECT_EQ(owned, (std::vector<bool>{true, false, false, false, true, false, false, false, false}));
    EXPECT_FALSE(cell.levelPanel->activeSelf());
    // The stat rows show the hero with the class on display.
    tab->OnClassChanged(gunner);
    auto& maxHp = Get<Engine::Text>(Page("Hero/Top/Stats/MaxHp/Value"));
    // The format keeps at most one decimal and drops a zero: 12.5 stays "12.5" and 120.0 becomes
    // "120".
    EXPECT_EQ(maxHp.text(), Engine::Strings::Format("{0:0.#}", Asset<Stat>("playerMaxHp")->TalentValue));
}

TEST_F(HeroScreensTest, EachAdvertisementBringsAPieceAndTheNinthUnlocksTheClass) {
    // Holds the requests for a rewarded advertisement, so none completes until the test calls
    // OnCompleted.
    request = std::make_unique<HeldRequest>(*Asset<Kelvane::Events::AdsShowRewardedEvent>("adsShowRewardedEvent"));
    Listen(Asset<Kelvane::Events::Event>("showUnlockHeroPopupEvent"), "unlocked");
    Class::Pieces pieces{};
    // Seven of nine pieces are owned, so the first advertisement leaves one missing and the second
    // unlocks the class.
    for (int i = 0; i < 7; ++i)
        pieces[static_cast<size_t>(i)] = true;
    ranger->SetJigsaw(pieces);
    Open();
    shown->SetValue(ranger);
    Tap(*Find(Page("Hero/Top/Ads")));
    StepSeconds(0.3f);
    auto* piecePopup = controller->GetPopup<UI::GetHeroPiecePopup>();
    ASSERT_EQ(controller->Current(), piecePopup);
    piecePopup->OnAdsClicked();
    ASSERT_EQ(request->count, 1);
    // Only the completion callback is set. An advertisement that is unavailable or closed early
    // therefore has nothing to call and brings no piece.
    EXPECT_FALSE(request->last.OnAvailable || request->last.OnNotAvailable || request->last.OnClosed);
    request->last.OnCompleted();
    EXPECT_EQ(ranger->GetMissingPieces().size(), 1u);
    EXPECT_EQ(controller->Current(), piecePopup) << "stays open before the ninth";
    piecePopup->OnAdsClicked();
    request->last.OnCompleted();
    EXPECT_TRUE(ranger->Unlocked());
    // One entry for two completed advertisements: the event is raised for the unlock and not for
    // each piece.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"unlocked"});
    EXPECT_FALSE(piecePopup->gameObject().activeSelf()) << "closed without animation";
    StepSeconds(0.3f);
    auto* unlockPopup = controller->GetPopup<UI::UnlockHeroPopup>();
    EXPECT_EQ(controller->Current(), unlockPopup);
    EXPECT_EQ(unlockPopup->title->text(), ranger->title);
    // A completion for a class that is no longer collected from pieces adds nothing, and one arriving after the
    // scene is gone still reaches the class.
    request->last.OnCompleted();
    EXPECT_TRUE(ranger->Unlocked());
    Class* ninja = Asset<Class>("classNinja");
    shown->SetValue(ninja);
    Tap(*Find(Page("Hero/Top/Ads")));
    StepSeconds(0.3f);
    controller->GetPopup<UI::GetHeroPiecePopup>()->OnAdsClicked();
    // A copy, so it can still be called after the popup that made it has gone with its scene.
    auto late = request->last.OnCompleted;
    Engine::SceneManager::LoadSceneAsync("Launcher");
    // The scene loads asynchronously and needs a few frames to replace the home scene.
    StepFrames(3);
    late();
    // The ninja started with none of its nine pieces, so the late completion brought exactly one.
    EXPECT_EQ(ninja->GetMissingPieces().size(), 8u);
}

TEST_F(HeroScreensTest, ThePreRunPickOffersTheUnlockedHeroesAndAPickDancesIntoTheRun) {
    Listen(Asset<Kelvane::Events::LoadingScreenEvent>("loadingScreenEvent"), "load");
    auto* picked = Asset<ClassVariable>("selectedClass");
    OpenHome();
    auto* tabs = controller->GetPopup<UI::TabPopup>();
    auto* pick = controller->GetPopup<UI::SelectClassPopup>();
    Tap(*Find(Page("Fight/Play/PickHero")));
    ASSERT_EQ(controller->Current(), pick) << "shown at once, without animation";
    EXPECT_FALSE(tabs->canvasGroup->interactable()) << "the tab bar waits underneath";
    EXPECT_EQ(tabs->canvasGroup->alpha(), 0.0f);
    const std::vector<Class*>& classes = Asset<ClassManager>("classManager")->classes;
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(pick->Buttons().size(), classes.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        UI::SelectClassButton& cell = *pick->Buttons()[i];
        const bool unlocked = classes[i]->Unlocked();
        EXPECT_EQ(cell.Shown(), classes[i]);
        EXPECT_EQ(cell.title->text(), classes[i]->title);
        ASSERT_NE(cell.Figure(), nullptr) << classes[i]->title;
        EXPECT_EQ(cell.Figure()->color(), unlocked ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 1));
        EXPECT_EQ(cell.selectButton->activeSelf(), unlocked) << classes[i]->title;
    }
    // Tested with its parents included, because a button under an inactive parent could not be
    // tapped.
    ASSERT_TRUE(pick->backButton->activeInHierarchy());

    // Back to the tabs; a class unlocked meanwhile can be picked at the next show.
    Tap(*pick->backButton);
    EXPECT_EQ(controller->Current(), tabs);
    EXPECT_FALSE(pick->gameObject().activeSelf()) << "closed without animation";
    ranger->Unlock();
    Tap(*Find(Page("Fight/Play/PickHero")));
    // The cell is taken by position, and the check on the next line makes sure it is the ranger's
    // before it is tapped.
    UI::SelectClassButton& rangerCell = *pick->Buttons()[1];
    ASSERT_EQ(rangerCell.Shown(), ranger);
    ASSERT_TRUE(rangerCell.selectButton->activeSelf());

    // Drops older entries, so that an empty journal below means no load has been asked for since
    // the pick.
    journal.Take();
    Tap(*rangerCell.selectButton);
    EXPECT_EQ(picked->Value(), ranger);
    for (const auto& cell : pick->Buttons())
        EXPECT_FALSE(cell->selectButton->activeSelf()) << "no second pick while the first dances";
    EXPECT_FALSE(pick->backButton->activeSelf());
    // Track 0 has no entry when nothing plays on it, hence the null check before the name is read.
    Engine::TrackEntry* dance = rangerCell.Figure()->tracks()->GetCurrent(0);
    ASSERT_NE(dance, nullptr);
    EXPECT_EQ(dance->animation().name, ranger->danceAnim);
    EXPECT_FALSE(dance->loop);
    // Taken from the animation itself, so the test follows the content. For a dance of 1.5 s the
    // journal must be empty at 1.4 s and hold the load by 1.6 s. The check after it keeps the
    // first step from being zero or negative.
    const float length = rangerCell.Figure()->GetAnimationDuration(ranger->danceAnim);
    ASSERT_GT(length, 0.1f);
    StepSeconds(length - 0.1f);
    EXPECT_TRUE(journal.Take().empty()) << "the run waits for the dance";
    StepSeconds(0.2f);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"load:GameScene 2"});
}

}  // namespace
}  // namespace Torvask::Testing
