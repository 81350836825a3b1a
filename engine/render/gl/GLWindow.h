#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

// An SDL window with an OpenGL 3.3 core context, current on the thread that opened it. Hidden windows serve
// off-screen drawing (with SDL's "offscreen" video driver no display is needed).
class GLWindow {
public:
    struct Options {
        std::string title = "Torvask";
        int width = 540;
        int height = 960;
        bool visible = true;
        bool resizable = true;
    };

    // Null, with the reason logged, when there is no video system or no suitable GL context.
    static std::unique_ptr<GLWindow> Open(const Options& options);
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    void Swap();
    // Size of the drawable area in pixels.
    int width() const;
    int height() const;
    SDL_Window* window() const { return window_; }

private:
    GLWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

}  // namespace Engine
