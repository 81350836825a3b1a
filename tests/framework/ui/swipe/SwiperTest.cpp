/*
 * Checks how a swiper spaces its five pages, which page it snaps to on release and when it runs
 * the show and dismiss hooks. The recording page and label types write each hook call to a journal
 * shared with the fixture, and tests compare its entries and their order. SetUp loads the scene
 * but leaves Initialize to the test, which may change the pages first. Positions are normalised
 * from 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/swipe/BasePage.h"
#include "framework/ui/swipe/BasePageLabel.h"
#include "framework/ui/swipe/BaseSwiper.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {

using Strings = std::vector<std::string>;

class RecordingPage : public UI::SwipeUI::BasePage {
public:
    void OnBeginShow() override { Journal().push_back(name() + ".OnBeginShow"); }
    void OnBeginDismiss() override { Journal().push_back(name() + ".OnBeginDismiss"); }
};
// Writes to the same journal as the pages, so the order between a label and its page can be
// checked.
class RecordingLabel : public UI::SwipeUI::BasePageLabel {
public:
    void OnBeginShow() override { Journal().push_back(name() + ".OnBeginShow"); }
    void OnBeginDismiss() override { Journal().push_back(name() + ".OnBeginDismiss"); }
};

namespace {

using UI::SwipeUI::BaseSwiper;

class SwiperTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        auto& registry = Engine::Registry::Instance();
        // The names must be registered before the content that uses them is loaded.
        registry.Class<RecordingPage, UI::SwipeUI::BasePage>("Kelvane::Testing::RecordingPage");
        registry.Class<RecordingLabel, UI::SwipeUI::BasePageLabel>("Kelvane::Testing::RecordingLabel");
        LoadContent("swipe");
        Open("Swipe");
        swiper = &Get<BaseSwiper>("Canvas/Swiper");
        StepFrames(1);
    }

    // Lets go of the view at a normalised position, then lets it settle.
    void LetGoAt(float at) {
        // Skips pointer input, so a test can pick an exact release position. OnEndDrag picks the
        // page, and the 120 frames let the movement finish.
        swiper->SetHorizontalNormalizedPosition(at);
        Engine::PointerEventData event;
        swiper->OnEndDrag(event);
        StepFrames(120);
    }

    // Points into the opened scene, which owns the component.
    BaseSwiper* swiper = nullptr;
};

TEST_F(SwiperTest, InitializeSpacesThePagesAndMakesTheFirstCurrentLabelsFirst) {
    swiper->Initialize();
    // Five pages leave four gaps, so the step is 1 / 4 and the pages sit at 0, 0.25, 0.5, 0.75 and
    // 1.
    EXPECT_FLOAT_EQ(swiper->step, 0.25f);
    ASSERT_EQ(swiper->pages.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(swiper->pages[i]->Position(), Engine::Vector2(0.25f * static_cast<float>(i), 0));
    const Strings journal = TakeJournal();
    // One hook for each of the five labels and five pages.
    ASSERT_EQ(journal.size(), 10u);
    EXPECT_EQ(Strings(journal.begin(), journal.begin() + 4),
              (Strings{"Label0.OnBeginShow", "Page0.OnBeginShow", "Label1.OnBeginDismiss", "Page1.OnBeginDismiss"}));
    EXPECT_EQ(swiper->CurrentIndex(), 0);
}

TEST_F(SwiperTest, LettingGoSnapsToTheNearestPageWithHalvesToTheEvenOne) {
    struct Case {
        float at;
        int page;
    };
    // Position divided by step gives the page: 0.6 is 2.4 and goes to 2. The ties 0.625 (2.5),
    // 0.875 (3.5) and 0.375 (1.5) go to 2, 4 and 2. They are exact in binary, so they really are
    // halves.
    const Case cases[] = {{0.6f, 2}, {0.625f, 2}, {0.875f, 4}, {0.375f, 2}, {0.1f, 0}, {0.3f, 1}, {1.0f, 4}};
    swiper->Initialize();
    for (const Case& c : cases) {
        LetGoAt(c.at);
        EXPECT_EQ(swiper->CurrentIndex(), c.page) << c.at;
        EXPECT_NEAR(swiper->horizontalNormalizedPosition(), 0.25f * static_cast<float>(c.page), 1e-4f) << c.at;
    }
}

TEST_F(SwiperTest, HooksRunOnlyWhenTheCurrentPageChanges) {
    swiper->Initialize();
    // 0.55 is 2.2 steps, which makes page 2 current. 0.45 is 1.8 steps and stays on it, while 0.7
    // is 2.8 and moves to page 3.
    LetGoAt(0.55f);
    TakeJournal();
    LetGoAt(0.45f);
    EXPECT_TRUE(TakeJournal().empty());
    LetGoAt(0.7f);
    const Strings journal = TakeJournal();
    ASSERT_EQ(journal.size(), 10u);
    // A change runs a hook on all five label and page pairs in page order, so pair i sits at
    // entries 2i and 2i + 1.
    EXPECT_EQ(journal[6], "Label3.OnBeginShow");
    EXPECT_EQ(journal[7], "Page3.OnBeginShow");
    EXPECT_EQ(journal[4], "Label2.OnBeginDismiss");
}

TEST_F(SwiperTest, ADragFollowsTheFingerAndTheReleaseSnaps) {
    swiper->Initialize();
    Engine::Vector2 at(540, 960);
    Engine::Input::Queue({0, Engine::PointerAction::Down, at});
    StepFrames(1);
    for (int i = 0; i < 8; ++i) {  // the first move starts the drag
        at.x -= 100;
        Engine::Input::Queue({0, Engine::PointerAction::Move, at});
        StepFrames(1);
    }
    const float held = swiper->horizontalNormalizedPosition();
    EXPECT_GT(held, 0.25f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(swiper->horizontalNormalizedPosition(), held);  // follows the finger, no snapping yet
    // The current page changes during the drag, before the release.
    EXPECT_EQ(swiper->CurrentIndex(), 1);

    Engine::Input::Queue({0, Engine::PointerAction::Up, at});
    StepFrames(120);
    EXPECT_NEAR(swiper->horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(SwiperTest, ASinglePageNeverSnaps) {
    for (int i = 1; i < 5; ++i)
        Engine::Destroy(Find("Canvas/Swiper/Content/Page" + std::to_string(i)));
    // The pages have to be gone before Initialize collects them.
    StepFrames(1);
    swiper->Initialize();
    // One page has no gap to divide by. The step stays 0 and the view rests where it was let go.
    EXPECT_EQ(swiper->step, 0.0f);
    LetGoAt(0.7f);
    EXPECT_FLOAT_EQ(swiper->horizontalNormalizedPosition(), 0.7f);
    EXPECT_EQ(swiper->CurrentIndex(), 0);
}

}  // namespace
}  // namespace Kelvane::Testing
