// The reward wheel through the run's real popup controller (scene test/RewardWheel): opened by its channel over the
// paused HUD, filled from its table, one spin onto a winner drawn uniformly, the pump, one grant and the close, all
// on real time while the game stands still; a table too short for the wheel; the slots' icons; and the wheel drawn.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/progression/Artifact.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/SpinItem.h"
#include "screens/run/SpinPopup.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Strings = std::vector<std::string>;
using UI::SpinItem;
using UI::SpinPopup;

// Keeps the wheel, its controller and the two currencies at hand. The set-up is split in two so
// that the picture tests below can put a GL context and a screen size in place before the scene
// opens.
class RewardWheelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Prepare();
    }
    void Prepare() {
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
        // Listening starts before the scene opens, so the journal holds each pause message from
        // the beginning.
        Listen(Asset<Kelvane::Events::BooleanEvent>("pauseGameEvent"), "pause");
        OpenScene("test/RewardWheel");
        controller = &Get<UI::GamePopupController>("Interface (Clone)/Popups");
        wheel = controller->GetPopup<SpinPopup>();
        ASSERT_NE(wheel, nullptr);
        StepFrames(1);
    }
    // The opener's button, then the show animation.
    void OpenWheel() {
        Tap(*Find("WheelOpener (Clone)/Open"));
        StepSeconds(0.3f);
    }
    SpinItem& Slot(int i) const { return *wheel->spinItems[static_cast<size_t>(i)].Get(); }
    // Describes each slot by its icon's sprite name, with "-" for an icon that is switched off or
    // has no sprite. Whole wheels can then be compared as lists.
    Strings Slots() const {
        Strings shown;
        for (const auto& slot : wheel->spinItems) {
            const Engine::Image& icon = *slot->icon.Get();
            shown.push_back(icon.gameObject().activeSelf() && icon.sprite() ? std::string(icon.sprite()->name()) : "-");
        }
        return shown;
    }
    // Adds the two currencies, so a grant in either one shows as a difference of exactly its
    // value.
    double Wealth() const { return gold->Value() + diamond->Value(); }
    // A table of `count` sure gold rewards: 10, 20, 30 ...
    RewardConfig* TableOf(int count) {
        auto* table = Keep<RewardConfig>("testWheelTable" + std::to_string(count));
        // The table pays into the same variables that Wealth reads. Without them a grant could not
        // be seen by the tests.
        table->gold = gold;
        table->diamond = diamond;
        // The amounts differ from slot to slot, so the sum granted tells which slot paid: a table
        // of eight runs from 10 to 80.
        for (int i = 0; i < count; ++i)
            table->rewards.push_back({RewardType::Gold, nullptr, 10.0 * (i + 1), 0});
        return table;
    }
    bool SpinShown() const { return wheel->spinButton->activeSelf(); }

    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    UI::GamePopupController* controller = nullptr;
    SpinPopup* wheel = nullptr;
};

// Checks the wheel as it stands before a spin: the HUD hidden beneath it, the pause sent, the
// slots filled and the spin on offer.
TEST_F(RewardWheelTest, TheOpenerShowsTheFilledWheelOverThePausedHud) {
    OpenWheel();
    EXPECT_EQ(controller->Current(), wheel);
    EXPECT_EQ(controller->GetPopup<UI::GameplayPopup>()->canvasGroup->alpha(), 0.0f) << "the HUD is paused";
    EXPECT_EQ(journal.Take(), (Strings{"pause:true"}));
    // The two sure rewards first, then drawn ones; the table gives ten, the wheel shows eight.
    const Strings slots = Slots();
    ASSERT_EQ(slots.size(), 8u);
    EXPECT_EQ(slots[0], "RunGold");
    EXPECT_EQ(slots[1], "RunDiamond");
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Slot(i).data.has_value()) << i;
        EXPECT_NE(slots[static_cast<size_t>(i)], "-") << i;
    }
    EXPECT_DOUBLE_EQ(Slot(0).data->Value, 100.0);
    EXPECT_DOUBLE_EQ(Slot(1).data->Value, 10.0);
    EXPECT_TRUE(SpinShown());
    // The two buttons take turns: while there is something to win, the spin is offered and the
    // close is not. An empty table turns this round, as a later test shows.
    EXPECT_FALSE(wheel->closeButton->activeSelf());
    EXPECT_TRUE(wheel->fx->gameObject().activeSelf());
    EXPECT_TRUE(wheel->spinAnimator->GetCurrentStateInfo().IsName("spin_idle"));
}

// Walks one spin along its timeline, counted from OnSpin: the checks fall at 2.9, 3.05, 3.6, 4.0,
// 4.4 and 5.4 seconds.
TEST_F(RewardWheelTest, ASpinStopsOnTheWinnerThenPumpsItGrantsOnceAndClosesOnRealTime) {
    wheel->rewardConfig = TableOf(8);  // the prize shows in the gold alone
    OpenWheel();
    // Drops the pause sent by the opening, so that the last check finds just the message of the
    // close.
    journal.Take();
    Engine::Time::SetTimeScale(0.0f);  // the run stands still behind the wheel
    const double before = Wealth();
    // The same seed is set twice: the first draw foretells the spin and the second lets OnSpin
    // repeat it. This holds as long as OnSpin takes nothing from the generator before its own
    // draw.
    Engine::Random::InitState(7);
    const SpinPopup::Spin expected = wheel->DrawSpin();
    Engine::Random::InitState(7);
    wheel->OnSpin();
    EXPECT_FALSE(SpinShown()) << "one spin per showing";
    EXPECT_TRUE(wheel->spinAnimator->GetCurrentStateInfo().IsName("spin_spin"));
    SpinItem& winner = Slot(expected.winner);
    const double prize = winner.data->Value;

    // Still inside the turn of 3 seconds, so nothing may be granted yet.
    StepSeconds(2.9f);
    EXPECT_EQ(Wealth(), before);
    StepSeconds(0.15f);  // the turn has ended
    // The drawn angle includes the extra turns, while the transform reports an angle within one
    // turn. Repeat folds the first into the range of the second: 765 would become 45.
    EXPECT_NEAR(wheel->spinner->localEulerAngles().z, Engine::Mathf::Repeat(expected.angle, 360.0f), 0.1f);
    // The pointer has to lie over the winner and over no other slot.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Slot(i).UnderPointer(), i == expected.winner) << i;
    EXPECT_EQ(winner.frame->color().a, 1.0f) << "the winner is lit";

    StepSeconds(0.55f);  // the pump: 0.5 s still, then 0.15 s up
    EXPECT_GT(winner.content->localScale().x, 1.1f);
    EXPECT_EQ(Wealth(), before);
    StepSeconds(0.4f);  // back to its size, then waiting
    EXPECT_FLOAT_EQ(winner.content->localScale().x, 1.0f);
    EXPECT_EQ(Wealth(), before);
    StepSeconds(0.4f);  // half a second after the pump
    EXPECT_DOUBLE_EQ(Wealth() - before, prize) << "granted once after the pump";
    // A further second, in which a second grant would show as a wealth above one prize.
    StepSeconds(1.0f);
    EXPECT_DOUBLE_EQ(Wealth() - before, prize);
    EXPECT_FALSE(wheel->gameObject().activeSelf());
    EXPECT_FALSE(wheel->fx->gameObject().activeSelf());
    EXPECT_EQ(journal.Take(), (Strings{"pause:false"}));
    EXPECT_EQ(controller->Current(), controller->GetPopup<UI::GameplayPopup>());
}

// Each round dismisses the wheel at a different stage, then opens it again to see that nothing of
// the broken-off spin is left.
TEST_F(RewardWheelTest, DismissingTheWheelBeforeTheGrantGrantsNothing) {
    // While turning, while pumping, while waiting after the pump.
    for (float at : {1.0f, 3.6f, 4.1f}) {
        OpenWheel();
        const double before = Wealth();
        Tap(*wheel->spinButton.Get());
        // The turn lasts 3 s, so 1.0 is within it. 3.6 is within the growth that follows half a
        // second of rest, and 4.1 is after the pump but before the grant, which the test above
        // misses at 4.0 and finds by 4.4.
        StepSeconds(at);
        controller->Dismiss(*wheel, false);
        StepSeconds(3.0f);
        EXPECT_EQ(Wealth(), before) << at;
        OpenWheel();
        EXPECT_TRUE(SpinShown()) << "a new showing spins again";
        EXPECT_EQ(wheel->spinner->localEulerAngles().z, 0.0f) << "and starts from the wheel at rest";
        // Closed once more, so that the next round can use the opener again.
        controller->Dismiss(*wheel, false);
        StepFrames(1);
    }
}

// Gives the slots very unequal angle ranges and counts the winners. If the winner came from a
// random angle, slot 7 would win fifteen times as often as slot 0.
TEST_F(RewardWheelTest, EverySlotWinsAsOftenWhateverItsAngleRangeAndStopsUnderThePointer) {
    OpenWheel();
    // Ranges from 2 to 36 degrees wide.
    for (int i = 0; i < 8; ++i) {
        // The centres lie 45 degrees apart and the half-width is 1 + 2i: slot 0 spans -1 to 1 and
        // slot 7 spans 300 to 330, so no two ranges overlap.
        Slot(i).angleMin = static_cast<float>(i * 45) - static_cast<float>(1 + 2 * i);
        Slot(i).angleMax = static_cast<float>(i * 45) + static_cast<float>(1 + 2 * i);
    }
    // With a fixed seed the counts come out the same on each run, so the bounds below cannot fail
    // by chance now and then.
    Engine::Random::InitState(2024);
    std::array<int, 8> wins{};
    for (int spin = 0; spin < 8000; ++spin) {
        const SpinPopup::Spin drawn = wheel->DrawSpin();
        // A winner of -1 stands for no slot to win, and it must not reach the array index below.
        ASSERT_GE(drawn.winner, 0);
        ++wins[static_cast<size_t>(drawn.winner)];
        const SpinItem& slot = Slot(drawn.winner);
        // Turning the wheel by the offset minus a slot's angle brings that angle under the
        // pointer. The subtraction swaps the ends of the range: angleMax gives the smallest turn
        // and angleMin the largest.
        ASSERT_GE(drawn.angle, wheel->rotateOffset - slot.angleMax + SpinPopup::kExtraTurns);
        ASSERT_LE(drawn.angle, wheel->rotateOffset - slot.angleMin + SpinPopup::kExtraTurns);
    }
    // 1,000 each expected; 4.5 standard deviations (about 30) either way.
    for (int i = 0; i < 8; ++i) {
        EXPECT_GT(wins[static_cast<size_t>(i)], 860) << i;
        EXPECT_LT(wins[static_cast<size_t>(i)], 1140) << i;
    }
}

TEST_F(RewardWheelTest, ATableShorterThanTheWheelLeavesEmptySlotsThatNeverWin) {
    wheel->rewardConfig = TableOf(3);
    OpenWheel();
    // Rewards fill the wheel from slot 0 on, and the five slots without one show no icon.
    EXPECT_EQ(Slots(), (Strings{"RunGold", "RunGold", "RunGold", "-", "-", "-", "-", "-"}));
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(Slot(i).data.has_value()) << i;
    EXPECT_TRUE(SpinShown());
    Engine::Random::InitState(5);
    // The winner is drawn among the filled slots 0 to 2. A draw over all eight would very soon
    // land on 3 or higher.
    for (int spin = 0; spin < 300; ++spin)
        ASSERT_LT(wheel->DrawSpin().winner, 3);
    // The wheel takes its rewards as it is shown, so it is closed before the table is changed.
    controller->Dismiss(*wheel, false);
    StepFrames(1);

    wheel->rewardConfig = TableOf(0);
    OpenWheel();
    EXPECT_EQ(Slots(), Strings(8, "-"));
    EXPECT_FALSE(SpinShown()) << "nothing to spin for";
    // With nothing to draw from, the spin reports -1 instead of a slot.
    EXPECT_EQ(wheel->DrawSpin().winner, -1);
    ASSERT_TRUE(wheel->closeButton->activeSelf());
    // No spin will end this showing, so the close button is the way out.
    Tap(*wheel->closeButton.Get());
    StepSeconds(0.3f);
    EXPECT_FALSE(wheel->gameObject().activeSelf());
}

TEST_F(RewardWheelTest, ASlotShowsTheItemsOwnIconOrTheCurrencysOrNone) {
    OpenWheel();
    auto* shotgun = Asset<WeaponSkill>("shotgun");
    auto* fang = Asset<Artifact>("artifactVampireFang");
    struct Case {
        RewardData reward;
        std::string icon;
    };
    // A weapon and its blueprint share the weapon's icon. Account experience has none and comes
    // last, after rows that had one.
    for (const Case& row : std::vector<Case>{
             {{.Type = RewardType::Gold, .Value = 5}, "RunGold"},
             {{.Type = RewardType::Diamond, .Value = 5}, "RunDiamond"},
             {{.Type = RewardType::Food, .Value = 1}, "RunFood"},
             {{.Type = RewardType::Weapon, .Value = 1, .Weapon = shotgun}, std::string(shotgun->icon->name())},
             {{.Type = RewardType::WeaponBlueprint, .Value = 2, .Weapon = shotgun}, std::string(shotgun->icon->name())},
             {{.Type = RewardType::Artifact, .Value = 1, .Artifact = fang}, std::string(fang->icon->name())},
             {{.Type = RewardType::AdventureExp, .Value = 40}, "-"}}) {
        // The same slot is set up again and again, so each Setup also has to replace or hide what
        // the row before left behind.
        Slot(2).Setup(row.reward);
        EXPECT_EQ(Slots()[2], row.icon) << static_cast<int>(row.reward.Type);
    }
}

// A screen size in pixels, the parameter of the picture tests.
struct Shape {
    int width, height;
};

class RewardWheelPicturesTest : public RewardWheelTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Calls ScreenTest's SetUp and not RewardWheelTest's, because the GL context and the screen
    // size must be there before Prepare opens the scene and lays it out.
    void SetUp() override {
        ScreenTest::SetUp();
        gl = std::make_unique<Engine::Testing::OffscreenGL>("wheel", GetParam().width, GetParam().height);
        // The skip returns from SetUp and the test body does not run, so the wheel pointer left
        // null by the missing Prepare is not used.
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Prepare();
    }
    // The scene is taken down first and the context released last, so GL is still there while the
    // screen's objects go.
    void TearDown() override {
        RewardWheelTest::TearDown();
        gl.reset();
    }
    // The size is part of the name, so the two instances do not write over each other's pictures.
    std::string Name(const std::string& what) const {
        return "wheel_" + what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
};

TEST_P(RewardWheelPicturesTest, TheWheelItsPointerAndTheSpinButtonFitTheScreenAtRestAndTurning) {
    Picture(Name("opener"));
    OpenWheel();
    const auto rest = Picture(Name("rest"));
    for (const char* part : {"Title", "Wheel", "Wheel/Pointer", "Spin"})
        ExpectOnScreen(wheel->transform().Find(std::string("SafeArea/") + part)->gameObject());
    EXPECT_TRUE(Shows(rest, PointIn(*wheel->spinButton.Get(), {-190, 0}), {242, 153, 38, 255}, 3)) << "the spin button";
    EXPECT_TRUE(
        Shows(rest, PointIn(wheel->transform().Find("SafeArea/Wheel/Pointer")->gameObject()), {250, 70, 80, 255}, 6))
        << "the pointer";
    Tap(*wheel->spinButton.Get());
    StepSeconds(1.0f);
    Picture(Name("turning"));
    // 3.8 s after the tap: the turn of 3 s and the half second of rest are over.
    StepSeconds(2.8f);
    Picture(Name("pump"));
}

// The same width at 9:16 and at 9:20, so just the height changes between the two.
INSTANTIATE_TEST_SUITE_P(Phones, RewardWheelPicturesTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the sizes
                             // are joined by an x, as in 540x960.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
