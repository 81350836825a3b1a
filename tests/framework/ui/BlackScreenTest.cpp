/*
 * Checks the full-screen fade: Show raises the image's alpha to 1, Hide lowers it and then
 * deactivates the image, and each may call back at its end. The fixture builds a canvas with one
 * black image below it, and the tests advance time with StepFrames and read the alpha between
 * steps. A new fade replaces the running one, whose callback is then dropped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/BlackScreen.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {
namespace {

class BlackScreenTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("BlackScreen");
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>();
        screen = root->AddComponent<UI::BlackScreen>();
        Engine::GameObject* cover = Engine::GameObject::Create("Image", &root->transform());
        cover->AddComponent<Engine::RectTransform>();
        image = cover->AddComponent<Engine::Image>();
        // Starts opaque, so the alpha of 0 seen right after Show must come from the fade itself.
        image->SetColor(Engine::Color(0, 0, 0, 1));
        // The image has to be assigned before Initialize, which deactivates it.
        screen->image = image;
        screen->Initialize();
    }

    float Alpha() const { return image->color().a; }
    // Looks at the image's own object; the object that carries the screen is a different one.
    bool Shown() const { return image->gameObject().activeSelf(); }

    UI::BlackScreen* screen = nullptr;
    Engine::Image* image = nullptr;
};

TEST_F(BlackScreenTest, InitializeHidesTheImageAndKeepsTheScreenAcrossSceneLoads) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(&screen->gameObject().scene(), &Engine::Scenes::persistent());
}

TEST_F(BlackScreenTest, ShowCoversTheScreenOverItsDurationThenCallsBackOnce) {
    int shown = 0;
    screen->Show(0.5f, [&] { ++shown; });
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);
    StepFrames(15);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_EQ(shown, 0);
    StepFrames(20);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(image->color().r, 0.0f);  // the authored colour stays
    // Further frames after the end would reveal a callback that repeats.
    StepFrames(30);
    EXPECT_EQ(shown, 1);

    int zero = 0;
    // With no duration there is still a callback, expected within one frame, and the screen stays
    // covered.
    screen->Show(0.0f, [&] { ++zero; });
    StepFrames(1);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(BlackScreenTest, AHideInterruptsTheShowFromItsCurrentAlphaAndHidesTheImage) {
    int shown = 0, hidden = 0;
    screen->Show(0.5f, [&] { ++shown; });
    StepFrames(15);
    const float reached = Alpha();
    screen->Hide(0.5f, [&] { ++hidden; });
    StepFrames(1);
    // After one frame the alpha is just below the value reached, so the fade-out began there and
    // not at full cover.
    EXPECT_LT(Alpha(), reached);
    EXPECT_GT(Alpha(), 0.0f);
    StepFrames(40);
    // The interrupted show must not report completion, even though the frames since would have
    // been enough for it.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Shown());

    // A show during a fade-out starts again from transparent.
    screen->Show(0.2f);
    StepFrames(30);
    screen->Hide(1.0f, [&] { ++hidden; });
    StepFrames(10);
    screen->Show(1.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    StepFrames(80);
    // Still 1 from the first hide: the second was replaced by the show before it ended.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(Shown());
}

TEST_F(BlackScreenTest, FadesFollowGameTime) {
    // With the time scale at zero the fade stands still however many frames pass; it resumes once
    // the scale is 1 again.
    Engine::Time::SetTimeScale(0.0f);
    int shown = 0;
    screen->Show(0.2f, [&] { ++shown; });
    StepFrames(30);
    EXPECT_EQ(shown, 0);
    Engine::Time::SetTimeScale(1.0f);
    StepFrames(30);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace Kelvane::Testing
