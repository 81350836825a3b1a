/*
 * Keeps the display's values in one process-wide struct that the getters read and the setters
 * overwrite as given, without asking a device.
 */
#include "engine/core/Screen.h"

namespace Engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    double refreshRate = 60.0;
    Rect safeArea{0, 0, 1080, 1920};
    int sleepTimeout = Screen::kSystemSleepSetting;
};

// The local static is built on first use, so the values are ready even for code that runs during
// static initialization.
ScreenState& state() {
    static ScreenState instance;
    return instance;
}
}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}
double Screen::refreshRate() {
    return state().refreshRate;
}
Rect Screen::safeArea() {
    return state().safeArea;
}
int Screen::sleepTimeout() {
    return state().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    state().sleepTimeout = timeout;
}

// A custom safe area has to be set after the size, because this overwrites it.
void Screen::SetSize(int width, int height) {
    state().width = width;
    state().height = height;
    state().safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetRefreshRate(double rate) {
    state().refreshRate = rate;
}
void Screen::SetSafeArea(const Rect& area) {
    state().safeArea = area;
}
void Screen::Reset() {
    state() = ScreenState();
}

}  // namespace Engine
