// The run's interface on the game's content (scene test/RunScreens): the popup controller with the HUD at the bottom
// of its stack, the skill choice, the pause screen, the map popups and the pick-up popups, driven by taps on the
// screen and by the controller's responses, on stepped real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/skills/Skill.h"
#include "combat/skills/SkillCollections.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/input/FloatingJoystick.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/variables/Variables.h"
#include "screens/common/Star.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/MapPopup.h"
#include "screens/run/NewSkillPopup.h"
#include "screens/run/PauseGamePopup.h"
#include "screens/run/SelectSkillItem.h"
#include "screens/run/SelectSkillPopup.h"
#include "stages/levels/Level.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

using Strings = std::vector<std::string>;
using UI::GamePopupController;

// The tests check order through the journal: the channels note their raises in one list, and each
// Take() empties it, so an expectation covers just what was raised since the previous Take().
class RunPopupsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pause = Asset<Kelvane::Events::BooleanEvent>("pauseGameEvent");
        roomClosed = Asset<Kelvane::Events::Event>("popupInRoomClosed");
        // A channel of the test's own, put into both map popups below so that the journal can hear
        // them switch the minimap.
        minimap = Keep<Kelvane::Events::BooleanEvent>("testToggleMinimap");
        diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
        offer = Asset<SkillCollection>("selectedSkill");
        OpenScene("test/RunScreens");
        controller = &Get<GamePopupController>("Interface (Clone)/Popups");
        hud = controller->GetPopup<UI::GameplayPopup>();
        choice = controller->GetPopup<UI::SelectSkillPopup>();
        pausePopup = controller->GetPopup<UI::PauseGamePopup>();
        map = controller->GetPopup<UI::MapPopup>();
        mapFound = controller->GetPopup<UI::MapFoundPopup>();
        newSkill = controller->GetPopup<NewSkillPopup>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them.
        ASSERT_TRUE(hud && choice && pausePopup && map && mapFound && newSkill);
        // The cast gives both list elements the same type, which the braced list needs to be
        // deduced.
        for (UI::MapPopup* popup : {map, static_cast<UI::MapPopup*>(mapFound)})
            popup->toggleCameraMinimap = minimap;
        // Listening starts after the scene is open, so anything raised while the launcher
        // initialises stays out of the journal.
        Listen(pause, "pause");
        Listen(roomClosed, "roomClosed");
        Listen(minimap, "minimap");
        Listen(Asset<Kelvane::Events::Event>("skillSelectPopupClosedEvent"), "closed");
        Listen(Asset<Kelvane::Events::LoadingScreenEvent>("loadingScreenEvent"), "load");
        StepFrames(1);
    }

    Skill* TestSkill(const char* name) { return Asset<Skill>(name); }
    // Replaces the whole offer. The popup has to be opened or rolled afterwards to show it, and
    // Card(i) then stands for the i-th skill given here.
    void Offer(std::vector<Skill*> skills) {
        offer->Clear();
        for (Skill* skill : skills)
            offer->Add(skill);
    }

    UI::SelectSkillItem& Card(int index) { return *choice->items[static_cast<size_t>(index)].Get(); }
    // Shown and Hidden are not opposites: a popup halfway through its fade, say at alpha 0.5, is
    // neither. A test that expects one of them has to step past the animation first.
    static bool Shown(const Kelvane::UI::Popups::BasePopup& popup) {
        return popup.gameObject().activeSelf() && popup.canvasGroup->alpha() == 1.0f;
    }
    // A popup can be hidden while its object stays active, as long as its alpha is 0. An inactive
    // parent counts as well.
    static bool Hidden(const Kelvane::UI::Popups::BasePopup& popup) {
        return !popup.gameObject().activeInHierarchy() || popup.canvasGroup->alpha() == 0.0f;
    }
    Engine::GameObject& HudElement(const char* path) { return hud->transform().Find(path)->gameObject(); }
    // Throws with the path when the element is missing, which ends the test with a readable
    // message.
    Engine::GameObject& Element(Kelvane::UI::Popups::BasePopup& popup, const char* path) {
        Engine::Transform* found = popup.transform().Find(path);
        if (!found)
            throw std::runtime_error(std::string("no ") + path);
        return found->gameObject();
    }

    // None of these are owned here: the assets belong to the content and the popups to the scene,
    // and both are gone after TearDown.
    Kelvane::Events::BooleanEvent* pause = nullptr;
    Kelvane::Events::Event* roomClosed = nullptr;
    Kelvane::Events::BooleanEvent* minimap = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    SkillCollection* offer = nullptr;
    GamePopupController* controller = nullptr;
    UI::GameplayPopup* hud = nullptr;
    UI::SelectSkillPopup* choice = nullptr;
    UI::PauseGamePopup* pausePopup = nullptr;
    UI::MapPopup* map = nullptr;
    UI::MapFoundPopup* mapFound = nullptr;
    NewSkillPopup* newSkill = nullptr;
};

TEST_F(RunPopupsTest, TheHudIsUpAloneAfterTheStartAndEveryOtherPopupIsHidden) {
    EXPECT_EQ(controller->Current(), hud);
    EXPECT_TRUE(Shown(*hud));
    for (Kelvane::UI::Popups::BasePopup* popup : std::vector<Kelvane::UI::Popups::BasePopup*>{
             choice, pausePopup, map, mapFound, newSkill, controller->GetPopup<WeaponBlueprintPopup>()})
        EXPECT_FALSE(popup->gameObject().activeSelf()) << popup->name();
}

TEST_F(RunPopupsTest, TheSkillChoiceOpensOneRealSecondAfterItsEventOverThePausedHud) {
    Offer({TestSkill("testRunStatSkill"), TestSkill("testRunUnlimitedSkill")});
    // With game time stopped, the popup can open only if its delay runs on real time.
    Engine::Time::SetTimeScale(0.0f);
    controller->ShowSelectSkillPopup();
    // The delay is 60 frames. At 58 the popup must still be closed and at 62 open, which leaves
    // two frames of slack on either side.
    StepFrames(58);
    EXPECT_FALSE(choice->gameObject().activeSelf());
    StepFrames(4);
    EXPECT_TRUE(choice->gameObject().activeSelf());
    // The pause comes with the opening, not with the request a second earlier.
    EXPECT_EQ(journal.Take(), (Strings{"pause:true"}));
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(*choice));
    EXPECT_TRUE(Hidden(*hud));
    EXPECT_EQ(controller->Current(), choice);
}

TEST_F(RunPopupsTest, TwoOfferedSkillsShowTwoCardsWithTheirLooksAndStars) {
    Skill* stat = TestSkill("testRunStatSkill");
    // The level is set before the card is filled, since both the stars and their count of lit ones
    // are read from the skill.
    stat->CurrentLevel = 2;
    Offer({stat, TestSkill("testRunUnlimitedSkill")});
    controller->ShowSelectSkillPopup();
    // 66 frames: the popup has just opened, and its cards already carry their contents although
    // the reveal is still running.
    StepSeconds(1.1f);
    EXPECT_TRUE(Card(0).gameObject().activeSelf());
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    EXPECT_FALSE(Card(2).gameObject().activeSelf());
    EXPECT_EQ(choice->titleText->text(), "CHOOSE SKILL");
    EXPECT_EQ(choice->rerollText->text(), "<sprite=0>10");

    EXPECT_EQ(Card(0).bg->sprite(), Asset<Engine::Sprite>("RunCardPurple"));
    EXPECT_EQ(Card(1).bg->sprite(), Asset<Engine::Sprite>("RunCardGreen"));
    EXPECT_EQ(Card(0).icon->sprite(), stat->icon);
    EXPECT_EQ(Card(0).desc->text(), "Max HP <color=green>+20</color>");
    // Five levels, two taken: five stars on their frame, the first two lit. No cap: neither stars nor frame.
    std::vector<bool> lit;
    for (const auto& star : Card(0).stars) {
        // Fatal, so that an inactive star is reported as such and not as a wrong pattern of lit
        // ones.
        ASSERT_TRUE(star->gameObject().activeSelf());
        lit.push_back(star->star->sprite() == Asset<Engine::Sprite>("RunStarOn"));
    }
    // Comparing the whole list also fixes the number of stars at five, the skill's highest level.
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(Card(0).cardElement->gameObject().activeSelf());
    EXPECT_FALSE(Card(1).cardElement->gameObject().activeSelf());
    for (const auto& star : Card(1).stars)
        EXPECT_FALSE(star->gameObject().activeSelf());
}

TEST_F(RunPopupsTest, TheTitleSaysWeaponOnlyWhenEveryOfferedSkillIsAWeaponOrItsUpgrade) {
    struct Case {
        std::vector<const char*> skills;
        const char* title;
    };
    // A weapon with its upgrade, an upgrade alone, a mixed offer in which one stat skill is enough
    // to change the title, and an offer without weapons.
    const std::vector<Case> cases = {
        {{"testRunWeaponSkill", "testRunWeaponUpgrade"}, "CHOOSE WEAPON"},
        {{"testRunWeaponUpgrade"}, "CHOOSE WEAPON"},
        {{"testRunWeaponSkill", "testRunStatSkill"}, "CHOOSE SKILL"},
        {{"testRunUnlimitedSkill"}, "CHOOSE SKILL"},
    };
    controller->ShowSelectSkillPopup();
    StepSeconds(1.1f);
    for (const Case& c : cases) {
        std::vector<Skill*> skills;
        for (const char* name : c.skills)
            skills.push_back(TestSkill(name));
        Offer(skills);
        // Rolling directly refills the open popup for each case, without the diamonds and the
        // waiting that the reroll button would need.
        choice->Roll();
        EXPECT_EQ(choice->titleText->text(), c.title) << c.skills.front();
    }
}

TEST_F(RunPopupsTest, CardsTakeTapsOnlyAfterTheRevealAndAPickActivatesTheSkillThenClosesInOrder) {
    Skill* stat = TestSkill("testRunStatSkill");
    Offer({stat, TestSkill("testRunUnlimitedSkill"), TestSkill("testRunWeaponUpgrade")});
    controller->ShowSelectSkillPopup();
    StepSeconds(1.0f + 0.2f);  // open and grown in
    // Drops the pause raised at the opening, so that the later checks see only what the pick
    // raises.
    journal.Take();
    // The reveal: 0.3 s, then a card every 0.3 s; 1.2 s in all for three cards.
    StepSeconds(1.0f);
    // The third card has its turn from 0.9 s to 1.2 s, so at 1.0 s it is in the middle of its
    // pulse and larger than its final size.
    EXPECT_GT(Card(2).transform().localScale().x, 1.0f) << "the last card is pulsing in";
    Tap(Card(0).gameObject());
    EXPECT_FALSE(stat->Activated) << "a card taken before the reveal ends";
    // The tap took two frames, so this ends about 1.33 s into the reveal, past its 1.2 s.
    StepSeconds(0.3f);
    Tap(Card(0).gameObject());
    EXPECT_TRUE(stat->Activated);
    EXPECT_FALSE(Card(1).gameObject().activeSelf());
    EXPECT_FALSE(Card(2).gameObject().activeSelf());
    // The skill is active at once, but the closing events wait for the picked card's own
    // animation.
    EXPECT_TRUE(journal.Take().empty());
    StepSeconds(0.1f + 0.75f + 0.1f);
    // The order matters: the choice reports its closing, then the game resumes, and only then does
    // the room hear that its popup is gone.
    EXPECT_EQ(journal.Take(), (Strings{"closed", "pause:false", "roomClosed"}));
    EXPECT_FALSE(choice->gameObject().activeSelf());
    EXPECT_EQ(controller->Current(), hud);
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(*hud));
}

TEST_F(RunPopupsTest, ARerollTakesExactlyItsCostAndARerollAfterTheRevealRevealsItsCardsAgain) {
    Offer({TestSkill("testRunStatSkill"), TestSkill("testRunUnlimitedSkill")});
    // A reroll costs 10, as the button's text says.
    diamond->SetValue(9);
    controller->ShowSelectSkillPopup();
    // Two cards are revealed in 0.9 s, so after 1.3 s both can be taken.
    StepSeconds(1.0f + 0.2f + 1.3f);  // open, grown in, revealed
    Engine::GameObject& reroll = Element(*choice, "SafeArea/Middle/Reroll");
    Tap(reroll);
    EXPECT_DOUBLE_EQ(diamond->Value(), 9) << "one diamond short: nothing happens";
    // A refused reroll must not start a new reveal either, which would switch the cards off.
    EXPECT_TRUE(Card(0).button->enabled());

    diamond->SetValue(10);
    // The new offer has to be in place before the tap, because the reroll fills the cards from the
    // collection.
    Offer({TestSkill("testRunWeaponSkill")});
    Tap(reroll);
    EXPECT_DOUBLE_EQ(diamond->Value(), 0);
    EXPECT_EQ(choice->titleText->text(), "CHOOSE WEAPON");
    EXPECT_FALSE(Card(1).gameObject().activeSelf());
    // The reroll locks the cards again; a button left enabled would let a skill be taken before
    // its card is revealed.
    EXPECT_FALSE(Card(0).button->enabled());
    // The new offer is revealed in its turn, so the run never stops at cards it cannot take.
    StepSeconds(1.3f);
    EXPECT_FLOAT_EQ(Card(0).transform().localScale().x, 1.0f);
    EXPECT_TRUE(Card(0).button->enabled());

    // From the pick on, the reroll is off.
    diamond->SetValue(10);
    Tap(Card(0).gameObject());
    EXPECT_FALSE(choice->rerollButton->isInteractable);
    // Calling the handler directly goes round the disabled button: the popup itself has to refuse
    // after a pick, and the balance stays at 10.
    choice->OnReRoll();
    EXPECT_DOUBLE_EQ(diamond->Value(), 10);
}

TEST_F(RunPopupsTest, AnEmptyOfferClosesTheChoiceUnseenAndLetsTheDoorsOpen) {
    Offer({});
    controller->ShowSelectSkillPopup();
    // 63 frames, three past the opening delay: the popup opens and closes again within them.
    StepSeconds(1.05f);
    // An empty offer still raises the full sequence. Without the last two events the game would
    // stay paused and the room would go on waiting.
    EXPECT_EQ(journal.Take(), (Strings{"pause:true", "closed", "pause:false", "roomClosed"}));
    EXPECT_FALSE(choice->gameObject().activeSelf());
    EXPECT_EQ(controller->Current(), hud);
    // Time enough for a show animation left running to bring the closed popup back, if there were
    // one.
    StepSeconds(0.5f);
    EXPECT_FALSE(choice->gameObject().activeSelf()) << "no show animation outside the stack";
    EXPECT_TRUE(Shown(*hud));
    EXPECT_TRUE(hud->canvasGroup->interactable());
}

TEST_F(RunPopupsTest, ThePauseButtonOpensThePauseScreenOnceWhichResumesOrLeavesForHome) {
    Engine::GameObject& button = HudElement("SafeArea/Top/Pause");
    // Taken once, before anything opens, so that both taps hit the same point of the screen even
    // when the pause screen covers the button.
    const Engine::Vector2 at = CentreOf(button);
    // Two quick taps: the second lands on the pause screen's dim, and showing the top again does nothing anyway.
    for (int tap = 0; tap < 2; ++tap) {
        // Press and release go into the same frame, unlike in Tap(), which spends a frame on each.
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    EXPECT_EQ(journal.Take(), (Strings{"pause:true"}));
    EXPECT_EQ(controller->Current(), pausePopup);
    StepSeconds(0.3f);
    EXPECT_TRUE(Hidden(*hud));

    Tap(Element(*pausePopup, "SafeArea/Panel/Resume"));
    EXPECT_EQ(journal.Take(), (Strings{"pause:false"}));
    EXPECT_FALSE(pausePopup->gameObject().activeSelf()) << "dismissed without animation";
    EXPECT_EQ(controller->Current(), hud);

    Tap(button);
    StepSeconds(0.3f);
    Tap(Element(*pausePopup, "SafeArea/Panel/Home"));
    // The pause:true comes from opening the screen again. Home lifts the pause before it asks for
    // the home scene, here with a minimum loading time of 2.
    EXPECT_EQ(journal.Take(), (Strings{"pause:true", "pause:false", "load:HomeScene 2"}));
}

TEST_F(RunPopupsTest, TheMapButtonFollowsWhetherTheCurrentStagesMapWasFound) {
    Engine::GameObject& button = HudElement("SafeArea/Top/Map");
    Asset<Kelvane::Variables::StringVariable>("currentLevelId")->SetValue("Stage_2");
    // The button is brought up to date in a frame, not by the change itself, so each change here
    // is followed by one step.
    StepFrames(1);
    EXPECT_FALSE(button.activeSelf());
    Asset<Level>("Stage_2")->SetMapUnlocked(true);
    StepFrames(1);
    EXPECT_TRUE(button.activeSelf());
    // The second stage's map stays unlocked; the button must go because the current stage is now a
    // different one.
    Asset<Kelvane::Variables::StringVariable>("currentLevelId")->SetValue("Stage_3");
    StepFrames(1);
    EXPECT_FALSE(button.activeSelf()) << "another stage's map";
}

TEST_F(RunPopupsTest, MapPopupsShowTheMinimapOverTheLiveHudAndTheFoundOneLetsTheDoorsOpen) {
    Asset<Kelvane::Variables::StringVariable>("currentLevelId")->SetValue("Stage_2");
    Asset<Level>("Stage_2")->SetMapUnlocked(true);
    StepFrames(1);
    ASSERT_TRUE(HudElement("SafeArea/Top/Map").activeInHierarchy());
    Tap(HudElement("SafeArea/Top/Map"));
    StepSeconds(0.3f);
    // The minimap is switched before the pause, both on opening and on closing.
    EXPECT_EQ(journal.Take(), (Strings{"minimap:true", "pause:true"}));
    EXPECT_EQ(map->levelTxt->text(), "Stage 2");
    EXPECT_TRUE(Shown(*map));
    EXPECT_TRUE(Shown(*hud)) << "the map does not pause the HUD";
    Tap(Element(*map, "SafeArea/Panel/Close"));
    StepSeconds(0.3f);
    // No roomClosed here: a map opened from the HUD does not hold the room's doors, while the
    // found map further down does.
    EXPECT_EQ(journal.Take(), (Strings{"minimap:false", "pause:false"}));
    EXPECT_TRUE(Shown(*hud));

    controller->OnShowPopupMapFound();
    StepSeconds(0.3f);
    Tap(Element(*mapFound, "SafeArea/Panel/Close"));
    StepSeconds(0.3f);
    EXPECT_EQ(journal.Take(), (Strings{"minimap:true", "pause:true", "minimap:false", "pause:false", "roomClosed"}));
}

// StageName is static, so this needs neither the fixture nor the content.
TEST(MapPopupStageName, IsStageAndTheSecondUnderscorePiece) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // "dungeon_4_hard" splits into dungeon, 4 and hard, and the second piece gives "Stage 4".
    // "Stage_" has an empty second piece, which leaves the trailing space, while an id without an
    // underscore has no second piece and gives the bare word.
    for (const Case& c : std::vector<Case>{{"Stage_3", "Stage 3"},
                                           {"stage_12", "Stage 12"},
                                           {"dungeon_4_hard", "Stage 4"},
                                           {"Stage", "Stage"},
                                           {"Stage_", "Stage "},
                                           {"", "Stage"}})
        EXPECT_EQ(UI::MapPopup::StageName(c.id), c.shown) << c.id;
}

TEST_F(RunPopupsTest, APickUpPopupPausesAtOnceAndItsButtonWorksOnceItHasGrownIn) {
    controller->ShowNewSkillPopup();
    // Read without stepping a frame: unlike the skill choice, this popup pauses within the call
    // itself.
    EXPECT_EQ(journal.Take(), (Strings{"pause:true"}));
    Engine::GameObject& close = Element(*newSkill, "SafeArea/Middle/Close");
    // The button works from 1.3 s, or 78 frames. This stops at 72 and the tap adds two, so the tap
    // comes too early. The nine frames further down end at 83, past the mark.
    StepSeconds(0.2f + 1.0f);  // the popup grown in, then 1 s
    EXPECT_FALSE(newSkill->button->enabled());
    Tap(close);
    EXPECT_TRUE(newSkill->gameObject().activeSelf());
    StepSeconds(0.15f);  // 1.1 s after the popup had grown in
    EXPECT_TRUE(newSkill->button->enabled());
    EXPECT_FLOAT_EQ(close.transform().localScale().x, 1.0f);
    Tap(close);
    StepSeconds(0.3f);
    EXPECT_FALSE(newSkill->gameObject().activeSelf());
    EXPECT_EQ(journal.Take(), (Strings{"pause:false", "roomClosed"}));
}

// A pick-up's popup opening under a finger that steers: the stick is let go at once (hidden, at rest) and the rest
// of that press, dragged on beneath the popup, moves nothing; the next press after the popup steers again.
TEST_F(RunPopupsTest, APopupOpenedWhileTheStickIsHeldLetsGoOfIt) {
    FloatingJoystick& stick = *controller->joystick.Get();
    Engine::GameObject& base = stick.background->gameObject();
    // One pointer event and the frame that handles it. Every press uses pointer 0, so the events
    // form one continuous touch until an Up.
    const auto press = [](Engine::PointerAction action, Engine::Vector2 at) {
        Engine::Input::Queue({0, action, at});
        StepFrames(1);
    };
    const Engine::Vector2 at(270, 450);
    press(Engine::PointerAction::Down, at);
    press(Engine::PointerAction::Move, at + Engine::Vector2(0, 60));
    ASSERT_TRUE(base.activeSelf());
    ASSERT_GT(stick.Vertical(), 0.5f);

    controller->ShowNewSkillPopup();
    // No frame has passed since the call, so the stick must be let go by the opening and not by a
    // later update.
    EXPECT_FALSE(base.activeSelf());
    EXPECT_EQ(stick.Direction(), Engine::Vector2::zero());
    press(Engine::PointerAction::Move, at + Engine::Vector2(60, 60));
    EXPECT_FALSE(base.activeSelf());
    EXPECT_EQ(stick.Direction(), Engine::Vector2::zero());
    // The finger has to lift here; without the Up the later Down would not begin a new press.
    press(Engine::PointerAction::Up, at + Engine::Vector2(60, 60));

    // 1.4 s in all, just past the 1.3 s after which the close button works.
    StepSeconds(0.2f + 1.2f);
    Tap(Element(*newSkill, "SafeArea/Middle/Close"));
    StepSeconds(0.3f);
    ASSERT_FALSE(newSkill->gameObject().activeSelf());
    press(Engine::PointerAction::Down, at);
    press(Engine::PointerAction::Move, at + Engine::Vector2(60, 0));
    EXPECT_TRUE(base.activeSelf());
    EXPECT_GT(stick.Horizontal(), 0.5f);
    press(Engine::PointerAction::Up, at + Engine::Vector2(60, 0));
    EXPECT_FALSE(base.activeSelf());
}

TEST_F(RunPopupsTest, TogglingTheHudTwiceHidesThenShowsItAndTheStickGraphicsWhileTheStickKeepsWorking) {
    FloatingJoystick& stick = *controller->joystick.Get();
    controller->ToogleGameplayPopup();
    EXPECT_FALSE(hud->gameObject().activeSelf());
    EXPECT_FALSE(controller->activate);
    // The graphics turn transparent while the stick stays active, so the player can still steer
    // with the HUD hidden.
    EXPECT_EQ(stick.backGroundImage->color().a, 0.0f);
    EXPECT_EQ(stick.handleImage->color().a, 0.0f);
    EXPECT_TRUE(stick.activate);
    controller->ToogleGameplayPopup();
    EXPECT_TRUE(Shown(*hud));
    EXPECT_TRUE(controller->activate);
    EXPECT_EQ(stick.backGroundImage->color().a, 1.0f);
    EXPECT_TRUE(stick.activate);
    // Unlike the HUD toggle, this switches off the stick itself and not just its graphics.
    controller->ToggleJoyStick(false);
    EXPECT_FALSE(stick.activate);
}

}  // namespace
}  // namespace Torvask::Testing
