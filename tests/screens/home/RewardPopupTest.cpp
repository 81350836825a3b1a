// The reward popup on the game's content (scene test/RewardPopup): opened on the shared reward channel, it lays out
// hidden cells, reveals one per 0.3 s of game time with a pop, then offers the tap to close; a close leaves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/weapons/WeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/popups/BasePopupController.h"
#include "screens/home/RewardPopup.h"
#include "screens/run/RewardItem.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Strings = std::vector<std::string>;

// A test fills the shared reward list and raises the show event; the popup then builds its cells
// from the list, and the tests read them through popup->items. Each reveal raises the chest-open
// event, so opened->count tells how many cells have been revealed, and tests that show more than
// once set it back to 0 in between. Opening the scene is kept in Open, apart from SetUp, so that
// the picture fixture below can create its OpenGL target first.
class RewardPopupTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Open();
    }
    void Open() {
        rewards = Asset<RewardDataCollection>("rewardCollection");
        showRewards = Asset<Kelvane::Events::Event>("showRewardPopupEvent");
        // Listening starts before the scene opens, so no reveal can be missed.
        opened = &Listen(Asset<Kelvane::Events::Event>("chestOpenEvent"), "open");
        OpenScene("test/RewardPopup");
        controller = &Get<Kelvane::UI::Popups::BasePopupController>("Interface (Clone)/Popups");
        popup = controller->GetPopup<UI::RewardPopup>();
        ASSERT_NE(popup, nullptr);
        StepFrames(1);
    }

    static RewardData Reward(RewardType type, double value) {
        RewardData reward;
        reward.Type = type;
        reward.Value = value;
        return reward;
    }
    // Golds(3) gives amounts of 10, 20 and 30, all above one, so each cell shows its amount and
    // differs from the others. Golds(0) gives an empty list.
    static std::vector<RewardData> Golds(int count) {
        std::vector<RewardData> list;
        for (int i = 0; i < count; ++i)
            list.push_back(Reward(RewardType::Gold, 10 * (i + 1)));
        return list;
    }
    void ShowRewards(const std::vector<RewardData>& granted) {
        // The list is filled before the event is raised, because the popup reads it when it is
        // shown.
        rewards->ClearAndAddRange(granted);
        showRewards->Raise();
    }
    // One string per cell: the sprite's name, followed by the amount only if the text object is
    // active, as in "RunGold 250" or just "RunDiamond". A cell without a sprite gives "-".
    Strings Cells() const {
        Strings cells;
        for (const auto& item : popup->items) {
            const Engine::Sprite* sprite = item->icon->sprite();
            const std::string name = sprite ? std::string(sprite->name()) : "-";
            cells.push_back(name + (item->text->gameObject().activeSelf() ? " " + item->text->text() : ""));
        }
        return cells;
    }
    bool TapToCloseShown() const { return popup->tapToClose->activeSelf(); }
    // Counts the objects in the scene rather than popup->items, so cells that were dropped from
    // the list but left under the container are still noticed.
    int CellsUnderContainer() const { return static_cast<int>(popup->container->childCount()); }

    RewardDataCollection* rewards = nullptr;
    Kelvane::Events::Event* showRewards = nullptr;
    Heard<>* opened = nullptr;
    Kelvane::UI::Popups::BasePopupController* controller = nullptr;
    UI::RewardPopup* popup = nullptr;
};

TEST_F(RewardPopupTest, CellsShowEachKindsIconWeaponsIncludedAndAnAmountOnlyAboveOne) {
    auto* shotgun = Asset<WeaponSkill>("shotgun");
    // The weapon and its blueprint cards both take the icon from the weapon itself. They differ
    // only in the amount: 1 is not written, 3 is.
    RewardData weapon = Reward(RewardType::Weapon, 1);
    weapon.Weapon = shotgun;
    RewardData cards = Reward(RewardType::WeaponBlueprint, 3);
    cards.Weapon = shotgun;
    ShowRewards({Reward(RewardType::Gold, 250), Reward(RewardType::Diamond, 1), weapon, cards,
                 Reward(RewardType::ChestRare, 2)});
    const std::string weaponIcon(shotgun->icon->name());
    EXPECT_EQ(Cells(), (Strings{"RunGold 250", "RunDiamond", weaponIcon, weaponIcon + " 3", "RunStarOn 2"}));
    for (const auto& item : popup->items)
        EXPECT_EQ(item->transform().localScale().x, 0.0f) << "laid out hidden until revealed";
}

TEST_F(RewardPopupTest, OneCellIsRevealedPerThreeTenthsOfGameTimeAndTheTapToCloseFollowsTheLast) {
    struct Case {
        int rewards;
        float timeScale;
    };
    // At time scale 2 each frame advances the game by 2/120 s, so 0.3 s pass in 18 frames instead
    // of 36; a reveal timed in real seconds would miss the expected times. The case without
    // rewards must still offer the tap to close. The last case leaves the time scale at 1.
    for (const Case c : {Case{5, 1.0f}, Case{5, 2.0f}, Case{0, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.rewards << " rewards at time scale " << c.timeScale);
        Engine::Time::SetTimeScale(c.timeScale);
        ShowRewards(Golds(c.rewards));
        ASSERT_EQ(static_cast<int>(popup->items.size()), c.rewards);
        EXPECT_FALSE(TapToCloseShown());

        // Frames of 1/120 s: the reveal times of each cell and of the tap to close, in game seconds after the first
        // reveal (after the show animation when there is nothing to reveal).
        std::vector<float> reveals;
        float tapShownAt = -1.0f;
        float peak = 0.0f;
        float firstAt = -1.0f;
        float gameTime = 0.0f;
        opened->count = 0;
        // The limit of 400 frames is about 3.3 s, more than five reveals need, and ends the loop
        // if the tap to close never appears.
        for (int frame = 0; frame < 400 && tapShownAt < 0.0f; ++frame) {
            StepFrames(1, 1.0f / 120.0f);
            if (firstAt >= 0.0f || opened->count > 0 || TapToCloseShown())
                gameTime += c.timeScale / 120.0f;
            // The clock starts on the frame of the first reveal, or of the tap to close when there
            // are no cells, which leaves the length of the show animation out of the measured
            // times.
            if (firstAt < 0.0f && (opened->count > 0 || TapToCloseShown()))
                firstAt = gameTime = 0.0f;
            // Several reveals in one frame would each get an entry with the same time, and the
            // check of the spacing would then fail.
            while (static_cast<int>(reveals.size()) < opened->count)
                reveals.push_back(gameTime);
            if (!popup->items.empty())
                peak = std::max(peak, popup->items.front()->transform().localScale().x);
            if (TapToCloseShown())
                tapShownAt = gameTime;
        }
        ASSERT_EQ(static_cast<int>(reveals.size()), c.rewards);
        // Five cells are expected at 0, 0.3, 0.6, 0.9 and 1.2 s and the tap to close at 1.5 s. The
        // tolerance of 0.02 s is slightly more than one frame at time scale 2.
        for (int i = 0; i < c.rewards; ++i)
            EXPECT_NEAR(reveals[i], 0.3f * i, 0.02f) << "cell " << i;
        EXPECT_NEAR(tapShownAt, c.rewards == 0 ? 0.0f : 0.3f * c.rewards, 0.02f);
        for (const auto& item : popup->items)
            EXPECT_FLOAT_EQ(item->transform().localScale().x, 1.0f) << "back to its size after the pop";
        if (c.rewards > 0) {
            // The first cell grows to about 1.5 times its size in the pop before it settles at 1.
            // The wider tolerance allows for the highest point falling between two frames.
            EXPECT_NEAR(peak, 1.5f, 0.05f);
        }
        popup->Close();
        // The closing must end before the next case, because a show raised while the popup is on
        // top changes nothing.
        StepSeconds(0.5f);
        EXPECT_EQ(CellsUnderContainer(), 0);
    }
}

TEST_F(RewardPopupTest, AShowWhileOnTopShowsNothingNewAndACloseMidRevealLeavesNothingForTheNext) {
    ShowRewards(Golds(5));
    // Long enough for some reveals but not for all five, as the last comes 1.2 s after the first.
    // The two asserts below make sure the close really falls in the middle.
    StepSeconds(0.6f);
    const int revealedBeforeClose = opened->count;
    ASSERT_GT(revealedBeforeClose, 0);
    ASSERT_LT(revealedBeforeClose, 5);

    // A screen fills the list again while the popup is up: nothing changes on screen.
    const Strings cellsShown = Cells();
    ShowRewards({Reward(RewardType::Diamond, 7)});
    StepFrames(1);
    EXPECT_EQ(Cells(), cellsShown);

    popup->Close();
    // Waits longer than the remaining reveals would take, so a sequence that survived the close
    // would raise the count.
    StepSeconds(2.0f);
    EXPECT_EQ(opened->count, revealedBeforeClose) << "the reveal stops with the close";
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->items.empty());
    EXPECT_EQ(CellsUnderContainer(), 0);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0) << "no pop or reveal left running";

    // The next showing reveals its own list only, and the tap closes it.
    opened->count = 0;
    ShowRewards({Reward(RewardType::Diamond, 7)});
    StepSeconds(1.0f);
    EXPECT_EQ(Cells(), Strings{"RunDiamond 7"});
    // A single child shows that none of the five earlier cells is left beside the new one.
    EXPECT_EQ(CellsUnderContainer(), 1);
    EXPECT_EQ(opened->count, 1);
    ASSERT_TRUE(TapToCloseShown());
    Tap(*popup->tapToClose);
    StepSeconds(0.5f);
    EXPECT_FALSE(controller->Contains(*popup));
}

struct Shape {
    int width, height;
};

// Drawn by OpenGL off-screen on two phone shapes and a tablet; the pictures stay in the build folder to look at.
class RewardPopupPictureTest : public RewardPopupTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // Calls ScreenTest::SetUp and not that of RewardPopupTest, which would open the scene
        // before the OpenGL target exists. A skip returns before Open, so the popup pointers stay
        // null and the body does not run.
        ScreenTest::SetUp();
        gl = std::make_unique<Engine::Testing::OffscreenGL>("rewards", GetParam().width, GetParam().height);
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        Open();
    }
    void TearDown() override {
        RewardPopupTest::TearDown();
        // Released after the base class has finished, so the target is still there during its
        // cleanup.
        gl.reset();
    }

    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
};

TEST_P(RewardPopupPictureTest, EightRevealedCellsAndTheTapToCloseFitOnTheScreen) {
    ShowRewards(Golds(8));
    // The tap to close comes 2.4 s after the first of eight reveals; the two 0.2 s leave room for
    // the show animation before and the last pop after.
    StepSeconds(0.2f + 0.3f * 8 + 0.2f);
    ASSERT_TRUE(TapToCloseShown());
    const auto pixels =
        Picture("reward_popup_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    // Corner 0 holds the smallest x and y and corner 2 the largest, so these two are enough. No
    // rounding margin is allowed here.
    const auto inside = [](const Engine::GameObject& element) {
        const auto corners = static_cast<const Engine::RectTransform&>(element.transform()).GetWorldCorners();
        return corners[0].x >= 0 && corners[0].y >= 0 && corners[2].x <= static_cast<float>(Engine::Screen::width()) &&
               corners[2].y <= static_cast<float>(Engine::Screen::height());
    };
    for (const auto& item : popup->items) {
        EXPECT_TRUE(inside(item->gameObject()));
        // The corners only show where the layout puts a cell; the sampled colour shows that its
        // tile was really drawn there.
        EXPECT_TRUE(Shows(pixels, PointIn(item->gameObject(), {-85, 100}), {66, 77, 107, 255})) << "the cell's tile";
    }
    Engine::GameObject& label = popup->tapToClose->transform().Find("Label")->gameObject();
    EXPECT_TRUE(inside(label));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardPopupPictureTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
