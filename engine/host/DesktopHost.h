#pragma once

#include <memory>
#include <string>

#include "engine/input/InputLog.h"

namespace Engine {

class GLWindow;

// The desktop window the game runs in: an SDL window with OpenGL drawing, SDL_mixer sound (the recording device
// when there is no sound output), and the mouse standing in for one finger.
class DesktopHost {
public:
    struct Options {
        int width = 540;
        int height = 960;
        // Stop after this many frames (0: run until the window closes or the game quits). With a frame count the
        // loop steps a fixed 1/60 s per frame, as headless runs do.
        int frames = 0;
        // Written as a PNG of the window after the last frame.
        std::string screenshotPath;
        // Pointer input of the session is saved here when the loop ends. A recorded session steps a fixed 1/60 s per
        // frame and keeps each frame to 1/60 s of real time, so its replay steps the same frames.
        std::string recordPath;
        // Pointer input replayed from here instead of the mouse.
        std::string replayPath;
    };

    // Opens the window and installs its backends. Null, with the reason logged, when no window can be opened.
    static std::unique_ptr<DesktopHost> Open(const Options& options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs the frame loop; the exit code (0, or 1 when a screenshot or input file could not be read or written). A
    // record path that cannot be written ends the run before its first frame.
    int Run();

private:
    explicit DesktopHost(const Options& options, std::unique_ptr<GLWindow> window);
    void PollEvents();
    void Resized();

    Options options_;
    std::unique_ptr<GLWindow> window_;
    InputLog recording_;
    InputLog replay_;
    bool mouseHeld_ = false;
    bool closed_ = false;
};

}  // namespace Engine
