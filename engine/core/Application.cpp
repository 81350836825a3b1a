/*
 * Holds the application's settings and flags in one function-local static. Setters write that
 * state and getters read it back; SetPaused and Quit also walk the enabled behaviours, with each
 * callback going through SafeCall. Quit only raises a flag, which the host has to read through
 * isQuitRequested.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {

namespace {
struct ApplicationState {
    int targetFrameRate = -1;
    std::string persistentDataPath;
    bool paused = false;
    bool quitRequested = false;
    std::string lastOpenedURL;
    std::function<void(const std::string&)> urlHandler;
};

ApplicationState& state() {
    static ApplicationState instance;
    return instance;
}

// A variable that is set but empty counts as unset. With neither variable the path is relative to
// the working directory.
std::string DefaultDataPath() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return std::string(dataHome) + "/torvask";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/torvask";
    return "torvask-data";
}
}  // namespace

int Application::targetFrameRate() {
    return state().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}

const std::string& Application::persistentDataPath() {
    // The default is worked out on first use and then kept; setting an empty path makes the next
    // read work it out again.
    if (state().persistentDataPath.empty())
        state().persistentDataPath = DefaultDataPath();
    return state().persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    state().persistentDataPath = std::move(path);
}

const std::string& Application::identifier() {
    static const std::string id = "com.torvask.game";
    return id;
}

void Application::OpenURL(const std::string& url) {
    state().lastOpenedURL = url;
    if (state().urlHandler)
        state().urlHandler(url);
}

void Application::SetURLHandler(std::function<void(const std::string&)> handler) {
    state().urlHandler = std::move(handler);
}

const std::string& Application::lastOpenedURL() {
    return state().lastOpenedURL;
}

void Application::SetPaused(bool paused) {
    if (state().paused == paused)
        return;
    // Changed before the callbacks, so isPaused already gives the new value inside them.
    state().paused = paused;
    Runtime::ForEachEnabledBehaviour([paused](Behaviour& behaviour) {
        SafeCall(behaviour, "OnApplicationPause", [&] { behaviour.OnApplicationPause(paused); });
    });
}

bool Application::isPaused() {
    return state().paused;
}

void Application::Quit() {
    if (state().quitRequested)
        return;
    // Set first, so a Quit call from inside OnApplicationQuit returns at once instead of starting
    // a second round.
    state().quitRequested = true;
    Runtime::ForEachEnabledBehaviour(
        [](Behaviour& behaviour) { SafeCall(behaviour, "OnApplicationQuit", [&] { behaviour.OnApplicationQuit(); }); });
}

bool Application::isQuitRequested() {
    return state().quitRequested;
}

void Application::Reset() {
    // The data path and the URL handler outlive the reset; the rest, the last URL included,
    // returns to its default.
    ApplicationState fresh;
    fresh.persistentDataPath = std::move(state().persistentDataPath);
    fresh.urlHandler = std::move(state().urlHandler);
    state() = std::move(fresh);
}

}  // namespace Engine
