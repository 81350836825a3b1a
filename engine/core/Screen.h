#pragma once

#include "engine/math/Rect.h"

namespace Engine {

// The display: size in pixels, refresh rate, the safe area that notches and rounded corners leave, and whether it
// may dim. The host sets the values; headless runs default to a 1080×1920 portrait phone at 60 Hz.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    static int width();
    static int height();
    // Frames per second of the display; fractional rates such as 59.94 are kept.
    static double refreshRate();
    static Rect safeArea();
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Host and test controls. A new size resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetRefreshRate(double rate);
    static void SetSafeArea(const Rect& area);
    static void Reset();
};

}  // namespace Engine
