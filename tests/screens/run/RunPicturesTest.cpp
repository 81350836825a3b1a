// The run's screens drawn by OpenGL off-screen on two phone shapes and checked by colours at their elements: the HUD
// over the world, the skill choice and the win over the dimmed HUD. The pictures are kept in the build folder to look
// at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/skills/Skill.h"
#include "combat/skills/SkillCollections.h"
#include "combat/stats/Stat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/variables/Variables.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/LosePopup.h"
#include "screens/run/MapPopup.h"
#include "screens/run/PauseGamePopup.h"
#include "screens/run/RewardItem.h"
#include "screens/run/SelectSkillItem.h"
#include "screens/run/SelectSkillPopup.h"
#include "screens/run/WinPopup.h"
#include "stages/levels/Level.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

struct Shape {
    int width, height;
};

// The parameter gives the size of the picture, so each test runs once per phone shape. The raw
// pointers belong to the loaded scene and are good only between SetUp and TearDown.
class RunPicturesTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The base set-up puts the screen at 540x960, so the target with the parameter's own size
        // has to be made after it.
        gl = std::make_unique<Engine::Testing::OffscreenGL>("run", GetParam().width, GetParam().height);
        // A skip in SetUp also keeps the test body from running, so controller and hud may stay
        // null here. TearDown still runs.
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        OpenScene("test/RunScreens");
        controller = &Get<UI::GamePopupController>("Interface (Clone)/Popups");
        hud = controller->GetPopup<UI::GameplayPopup>();
        Asset<Stat>("playerMaxHp")->Evaluate();
        // The health picture counts on 75 being three quarters of the maximum evaluated on the
        // line before.
        Asset<Kelvane::Variables::FloatVariable>("playerHp")->SetValue(75);
        // The HUD shows its map button only when the current stage's map is unlocked, and the
        // first test looks for that button. The frames after this let the HUD take up both the
        // health and the map.
        Asset<Level>("Stage_1")->SetMapUnlocked(true);
        StepFrames(2);
    }
    void TearDown() override {
        // The scene and the content go first, while the GL target they were drawn with still
        // exists; the target goes last.
        ScreenTest::TearDown();
        gl.reset();
    }
    // The size in the name, as in hud_540x960, keeps one shape's picture from overwriting
    // another's.
    std::string Name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    // The path starts below the popup's own transform, unlike ScreenTest::Find, whose paths start
    // at a scene root.
    Engine::GameObject& In(Kelvane::UI::Popups::BasePopup& popup, const char* path) {
        return popup.transform().Find(path)->gameObject();
    }

    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
    UI::GamePopupController* controller = nullptr;
    UI::GameplayPopup* hud = nullptr;
};

// Colours are compared with a tolerance of 20 per channel, so two colours that a check must tell
// apart have to differ by more than that in some channel.
const Color32 kWorld{51, 61, 51, 255};
const Color32 kHealth{77, 217, 89, 255};
const Color32 kWhite{242, 242, 242, 255};

TEST_P(RunPicturesTest, TheHudShowsItsButtonsAndTheHealthOverTheWorld) {
    const auto pixels = Picture(Name("hud"));
    Engine::GameObject& health = In(*hud, "SafeArea/Top/Health");
    // Offsets are in canvas units of 1/1080 of the width: -200 is 100 pixels left of the centre on
    // a 540 wide screen and about 142 on a 768 wide one.
    EXPECT_TRUE(Shows(pixels, PointIn(health, {-200, 0}), kHealth)) << "three quarters full, from the left";
    // Radius 0 looks at one pixel only. A wider square would make this negative check fail on any
    // matching neighbour.
    EXPECT_FALSE(Shows(pixels, PointIn(health, {250, 0}), kHealth, 0)) << "the last quarter is empty";
    EXPECT_TRUE(Shows(pixels, PointIn(In(*hud, "SafeArea/Top/Pause"), {-18, 0}), kWhite)) << "the pause bars";
    EXPECT_TRUE(Shows(pixels, PointIn(In(*hud, "SafeArea/Top/Map"), {0, -50}), {26, 31, 46, 255}, 3))
        << "the map button";
    EXPECT_TRUE(
        Shows(pixels, {static_cast<float>(GetParam().width) / 2, static_cast<float>(GetParam().height) / 2}, kWorld, 0))
        << "the world shows through the middle";
    // Everything readable stays on the screen, the top group at the top and the bottom group at the bottom.
    const auto top = static_cast<Engine::RectTransform&>(In(*hud, "SafeArea/Top").transform()).GetWorldCorners();
    // Corner 2 is the upper right, corner 0 the lower left, and y grows upwards. Together the two
    // checks keep the whole group in the top 30 percent: on a screen 960 high, between 672 and
    // 960.
    EXPECT_LE(top[2].y, static_cast<float>(GetParam().height));
    EXPECT_GT(top[0].y, static_cast<float>(GetParam().height) * 0.7f);
}

TEST_P(RunPicturesTest, TheSkillChoiceShowsItsCardsOverTheDimmedHud) {
    auto* offer = Asset<SkillCollection>("selectedSkill");
    // The offer has to be filled before the popup opens, and its order decides which card shows
    // which skill.
    offer->Clear();
    offer->Add(Asset<Skill>("testRunStatSkill"));
    offer->Add(Asset<Skill>("testRunUnlimitedSkill"));
    offer->Add(Asset<Skill>("testRunWeaponSkill"));
    auto* choice = controller->GetPopup<UI::SelectSkillPopup>();
    controller->ShowSelectSkillPopup();
    // One second until the popup opens, 0.2 s to grow in, then 1.4 s for a reveal that takes 1.2 s
    // with three cards. A shorter wait would catch the last card still pulsing.
    StepSeconds(1.0f + 0.2f + 1.4f);
    const auto pixels = Picture(Name("skill_choice"));
    // In the order of the offer: the stat skill's purple, the unlimited skill's green, the
    // weapon's blue.
    const std::vector<Color32> cards = {{126, 76, 180, 255}, {58, 156, 86, 255}, {52, 112, 200, 255}};
    for (size_t i = 0; i < cards.size(); ++i) {
        Engine::GameObject& card = choice->items[i]->gameObject();
        EXPECT_TRUE(Shows(pixels, PointIn(card, {-125, -40}), cards[i])) << "card " << i;
    }
    EXPECT_TRUE(Shows(pixels, PointIn(In(*choice, "SafeArea/Middle/Reroll"), {-180, 0}), {56, 140, 217, 255}))
        << "the reroll button";
    // The world under the dim is darker than the world itself.
    EXPECT_TRUE(Shows(pixels, {8, 8}, {15, 18, 15, 255}, 0)) << "the dim";
}

TEST_P(RunPicturesTest, TheWinShowsTheTrophyAndTheRewardCellsOverTheDimmedHud) {
    RewardData gold;
    gold.Type = RewardType::Gold;
    gold.Value = 100;
    RewardData diamonds;
    diamonds.Type = RewardType::Diamond;
    diamonds.Value = 5;
    // The rewards go in before the popup opens; the cells are expected in the same order, gold
    // first.
    Asset<RewardDataCollection>("rewardCollection")->ClearAndAddRange(std::vector<RewardData>{gold, diamonds});
    auto* win = controller->GetPopup<UI::WinPopup>();
    controller->ShowWinPopup();
    StepSeconds(1.5f + 0.2f + 0.7f + 1.0f + 0.7f);  // delay, grow, the trophy's spring, the idle second, the cells
    const auto pixels = Picture(Name("win"));
    EXPECT_TRUE(Shows(pixels, PointIn(In(*win, "SafeArea/Middle/Trophy"), {0, 48}), {245, 197, 66, 255}, 4))
        << "the cup";
    // Fatal, because the checks below index both cells.
    ASSERT_EQ(win->items.size(), 2u);
    EXPECT_TRUE(Shows(pixels, PointIn(win->items[0]->icon->gameObject(), {-32, 0}), {250, 196, 44, 255}, 4))
        << "the gold";
    EXPECT_TRUE(Shows(pixels, PointIn(win->items[1]->icon->gameObject()), {90, 210, 250, 255}, 4)) << "the diamonds";
    EXPECT_TRUE(Shows(pixels, PointIn(In(*win, "SafeArea/Middle/Continue"), {-180, 0}), {64, 158, 89, 255}))
        << "the continue button";
}

// The pause, the map and the loss each come up whole on the screen: every button lies inside it and shows its own
// colour at its left end.
TEST_P(RunPicturesTest, ThePauseTheMapAndTheLossShowTheirButtonsOnTheScreen) {
    struct Button {
        const char* path;
        Color32 color;
    };
    struct Case {
        const char* name;
        // Opens the popup the way the game does and returns it as its base type, so that one loop
        // can look up buttons in three different classes.
        std::function<Kelvane::UI::Popups::BasePopup*()> open;
        // Time from opening to a settled picture. The loss needs 3.5 s, or 210 frames, where the
        // other two need half a second.
        float seconds;
        std::vector<Button> buttons;
    };
    const Color32 kGreen{64, 158, 89, 255};
    const Case cases[] = {
        {"pause",
         [&] {
             hud->OnPauseClicked();
             return controller->GetPopup<UI::PauseGamePopup>();
         },
         0.5f,
         {{"SafeArea/Panel/Resume", kGreen}, {"SafeArea/Panel/Home", {191, 77, 64, 255}}}},
        {"map",
         [&] {
             controller->OnShowPopupMinimap();
             return controller->GetPopup<UI::MapPopup>();
         },
         0.5f,
         {{"SafeArea/Panel/Close", kGreen}}},
        {"lose",
         [&] {
             controller->ShowLosePopup();
             return controller->GetPopup<UI::LosePopup>();
         },
         1.5f + 2.0f,
         {{"SafeArea/Middle/Revive", {217, 153, 38, 255}}, {"SafeArea/Middle/NoThanks", {89, 97, 117, 255}}}},
    };
    const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kelvane::UI::Popups::BasePopup* popup = c.open();
        StepSeconds(c.seconds);
        const auto pixels = Picture(Name(c.name));
        for (const Button& button : c.buttons) {
            Engine::GameObject& shown = In(*popup, button.path);
            EXPECT_TRUE(Shows(pixels, PointIn(shown, {-180, 0}), button.color)) << button.path;
            const auto corners = static_cast<Engine::RectTransform&>(shown.transform()).GetWorldCorners();
            // Exact bounds, without the half pixel of slack that ExpectOnScreen allows.
            EXPECT_TRUE(corners[0].x >= 0 && corners[0].y >= 0 && corners[2].x <= width && corners[2].y <= height)
                << button.path << " lies on the screen";
        }
        // Takes the popup off the stack, so that the next case opens over the HUD and not over
        // this popup.
        controller->DismissCurrent(false);
        StepSeconds(0.5f);
    }
}

// The canvas matches the width, so only its height changes between shapes: 1920 units for 540x960,
// 2400 for 540x1200 and 1440 for 768x1024. The last is the tightest for anything stacked
// vertically.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, RunPicturesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
