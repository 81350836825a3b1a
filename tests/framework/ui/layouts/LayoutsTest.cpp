/*
 * Compares a vertical list, a safe-area rectangle and a screen-covering background with positions
 * and sizes worked out by hand. The list's three items rest at 0, -110 and -220, so hiding one
 * shifts those after it by 110. Animated changes are checked by stepping frames, immediate ones
 * right after the call, and the components are initialised or ticked directly where a test needs
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/layouts/FitScreenRectTransform.h"
#include "framework/ui/layouts/SafeArea.h"
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"
#include "framework/ui/layouts/VerticalLayoutItem.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {
namespace {

using UI::Layouts::VerticalLayoutGroupCustom;
using UI::Layouts::VerticalLayoutItem;

class LayoutsTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        LoadContent("layouts");
        Open("Layouts");
    }

    // The number is part of the object's name and is not the item's Index(), which runs the other
    // way in a bottom-to-top list.
    static VerticalLayoutItem& Item(int i) { return Get<VerticalLayoutItem>("List/Item" + std::to_string(i)); }
    static float Y(int i) { return Item(i).rt->anchoredPosition().y; }
    static float Scale(int i) { return Item(i).transform().localScale().y; }
};

TEST_F(LayoutsTest, HidingAnItemSlidesTheItemsAfterItOverItsHeightAndSpacing) {
    Get<VerticalLayoutGroupCustom>("List").Initialize();
    Item(1).Hide();
    StepFrames(22);  // about half of the 0.75 s
    // The bounds only ask that the item has left one place and not reached the other, so they hold
    // whatever the easing.
    EXPECT_GT(Y(2), -220.0f);
    EXPECT_LT(Y(2), -110.0f);
    EXPECT_GT(Scale(1), 0.0f);
    EXPECT_LT(Scale(1), 1.0f);
    // 22 + 25 = 47 frames are about 0.78 s, just past the 0.75 s of the animation.
    StepFrames(25);
    EXPECT_FLOAT_EQ(Y(2), -110.0f);
    EXPECT_FLOAT_EQ(Y(0), 0.0f);
    EXPECT_FLOAT_EQ(Scale(1), 0.0f);
    EXPECT_FALSE(Item(1).Showing());

    Item(1).Show();
    StepFrames(47);
    EXPECT_FLOAT_EQ(Y(2), -220.0f);
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);
}

TEST_F(LayoutsTest, ShowingAShownItemChangesNothingAndUnanimatedMovesAreImmediate) {
    int completions = 0;
    Item(1).Show(true, true, [&] { ++completions; });
    // One second is longer than the animation, so a callback that came late would be caught too.
    StepFrames(60);
    EXPECT_FLOAT_EQ(Y(2), -220.0f);
    EXPECT_EQ(completions, 0);

    Item(0).Hide(false, false);
    EXPECT_FLOAT_EQ(Y(1), 0.0f);
    EXPECT_FLOAT_EQ(Y(2), -110.0f);
    EXPECT_FLOAT_EQ(Scale(0), 0.0f);

    // Animated scaling calls back at its end.
    Item(0).Show(true, false, [&] { ++completions; });
    // The first flag animates the scale and the second the positions, so here the positions jump
    // at once while the scale takes its time.
    EXPECT_FLOAT_EQ(Y(2), -220.0f);
    StepFrames(47);
    EXPECT_EQ(completions, 1);
}

TEST_F(LayoutsTest, ABottomToTopListNumbersItsItemsInReverse) {
    auto& group = Get<VerticalLayoutGroupCustom>("List");
    // Has to be set before Initialize, which hands out the numbers: Item2 gets 0, Item1 gets 1 and
    // Item0 gets 2.
    group.upDown = false;
    group.Initialize();
    EXPECT_EQ(Item(2).Index(), 0);
    EXPECT_EQ(Item(0).Index(), 2);
    // Hiding the middle item moves the one after it (Item0, the top one) down by 110.
    Item(1).Hide(false, false);
    EXPECT_FLOAT_EQ(Y(0), -110.0f);
    EXPECT_FLOAT_EQ(Y(2), -220.0f);
}

TEST_F(LayoutsTest, SafeAreaAnchorsFollowTheDisplaysSafeAreaWhenItChanges) {
    auto& safe = Get<UI::Layouts::SafeArea>("Safe");
    auto& rect = static_cast<Engine::RectTransform&>(safe.transform());
    safe.Initialize();
    EXPECT_EQ(rect.anchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect.anchorMax(), Engine::Vector2(1, 1));

    Engine::Screen::SetSafeArea(Engine::Rect(0, 96, 1080, 1728));
    safe.Tick();
    // The anchors are shares of the 1920 screen height: 96 / 1920 = 0.05 at one edge and (96 +
    // 1728) / 1920 = 0.95 at the other.
    EXPECT_EQ(rect.anchorMin(), Engine::Vector2(0, 0.05f));
    EXPECT_EQ(rect.anchorMax(), Engine::Vector2(1, 0.95f));

    // Unchanged safe area: nothing is applied again.
    rect.SetAnchorMin({0.2f, 0.2f});
    // The anchor set by hand serves as a marker: applying the area again would put 0.05 back.
    safe.Tick();
    EXPECT_EQ(rect.anchorMin(), Engine::Vector2(0.2f, 0.2f));
}

TEST_F(LayoutsTest, FitScreenCoversTheCanvasWithTheReferenceAspect) {
    struct Case {
        int screenWidth, screenHeight;
        Engine::Vector2 expected;
    };
    // The larger of the two screen-to-reference ratios scales both sides. For 1080x2400 the ratios
    // are 1 and 1.25, giving 1350x2400; for 1440x1920 they are 1.33 and 1, giving 1440x2560.
    const Case cases[] = {
        {1080, 2400, {1350, 2400}},  // taller than the reference: overflows sideways
        {1440, 1920, {1440, 2560}},  // wider: overflows up and down
        {1080, 1920, {1080, 1920}},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();
        // The canvas must have taken on the new screen size before the fit is initialised, since
        // the fit is measured against it.
        Engine::Canvas::UpdateCanvases();
        Engine::GameObject* background = Engine::GameObject::Create("Background", &canvasObject->transform());
        auto* rect = background->AddComponent<Engine::RectTransform>();
        auto* fit = background->AddComponent<UI::Layouts::FitScreenRectTransform>();
        fit->refSize = {1080, 1920};
        fit->Initialize();
        EXPECT_EQ(rect->rect().size(), c.expected) << c.screenWidth << "x" << c.screenHeight;
        Engine::Destroy(canvasObject);
    }
}

}  // namespace
}  // namespace Kelvane::Testing
