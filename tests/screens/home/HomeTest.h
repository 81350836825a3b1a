#pragma once

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/events/Channels.h"
#include "screens/home/HomePopupController.h"
#include "screens/home/HomeTabs.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {

// Keeps the last rewarded-advertisement request instead of showing one.
class HeldRequest : public Kelvane::Events::IEventListener<Kelvane::Events::AdsShowRewardedData> {
public:
    explicit HeldRequest(Kelvane::Events::AdsShowRewardedEvent& channel) : channel_(channel) {
        channel.AddListener(*this);
    }
    ~HeldRequest() override { channel_.RemoveListener(*this); }
    void OnEventRaised(const Kelvane::Events::AdsShowRewardedData& data) override {
        last = data;
        ++count;
    }
    Kelvane::Events::AdsShowRewardedData last;
    int count = 0;

private:
    Kelvane::Events::AdsShowRewardedEvent& channel_;
};

// Home screen tests open the real home scene from the content (its launcher starts it) and reach its pages, tab
// buttons and popups by path.
class HomeTest : public ScreenTest {
protected:
    static constexpr const char* kTabs = "Interface (Clone)/Popups/TabPopup/SafeArea";

    // Loads the home scene and steps until its launcher has run.
    void OpenHome() {
        auto load = Engine::SceneManager::LoadSceneAsync("HomeScene");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        StepFrames(2);
        controller = &Get<UI::HomePopupController>("Interface (Clone)/Popups");
    }
    static std::string Page(const std::string& name) { return std::string(kTabs) + "/Pages/" + name; }
    static std::string Button(const std::string& name) { return std::string(kTabs) + "/Bar/" + name + "Button"; }
    // Taps a tab's button through the event system and lets its selection tweens end.
    static void TapTab(const std::string& name) {
        Tap(*Find(Button(name)));
        StepSeconds(0.25f);
    }
    // The element lies wholly on the screen.
    static void ExpectOnScreen(const std::string& path) {
        Engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        const auto corners = static_cast<Engine::RectTransform&>(object->transform()).GetWorldCorners();
        EXPECT_GE(corners[0].x, -0.5f) << path;
        EXPECT_GE(corners[0].y, -0.5f) << path;
        EXPECT_LE(corners[2].x, static_cast<float>(Engine::Screen::width()) + 0.5f) << path;
        EXPECT_LE(corners[2].y, static_cast<float>(Engine::Screen::height()) + 0.5f) << path;
    }
    static bool Active(const std::string& path) {
        Engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }

    UI::HomePopupController* controller = nullptr;
};

}  // namespace Torvask::Testing
