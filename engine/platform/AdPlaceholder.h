#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class GameObject;
class Text;

// What the simulated advertising service shows: a full-screen advertisement with a countdown and a close button, or
// a banner strip. It runs on real time and tells its owner what the player does.
class AdPlaceholder : public Behaviour {
public:
    struct Events {
        std::function<void()> clicked;
        std::function<void()> countdownEnded;
        std::function<void()> closed;
    };

    // A full-screen advertisement counting down `seconds`; `rewarded` says what the countdown leads to.
    static AdPlaceholder& ShowFullScreen(const std::string& title, float seconds, bool rewarded, Events events);
    // A strip across the top, the middle or the bottom of the screen (vertical anchor 1, 0.5 or 0) at the given side
    // (horizontal anchor 0, 0.5 or 1).
    static AdPlaceholder& ShowBanner(float verticalAnchor, float horizontalAnchor, Events events);

    void Update() override;
    void Close();
    void Click();

    float remaining() const { return remaining_; }

private:
    void ShowCountdown();

    Events events_;
    float remaining_ = 0;
    bool counting_ = false;
    bool rewarded_ = false;
    Handle<Text> countdown_;
};

// Forwards a tap on its rectangle.
class AdPlaceholderTap : public Behaviour, public IPointerClickHandler {
public:
    std::function<void()> tapped;
    void OnPointerClick(PointerEventData&) override {
        if (tapped)
            tapped();
    }
};

}  // namespace Engine
