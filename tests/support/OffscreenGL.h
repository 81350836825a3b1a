#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"

namespace Engine::Testing {

// A hidden OpenGL window (SDL's off-screen driver unless a display driver is chosen) with the OpenGL backend
// installed and the screen sized to it; the backend and the window go with it.
class OffscreenGL {
public:
    OffscreenGL(const std::string& title, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = GLWindow::Open({title, width, height, false, false});
        if (!window_)
            return;
        Graphics::SetBackend(std::make_unique<GLRenderBackend>());
        Screen::SetSize(window_->width(), window_->height());
    }
    ~OffscreenGL() {
        if (!window_)
            return;
        Graphics::SetBackend(nullptr);
        window_.reset();
    }
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    // False when no OpenGL 3.3 context could be made.
    bool ok() const { return window_ != nullptr; }

private:
    std::unique_ptr<GLWindow> window_;
};

}  // namespace Engine::Testing
