/*
 * Instantiates the "Controls" prefab from the test content and operates its widgets the way a
 * player would. Pointer, text and edit-key input is queued, frames are stepped so that it gets
 * processed, and then the widget's state is read. The Label text and the Popup's active state show
 * whether the operations bound in the content actually ran. Coordinates and starting values in the
 * tests match that authored content, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

// The control screen of the test content, on a 1080x1920 screen (canvas units are pixels, origin at the centre of
// the screen's 540x960).
class ControlsTest : public Testing::UiTest {
protected:
    // Types are registered before the content is loaded. Load errors are reported one by one
    // without stopping, but a missing prefab ends the setup, because it is dereferenced next; the
    // test body is then skipped.
    void SetUp() override {
        UiTest::SetUp();
        RegisterTypes(Registry::Instance());
        const std::vector<ContentError> errors =
            Content::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/engine/ui/content");
        for (const ContentError& error : errors) {
            ADD_FAILURE() << error.ToString();
        }
        GameObject* prefab = Content::FindPrefab("Controls");
        ASSERT_NE(prefab, nullptr);
        screen_ = Instantiate(*prefab);
        StepFrames(1);
    }

    template <class T>
    T& Find(const char* path) const {
        // The path is relative to the instantiated screen. Both the object and its T component
        // must exist, since the result is returned by reference.
        Transform* at = screen_->transform().Find(path);
        EXPECT_NE(at, nullptr) << path;
        return *at->gameObject().GetComponent<T>();
    }
    GameObject& Object(const char* path) const { return screen_->transform().Find(path)->gameObject(); }
    std::string Label() const { return Find<Text>("Label").text(); }

    // Press and release go into separate frames, so a control sees the held state in between.
    static void Tap(Vector2 point) {
        Input::Queue({0, PointerAction::Down, point});
        StepFrames(1);
        Input::Queue({0, PointerAction::Up, point});
        StepFrames(1);
    }
    // Needs at least one point. Each move gets its own frame, and the release repeats the last
    // point, so it adds no movement of its own.
    static void Drag(std::vector<Vector2> points) {
        Input::Queue({0, PointerAction::Down, points.front()});
        StepFrames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            Input::Queue({0, PointerAction::Move, points[i]});
            StepFrames(1);
        }
        Input::Queue({0, PointerAction::Up, points.back()});
        StepFrames(1);
    }

    GameObject* screen_ = nullptr;
};

TEST_F(ControlsTest, AuthoredSpritesReachImagesAndTexts) {
    const auto* coin = Content::Find<Sprite>("uiTestCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(Find<Image>("List/Viewport/Content/Row").sprite(), coin);
    // The cast only makes the pointer types match for the comparison; the sprite is not modified.
    EXPECT_EQ(Find<Text>("Label").sprites(), std::vector<Sprite*>{const_cast<Sprite*>(coin)});
    EXPECT_FLOAT_EQ(Find<Image>("List/Viewport/Content/Row").preferredWidth(), 64);
}

TEST_F(ControlsTest, ButtonRunsItsClickListOnlyWhenInteractable) {
    const Vector2 play(240, 1660);
    auto& button = Find<Button>("Play");
    button.SetInteractable(false);
    Tap(play);
    EXPECT_EQ(Label(), "idle");

    button.SetInteractable(true);
    // The button itself is interactable again here, so only the group can be what stops the click.
    auto* group = Object("Play").AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(play);
    EXPECT_EQ(Label(), "idle") << "a group that is not interactable";

    group->SetInteractable(true);
    Tap({240, 1760});  // above the button
    EXPECT_FALSE(Object("Popup").activeSelf());
    // One click must run the whole list: one operation changes the label, another shows the popup.
    Tap(play);
    EXPECT_EQ(Label(), "played");
    EXPECT_TRUE(Object("Popup").activeSelf());
}

TEST_F(ControlsTest, ToggleFlipsShowsItsCheckAndReports) {
    auto& toggle = Find<Toggle>("Sound");
    auto& check = Find<Graphic>("Sound/Check");
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    // The toggle starts on, so the first tap raises false and the popup stays hidden; the second
    // raises true and shows it.
    Tap({840, 1660});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    EXPECT_FALSE(Object("Popup").activeSelf());
    Tap({840, 1660});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(Object("Popup").activeSelf()) << "the raised value reaches the bound operation";
}

TEST_F(ControlsTest, SliderFollowsThePointerInWholeNumbers) {
    auto& slider = Find<Slider>("Volume");
    auto& fill = Find<RectTransform>("Volume/Fill Area/Fill");
    EXPECT_FLOAT_EQ(slider.value(), 5);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);
    // The track runs from x 240 to 840; a press sets the value at once, a drag follows.
    Drag({{240 + 600 * 0.31f, 1360}, {240 + 600 * 0.88f, 1360}, {2000, 1360}});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // The same positions again, this time checked while the pointer is still down, because Drag
    // shows only the final value.
    Input::Queue({0, PointerAction::Down, {240 + 600 * 0.31f, 1360}});
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    Input::Queue({0, PointerAction::Move, {240 + 600 * 0.88f, 1360}});
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider.value(), 9);
    // Fill and handle follow the rounded value 9, not the raw pointer fraction 0.88.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.9f);
    const auto& handle = Find<RectTransform>("Volume/Handle Area/Handle");
    EXPECT_FLOAT_EQ(handle.anchorMin().x, 0.9f);
    EXPECT_FLOAT_EQ(handle.anchorMax().x, 0.9f);
    EXPECT_NEAR(RectUtility::ScreenRect(handle, nullptr).center().x, 240 + 600 * 0.9f, 1e-2f);
}

TEST_F(ControlsTest, ScrollViewDragsGlidesAndSpringsBack) {
    auto& scroll = Find<ScrollRect>("List");
    auto& content = Find<RectTransform>("List/Viewport/Content");
    // Ten rows of 100 in a 400-high viewport; the list starts at its top.
    EXPECT_NEAR(content.rect().height, 1000, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);

    // The content follows the finger from where the drag began (past the drag threshold); held still before the
    // release, it stays where it was left.
    Input::Queue({0, PointerAction::Down, {540, 500}});
    StepFrames(1);
    // The first move, from 500 to 520, passes the threshold and begins the drag, so the content
    // moves by 770 - 520 = 250 and not by the full 270.
    for (float y : {520.0f, 600.0f, 700.0f, 770.0f}) {
        Input::Queue({0, PointerAction::Move, {540, y}});
        StepFrames(1);
    }
    EXPECT_NEAR(content.anchoredPosition().y, 250, 1e-2f);
    // Holding still lets the measured speed die down; without these frames the release would count
    // as a flick and the content would glide on.
    StepFrames(60);
    Input::Queue({0, PointerAction::Up, {540, 770}});
    StepFrames(60);
    EXPECT_NEAR(content.anchoredPosition().y, 250, 1);
    // The scrollable range is 1000 - 400 = 600, with 1 at the top and 0 at the bottom, so 250
    // gives about 0.583.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 250.0f / 600.0f, 0.01f);

    // Pulled past the top, it gives less than the pull and springs back after release.
    scroll.SetVerticalNormalizedPosition(1);
    StepFrames(1);
    Input::Queue({0, PointerAction::Down, {540, 800}});
    StepFrames(1);
    Input::Queue({0, PointerAction::Move, {540, 780}});
    StepFrames(1);
    Input::Queue({0, PointerAction::Move, {540, 580}});
    StepFrames(1);
    // The pull after the drag began is 780 - 580 = 200 pixels downwards, and the content must
    // follow by only part of it.
    EXPECT_LT(content.anchoredPosition().y, -20);
    EXPECT_GT(content.anchoredPosition().y, -200);
    Input::Queue({0, PointerAction::Up, {540, 580}});
    StepFrames(90);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);

    // A flick keeps the content moving after the release, slowing down, and never past the bottom for long.
    Drag({{540, 500}, {540, 560}, {540, 620}});
    const float released = content.anchoredPosition().y;
    StepFrames(5);
    EXPECT_GT(content.anchoredPosition().y, released);
    // Long enough for the glide to stop; the content then has to rest no further than the 600
    // limit.
    StepFrames(300);
    EXPECT_NEAR(scroll.velocity().y, 0, 1e-3f);
    EXPECT_LE(content.anchoredPosition().y, 600 + 1e-2f);

    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.anchoredPosition().y, 600, 1e-2f);
}

TEST_F(ControlsTest, TextFieldTakesTypingWhileFocused) {
    auto& field = Find<InputField>("Name");
    auto& placeholder = Find<Text>("Name/Placeholder");
    EXPECT_TRUE(placeholder.enabled());
    // Typing without focus is dropped, not kept: the text checked after focusing holds no trace of
    // it.
    Input::QueueText("ignored");
    StepFrames(1);
    EXPECT_EQ(field.text(), "") << "not focused";

    Tap({540, 260});
    EXPECT_TRUE(field.isFocused());
    Input::QueueText("H\xc3\xa9ro");
    StepFrames(1);
    EXPECT_EQ(Find<Text>("Name/Text").text(), "H\xc3\xa9ro");
    EXPECT_FALSE(placeholder.enabled());
    // Two backspaces remove "o" and "r" and leave the two-byte é whole.
    Input::QueueEditKey(EditKey::Backspace);
    Input::QueueEditKey(EditKey::Backspace);
    StepFrames(1);
    EXPECT_EQ(field.text(), "H\xc3\xa9");
    Input::QueueText("abcdefghij\n");
    StepFrames(1);
    // "Hé" counts as two characters although it takes three bytes, so six of the ten letters still
    // fit. The literal is split because a to f are hex digits and would otherwise be read as part
    // of the \xa9 escape.
    EXPECT_EQ(field.text(),
              "H\xc3\xa9"
              "abcdef")
        << "eight characters at most, no line breaks";
    Input::QueueEditKey(EditKey::Submit);
    StepFrames(1);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Label(),
              "H\xc3\xa9"
              "abcdef");

    // Cancel restores the text the edit began with; pressing elsewhere ends an edit as well.
    Tap({540, 260});
    Input::QueueText("x");
    Input::QueueEditKey(EditKey::Cancel);
    StepFrames(1);
    EXPECT_EQ(field.text(),
              "H\xc3\xa9"
              "abcdef");
    Tap({540, 260});
    Input::QueueEditKey(EditKey::Backspace);
    StepFrames(1);
    // A press outside the field ends the edit and, unlike Cancel, keeps the shortened text and
    // reports it to the label.
    Tap({100, 100});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Label(),
              "H\xc3\xa9"
              "abcde");
}

}  // namespace
}  // namespace Engine
