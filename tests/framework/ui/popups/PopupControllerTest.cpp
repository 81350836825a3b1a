/*
 * Pins down which hooks run, in which order, and what is visible as popups are shown, paused,
 * resumed and dismissed on a stack. Three recording popups write their hooks to the shared
 * journal, and the tests compare whole lists from it, so a missing or an extra call fails as well
 * as a misplaced one. Taking the journal empties it, which is why tests do so before the step they
 * are about. Calls without animation finish before they return; animated ones need frames to be
 * stepped before their After hooks appear.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/popups/BasePopup.h"
#include "framework/ui/popups/BasePopupController.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {

using Strings = std::vector<std::string>;
using UI::Popups::BasePopup;
using UI::Popups::BasePopupController;
using ShowAction = BasePopupController::ShowAction;

// Notes every hook as "<popup>.<hook>", with the show data's text when there is one. With `closeWhenShown` it
// closes itself inside BeforeShow, without animation, as a popup with nothing to show does.
class RecordingPopup : public BasePopup {
public:
    bool closeWhenShown = false;

protected:
    void Setup() override { Note("Setup"); }
    void BeforeShow(const std::any& data) override {
        // The pointer form of any_cast gives null for empty data or another type instead of
        // throwing. A plain string literal would not match either, so the tests pass a
        // std::string.
        const auto* text = std::any_cast<std::string>(&data);
        Note(text ? "BeforeShow:" + *text : std::string("BeforeShow"));
        // The note is written before this nested call, so the journal shows BeforeShow ahead of
        // the hooks of the dismissal.
        if (closeWhenShown)
            Controller->Dismiss(*this, false);
    }
    void AfterShown() override { Note("AfterShown"); }
    void BeforeDismiss() override { Note("BeforeDismiss"); }
    void AfterDismissed() override { Note("AfterDismissed"); }
    void BeforePause() override { Note("BeforePause"); }
    void AfterPaused() override { Note("AfterPaused"); }
    void BeforeResume() override { Note("BeforeResume"); }
    void AfterResumed() override { Note("AfterResumed"); }

private:
    void Note(const std::string& what) { Journal().push_back(name() + "." + what); }
};
// The controller looks popups up by exact type, so three separate types are needed even though
// they add nothing to their base.
class FirstPopup : public RecordingPopup {};
class SecondPopup : public RecordingPopup {};
class ThirdPopup : public RecordingPopup {};

namespace {

class PopupControllerTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        auto& registry = Engine::Registry::Instance();
        // A base is registered before the types derived from it, and all of them before the
        // content is loaded.
        registry.Class<RecordingPopup, BasePopup>("Kelvane::Testing::RecordingPopup");
        registry.Class<FirstPopup, RecordingPopup>("Kelvane::Testing::FirstPopup");
        registry.Class<SecondPopup, RecordingPopup>("Kelvane::Testing::SecondPopup");
        registry.Class<ThirdPopup, RecordingPopup>("Kelvane::Testing::ThirdPopup");
        LoadContent("popups");
        Open("Popups");
        controller = &Get<BasePopupController>("Popups");
        controller->Initialize();
        first = controller->GetPopup<FirstPopup>();
        second = controller->GetPopup<SecondPopup>();
        third = controller->GetPopup<ThirdPopup>();
        // A fatal check, since the tests dereference these pointers: when it fails, GoogleTest
        // does not run the test body.
        ASSERT_TRUE(first && second && third);
        // Drops whatever initialisation noted, so that a test starts with an empty journal.
        TakeJournal();
    }

    // Long enough for any animation of the default 0.2 s to end.
    static void Settle() { StepFrames(15); }

    // Alpha and scale are compared exactly, so a popup in the middle of an animation is neither
    // Visible nor Hidden.
    static bool Visible(const BasePopup& popup) {
        return popup.gameObject().activeSelf() && popup.canvasGroup->alpha() == 1.0f &&
               popup.animatedGroup->localScale() == Engine::Vector3::one();
    }
    // Leaves the active flag out on purpose of both uses: a paused popup is hidden but still
    // active, while a dismissed one is inactive as well.
    static bool Hidden(const BasePopup& popup) {
        return popup.canvasGroup->alpha() == 0.0f && popup.animatedGroup->localScale() == Engine::Vector3::zero();
    }
    // Counts up from 11 by place in the stack: the bottom popup has 11, the next 12 and the third
    // 13.
    static int Order(const BasePopup& popup) { return popup.canvas->sortingOrder(); }

    BasePopupController* controller = nullptr;
    FirstPopup* first = nullptr;
    SecondPopup* second = nullptr;
    ThirdPopup* third = nullptr;
};

TEST_F(PopupControllerTest, InitializationLeavesEveryPopupHiddenAtBasePlusOneAndRegisteredByExactType) {
    for (BasePopup* popup : std::vector<BasePopup*>{first, second, third}) {
        EXPECT_FALSE(popup->gameObject().activeSelf()) << popup->name();
        EXPECT_TRUE(Hidden(*popup)) << popup->name();
        EXPECT_EQ(Order(*popup), 11) << popup->name();
        EXPECT_EQ(popup->Controller.Get(), controller);
    }
    // The popup without an authored group got one; the others scale their own.
    EXPECT_EQ(first->animatedGroup->name(), "AnimatedGroup");
    EXPECT_EQ(first->animatedGroup->parent(), &first->transform());
    EXPECT_EQ(second->animatedGroup->name(), "Content");
    EXPECT_EQ(first->name(), "First");

    // A second initialisation does nothing.
    controller->Initialize();
    EXPECT_TRUE(TakeJournal().empty());

    // A base type is not found, and nothing changes.
    Engine::LogCapture log;
    // All three popups derive from this type, so a lookup that accepted derived types would find
    // one of them.
    controller->Show<RecordingPopup>(true, ShowAction::DoNothing);
    controller->Dismiss<RecordingPopup>(true);
    // One entry comes from Show and one from Dismiss; neither throws.
    EXPECT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.Contains("Cannot find that popup!", Engine::LogLevel::Info));
    EXPECT_EQ(controller->GetPopup<RecordingPopup>(), nullptr);
    EXPECT_EQ(controller->Current(), nullptr);
}

TEST_F(PopupControllerTest, EachShowActionDecidesWhatHappensToTheTop) {
    controller->Show(*first, true, ShowAction::DoNothing);
    controller->Show(*second, true, ShowAction::DoNothing);
    Settle();
    EXPECT_TRUE(Visible(*first));
    EXPECT_TRUE(Visible(*second));
    EXPECT_EQ(Order(*first), 11);
    EXPECT_EQ(Order(*second), 12);
    TakeJournal();

    controller->Show(*third, true, ShowAction::PauseCurrent);
    Settle();
    // Both Before hooks run first and the After hooks follow when the animations end, with the old
    // top ahead of the new one in each pair.
    EXPECT_EQ(TakeJournal(),
              (Strings{"Second.BeforePause", "Third.BeforeShow", "Second.AfterPaused", "Third.AfterShown"}));
    EXPECT_TRUE(Hidden(*second));
    EXPECT_TRUE(second->gameObject().activeSelf());  // paused: kept, invisible
    EXPECT_EQ(Order(*third), 13);
    EXPECT_EQ(controller->Current(), third);

    controller->Show(*first, true, ShowAction::DismissCurrent);
    Settle();
    // Third leaves the stack; First moves up from the bottom; Second, still paused, is not resumed.
    EXPECT_EQ(TakeJournal(),
              (Strings{"Third.BeforeDismiss", "First.BeforeShow", "Third.AfterDismissed", "First.AfterShown"}));
    EXPECT_FALSE(third->gameObject().activeSelf());
    EXPECT_TRUE(Hidden(*second));
    // The stack went from First, Second, Third to Second, First, and the orders are numbered again
    // from the bottom.
    EXPECT_EQ(Order(*second), 11);
    EXPECT_EQ(Order(*first), 12);

    // Removing First uncovers the paused Second, and only now is it resumed.
    controller->DismissCurrent(true);
    Settle();
    EXPECT_EQ(TakeJournal(),
              (Strings{"First.BeforeDismiss", "Second.BeforeResume", "First.AfterDismissed", "Second.AfterResumed"}));
    EXPECT_TRUE(Visible(*second));
    controller->DismissCurrent(true);
    Settle();
    EXPECT_EQ(controller->Current(), nullptr);
}

TEST_F(PopupControllerTest, ShowingTheTopAgainDoesNothingAndDismissingAPopupOutsideTheStackIsIgnored) {
    controller->Show(*first, false, ShowAction::DoNothing, std::string("a"));
    EXPECT_EQ(TakeJournal(), (Strings{"First.BeforeShow:a", "First.AfterShown"}));
    // First is already on top, so the new text is not delivered and it is not paused to make room
    // for itself.
    controller->Show(*first, true, ShowAction::PauseCurrent, std::string("b"));
    controller->Dismiss(*second, true);
    Settle();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(Visible(*first));
}

TEST_F(PopupControllerTest, APopupThatClosesItselfWhileShowingStaysHiddenAndTheOneBeneathComesBack) {
    controller->Show(*first, false, ShowAction::DoNothing);
    second->closeWhenShown = true;
    TakeJournal();
    controller->Show(*second, true, ShowAction::PauseCurrent);
    Settle();
    // The list has no Second.AfterShown, because the outer Show must not carry on with a popup
    // that closed during its own BeforeShow. It has no First.AfterPaused either: the resume cuts
    // the pause short before it completes.
    EXPECT_EQ(TakeJournal(), (Strings{"First.BeforePause", "Second.BeforeShow", "Second.BeforeDismiss",
                                      "Second.AfterDismissed", "First.BeforeResume", "First.AfterResumed"}));
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_TRUE(Hidden(*second));
    EXPECT_EQ(controller->Current(), first);
    EXPECT_TRUE(Visible(*first));
    // Guards against the cut-off pause leaving the popup visible but closed to input.
    EXPECT_TRUE(first->canvasGroup->interactable());
}

TEST_F(PopupControllerTest, APausedPopupShownAgainReturnsToTheTopAndItsDismissalResumesThePreviousTop) {
    controller->Show(*first, false, ShowAction::DoNothing);
    controller->Show(*second, false, ShowAction::PauseCurrent);
    TakeJournal();
    controller->Show(*first, false, ShowAction::PauseCurrent, std::string("again"));
    // First was paused, yet it comes back through the show hooks and receives the new data, not
    // through the resume hooks.
    EXPECT_EQ(TakeJournal(),
              (Strings{"Second.BeforePause", "Second.AfterPaused", "First.BeforeShow:again", "First.AfterShown"}));
    EXPECT_EQ(Order(*second), 11);
    EXPECT_EQ(Order(*first), 12);

    controller->Dismiss(*first, false);
    // Without animation the dismissal is complete before the resume starts. In an animated
    // dismissal both Before hooks come ahead of both After hooks.
    EXPECT_EQ(TakeJournal(),
              (Strings{"First.BeforeDismiss", "First.AfterDismissed", "Second.BeforeResume", "Second.AfterResumed"}));
    EXPECT_TRUE(Visible(*second));
}

TEST_F(PopupControllerTest, DismissingOverAVisiblePopupReplaysItsShowAndBlocksItForTheDuration) {
    controller->Show(*first, false, ShowAction::DoNothing);
    controller->Show(*second, false, ShowAction::DoNothing);
    TakeJournal();
    controller->Dismiss(*second, true);
    StepFrames(1);
    // First was never paused, but it is resumed all the same because it becomes the top again.
    EXPECT_EQ(TakeJournal(), (Strings{"Second.BeforeDismiss", "First.BeforeResume"}));
    // Input stays blocked until the replay ends, even though the popup already looks fully shown.
    EXPECT_FALSE(first->canvasGroup->interactable());
    EXPECT_TRUE(Visible(*first));  // replayed from full alpha and scale: nothing moves
    Settle();
    EXPECT_EQ(TakeJournal(), (Strings{"Second.AfterDismissed", "First.AfterResumed"}));
    EXPECT_TRUE(first->canvasGroup->interactable());
}

TEST_F(PopupControllerTest, AnimationsRunOnRealTimeWhileTheGameIsPaused) {
    Engine::Time::SetTimeScale(0.0f);
    controller->Show(*second, true, ShowAction::DoNothing);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FALSE(second->canvasGroup->interactable());
    float peak = 0.0f;
    // 14 frames are about 0.23 s, enough for the 0.2 s animation. The largest scale is kept
    // because the overshoot falls in the middle and the scale is back at 1 by the end.
    for (int frame = 0; frame < 14; ++frame) {
        StepFrames(1);
        peak = std::max(peak, second->animatedGroup->localScale().x);
    }
    EXPECT_GT(peak, 1.0f);  // the out-back ease overshoots
    EXPECT_EQ(TakeJournal(), (Strings{"Second.BeforeShow", "Second.AfterShown"}));
    EXPECT_TRUE(Visible(*second));
    EXPECT_TRUE(second->canvasGroup->interactable());

    // Pausing and resuming complete on real time as well.
    controller->Show(*third, true, ShowAction::PauseCurrent);
    Settle();
    EXPECT_TRUE(Hidden(*second));
    controller->Dismiss(*third, true);
    Settle();
    EXPECT_EQ(TakeJournal(),
              (Strings{"Second.BeforePause", "Third.BeforeShow", "Second.AfterPaused", "Third.AfterShown",
                       "Third.BeforeDismiss", "Second.BeforeResume", "Third.AfterDismissed", "Second.AfterResumed"}));
    EXPECT_TRUE(Visible(*second));

    controller->Dismiss(*second, true);
    StepFrames(6);  // 0.1 s: faded out, still shrinking
    // Half-way through the 0.2 s the alpha has already reached 0 while the scale has not, so the
    // fade is the shorter of the two.
    EXPECT_FLOAT_EQ(second->canvasGroup->alpha(), 0.0f);
    EXPECT_GT(second->animatedGroup->localScale().x, 0.0f);
    Settle();
    EXPECT_FALSE(second->gameObject().activeSelf());
    // Game time stood still through all of these animations, so none of them can have depended on
    // it.
    EXPECT_EQ(Engine::Time::time(), 0.0f);
}

TEST_F(PopupControllerTest, AShowThatInterruptsAHideCompletesAsAShowFromWhereTheHideLeftOff) {
    controller->Show(*second, false, ShowAction::DoNothing);
    controller->Dismiss(*second, true);
    // Four frames are a third of the 0.2 s, so the hide is cut off while it is still running.
    StepFrames(4);
    const float scale = second->animatedGroup->localScale().x;
    EXPECT_LT(scale, 1.0f);
    TakeJournal();
    controller->Show(*second, true, ShowAction::DoNothing);
    StepFrames(1);
    // A loose bound that tells going on from the current scale apart from starting again at zero.
    EXPECT_GT(second->animatedGroup->localScale().x, scale * 0.5f);
    Settle();
    // No AfterDismissed may appear: the interrupted hide must neither report its end nor switch
    // the popup off later.
    EXPECT_EQ(TakeJournal(), (Strings{"Second.BeforeShow", "Second.AfterShown"}));
    EXPECT_TRUE(Visible(*second));
}

TEST_F(PopupControllerTest, AShowActionOutOfRangeFailsBeforeAnyChangeUnlessTheStackIsEmpty) {
    const auto invalid = static_cast<ShowAction>(7);
    // With an empty stack there is no top to act on, so the bad value has no effect and the popup
    // is shown.
    controller->Show(*first, false, invalid);
    EXPECT_TRUE(Visible(*first));
    TakeJournal();
    // Caught by hand so that the message can be compared as well as the type; the failure after
    // the call covers the case where nothing is thrown.
    try {
        controller->Show(*second, false, invalid);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "showAction");
    }
    // The error has to come before the first hook, the stack change and the activation, so that a
    // failed call leaves everything as it was.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(controller->Current(), first);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

}  // namespace
}  // namespace Kelvane::Testing
