#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector2.h"

namespace Kelvane::Events {

// A request to the loading screen: the launch path or a scene change, the scene's name, the minimum time in seconds
// of real time, and a condition polled before the new scene is activated (may be absent).
struct LoadingScreenData {
    bool IsLaunching = false;
    std::string Scene;
    float MinLoadTime = 0;
    std::function<bool()> LaunchCondition;
};

// A request for a rewarded advertisement and what to do as it goes.
struct AdsShowRewardedData {
    std::function<void()> OnAvailable;
    std::function<void()> OnNotAvailable;
    std::function<void()> OnCompleted;
    std::function<void()> OnClosed;
};

// A request to fly coins from a screen point to the currency display.
struct FlyCoinData {
    Engine::Vector2 Position;
    std::function<void()> OnCompleted;
};

}  // namespace Kelvane::Events
