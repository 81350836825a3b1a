/*
 * Sends pointer events to fixed screen points of one authored scene and checks how the buttons
 * look and what they fire. The buttons' responses end in a Sink, which collects their texts until
 * a test takes them, so a check covers only what came since the last take. Press and Release each
 * queue one event and step one frame, so a tap costs two frames, and the frame counts in the tests
 * have to include them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseMono.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/ui/buttons/TapTapButton.h"
#include "framework/ui/buttons/Toggle.h"
#include "framework/ui/buttons/TwoLayerButton.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {

using Strings = std::vector<std::string>;

// The end of the buttons' authored responses.
class Sink : public Core::BaseMono {
public:
    void SetText(std::string text) { texts.push_back(std::move(text)); }
    // Hands the texts over and leaves the list empty, so that a later check cannot count an
    // earlier click.
    Strings Take() { return std::exchange(texts, {}); }
    Strings texts;
};

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Points on the 1080x1920 screen set by the base fixture. They have to stay in step with the
// button positions authored in the content.
const Vector2 kRipple(240, 1560);
const Vector2 kTwoLayer(540, 1560);
const Vector2 kHold(840, 1560);
const Vector2 kTapTap(540, 1260);
const Vector2 kCost(540, 960);

class ButtonsTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        // The method is registered by name as well as the type, before the content is loaded, so
        // that authored responses can reach it.
        Engine::Registry::Instance()
            .Class<Sink, Core::BaseMono>("Kelvane::Testing::Sink")
            .Method("SetText", &Sink::SetText);
        LoadContent("buttons");
        Open("Buttons");
        sink = &Get<Sink>("Sink");
        StepFrames(1);
    }

    static void Press(Vector2 at) {
        // Queueing alone delivers nothing to the buttons; the frame stepped after it does. The
        // same holds for a release.
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
    }
    static void Release(Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    static void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    static float ScaleOf(const char* path) { return Find(path)->transform().localScale().x; }

    Sink* sink = nullptr;
};

TEST_F(ButtonsTest, RippleShrinksOnRealTimeWhilePressedAndClicksOnlyWhenReleasedOnIt) {
    // With game time stopped, the shrinking below can only advance on real time.
    Engine::Time::SetTimeScale(0.0f);
    Press(kRipple);
    EXPECT_EQ(sink->Take(), Strings{"pressed"});
    StepFrames(3);
    // Four frames after the press was queued the scale is still on its way; eight frames later it
    // rests at exactly 0.9.
    EXPECT_LT(ScaleOf("Canvas/Ripple"), 1.0f);
    EXPECT_GT(ScaleOf("Canvas/Ripple"), 0.9f);
    StepFrames(8);
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/Ripple"), 0.9f);

    // 400 units to the side is off the button, so this release resets the scale within its own
    // frame but must not click.
    Release({kRipple.x + 400, kRipple.y});
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/Ripple"), 1.0f);
    EXPECT_TRUE(sink->Take().empty());

    Tap(kRipple);
    EXPECT_EQ(sink->Take(), (Strings{"pressed", "ripple"}));
}

TEST_F(ButtonsTest, ANonInteractableRippleIgnoresPressesButAReleaseStillResetsIt) {
    auto& ripple = Get<UI::Buttons::RippleButton>("Canvas/Ripple");
    Press(kRipple);
    StepFrames(10);
    // Switched off in the middle of a press: if the release were ignored as well, the button would
    // stay at 0.9.
    ripple.isInteractable = false;
    Release(kRipple);
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/Ripple"), 1.0f);
    // The texts of this release are dropped unchecked; the test only settles that the scale comes
    // back.
    sink->Take();

    Press(kRipple);
    StepFrames(10);
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/Ripple"), 1.0f);
    Release(kRipple);
    EXPECT_TRUE(sink->Take().empty());
}

TEST_F(ButtonsTest, TwoLayerButtonsPressTheFrontInAndClickOnReleaseOrEveryFrameWhileHeld) {
    // The cast is unchecked, so the path has to name a UI object, whose transform is a
    // RectTransform.
    auto* front = static_cast<Engine::RectTransform*>(&Find("Canvas/TwoLayer/Front")->transform());
    Press(kTwoLayer);
    StepFrames(10);
    EXPECT_EQ(front->anchoredPosition(), Vector2(0, 0));
    EXPECT_TRUE(sink->Take().empty());
    Release(kTwoLayer);
    EXPECT_EQ(sink->Take(), Strings{"two"});
    EXPECT_EQ(front->anchoredPosition(), Vector2(0, 12));

    auto* holdFront = static_cast<Engine::RectTransform*>(&Find("Canvas/Hold/Front")->transform());
    Press(kHold);
    // Drops what the press frame itself fired, so that the next ten frames must give exactly ten
    // texts.
    sink->Take();
    StepFrames(10);
    EXPECT_EQ(sink->Take(), Strings(10, "hold"));
    EXPECT_EQ(holdFront->anchoredPosition(), Vector2(0, 0));
    Release(kHold);
    StepFrames(3);
    EXPECT_TRUE(sink->Take().empty());
}

TEST_F(ButtonsTest, AButtonDisabledWhilePressedIsBackAtRestAndDoesNotFireOnceEnabledAgain) {
    for (const auto& [path, at] : {std::pair{"Canvas/TwoLayer", kTwoLayer}, std::pair{"Canvas/Hold", kHold}}) {
        SCOPED_TRACE(path);
        Engine::GameObject* button = Find(path);
        auto* front = static_cast<Engine::RectTransform*>(&button->transform().Find("Front")->transform());
        const Vector2 rest = front->anchoredPosition();
        Press(at);
        // With the frame inside Press, three frames of the movement have run.
        StepFrames(2);  // half-way in
        button->SetActive(false);
        // No frame is stepped in between, so the front must be put back by the disabling itself.
        EXPECT_EQ(front->anchoredPosition(), rest);
        // The pointer goes up while the button is inactive. A pressed state kept across this would
        // make the hold button fire again once enabled.
        Release(at);
        button->SetActive(true);
        sink->Take();
        StepFrames(12);
        EXPECT_TRUE(sink->Take().empty());
        EXPECT_EQ(front->anchoredPosition(), rest);
    }
}

TEST_F(ButtonsTest, TapTapFiresAfterFiveQuickTapsAndAPauseRestartsTheCount) {
    struct Case {
        std::vector<int> pauses;  // frames before each tap after the first
        int fires;
    };
    // A tap takes two frames, so a pause of 16 puts taps 18 frames or 0.3 s apart, and a pause of
    // 34 puts them 36 frames or 0.6 s apart. In the third case the fifth tap counts as the first
    // of a new five, which the ninth completes. In the last case ten taps make two full counts, so
    // the count starts over after firing.
    const Case cases[] = {
        {{16, 16, 16, 16}, 1},                  // 0.3 s apart
        {{16, 16, 16, 34}, 0},                  // 0.6 s before the fifth
        {{16, 16, 16, 34, 16, 16, 16, 16}, 1},  // the fifth started a new count
        {{16, 16, 16, 16, 16, 16, 16, 16, 16}, 2},
    };
    for (const Case& c : cases) {
        // One second without taps lets an unfinished count lapse; the second case leaves one
        // behind that would otherwise run into the third.
        StepFrames(60);
        sink->Take();
        Tap(kTapTap);
        for (int pause : c.pauses) {
            StepFrames(pause);
            Tap(kTapTap);
        }
        EXPECT_EQ(sink->Take().size(), static_cast<size_t>(c.fires)) << c.pauses.size() + 1 << " taps";
    }
}

TEST_F(ButtonsTest, AGreyCostButtonLooksGreyAndIgnoresPressesUntilRestored) {
    auto& cost = Get<UI::Buttons::CostButton>("Canvas/Cost");
    auto& price = Get<Engine::Text>("Canvas/Cost/Price");
    auto& icon = *Find("Canvas/Cost/Icon")->GetComponent<Engine::Image>();
    auto* grey = Engine::Content::Find<Engine::Material>("greyMaterial");

    cost.Setup("250", true);
    EXPECT_EQ(price.text(), "250");
    EXPECT_EQ(Get<Engine::Image>("Canvas/Cost").material(), grey);
    EXPECT_EQ(icon.material(), grey);  // inactive ones too
    // The weighted brightness of the authored colour (1, 0.8, 0.2): 0.3 + 0.472 + 0.022 = 0.794.
    // Red and blue start out different and must both end at this value.
    const float g = 0.3f * 1.0f + 0.59f * 0.8f + 0.11f * 0.2f;
    EXPECT_NEAR(price.color().r, g, 1e-5f);
    EXPECT_NEAR(price.color().b, g, 1e-5f);
    Tap(kCost);
    EXPECT_TRUE(sink->Take().empty());

    cost.Setup("250", false);
    EXPECT_EQ(Get<Engine::Image>("Canvas/Cost").material(), nullptr);
    EXPECT_EQ(icon.material(), nullptr);
    // The authored colour cannot be worked out from the grey, as many colours share one
    // brightness, so this holds only if the original was kept.
    EXPECT_EQ(price.color(), Engine::Color(1, 0.8f, 0.2f, 1));
    Tap(kCost);
    EXPECT_EQ(sink->Take(), Strings{"buy"});
}

TEST_F(ButtonsTest, ToggleSwitchesLabelsSpriteAndThumb) {
    auto& toggle = Get<UI::Buttons::Toggle>("Canvas/Switch");
    auto on = std::make_unique<Engine::Sprite>();
    auto off = std::make_unique<Engine::Sprite>();
    toggle.onSprite = on.get();
    toggle.offSprite = off.get();
    auto* thumb = static_cast<Engine::RectTransform*>(&Find("Canvas/Switch/Thumb")->transform());

    toggle.SetState(true, false);
    // Without animation the thumb is in place when SetState returns; no frame has been stepped.
    EXPECT_EQ(thumb->anchoredPosition(), Vector2(40, 0));
    EXPECT_TRUE(Find("Canvas/Switch/On")->activeSelf());
    EXPECT_FALSE(Find("Canvas/Switch/Off")->activeSelf());
    EXPECT_EQ(toggle.background->sprite(), on.get());

    toggle.SetState(false, true);
    // Even in an animated switch the sprite changes at once; only the thumb takes time, and it is
    // at -40 within 12 frames.
    EXPECT_EQ(toggle.background->sprite(), off.get());
    StepFrames(4);
    EXPECT_LT(thumb->anchoredPosition().x, 40.0f);
    EXPECT_GT(thumb->anchoredPosition().x, -40.0f);
    StepFrames(8);
    EXPECT_EQ(thumb->anchoredPosition(), Vector2(-40, 0));
    // The sprites belong to this test and are freed when it returns, before the scene is torn
    // down, so the image has to let go of its pointer first.
    toggle.background->SetSprite(nullptr);
}

}  // namespace
}  // namespace Kelvane::Testing
