#pragma once

#include <functional>
#include <string>

namespace Engine {

// Application-wide settings and notifications.
class Application {
public:
    // Frames per second the host aims for; -1 lets the host choose.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Where the game keeps its files: $XDG_DATA_HOME/torvask (or ~/.local/share/torvask) unless set.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The application identifier used by store links.
    static const std::string& identifier();

    // Hands the URL to the platform's handler, which the desktop host installs; headless runs only keep it.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();
    static void SetURLHandler(std::function<void(const std::string&)> handler);

    // Tells every enabled behaviour that the application was paused or resumed.
    static void SetPaused(bool paused);
    static bool isPaused();

    // Tells every enabled behaviour that the application quits, and asks the host to stop.
    static void Quit();
    static bool isQuitRequested();

    // Back to the start-up state (tests).
    static void Reset();
};

}  // namespace Engine
