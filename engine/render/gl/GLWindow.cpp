/*
 * Opens an SDL window with its OpenGL context and hands both to one GLWindow, whose destructor
 * releases them. Open starts the video system, sets the context attributes, creates the window and
 * then its context; a step that fails logs SDL's error text and returns null. Swap and the size
 * getters then work on the stored window.
 */
#include "engine/render/gl/GLWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// The video system and the OpenGL library stay loaded for the rest of the process once a window has opened: windows
// come and go (tests open many), and unloading the driver would also hide its own allocations from leak checkers.
bool StartVideo() {
    // The static runs its initialiser once, so the outcome is kept either way: after a failure
    // later calls return false without trying again.
    static const bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        return true;
    }();
    return started;
}
}  // namespace

std::unique_ptr<GLWindow> GLWindow::Open(const Options& options) {
    if (!StartVideo()) {
        Log::Error(std::string("Window: no video system: ") + SDL_GetError());
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        // No GLWindow owns the window yet, so it has to be destroyed here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, hence the order. Hidden windows do not
    // wait for the display's refresh.
    SDL_GL_SetSwapInterval(options.visible ? 1 : 0);
    return std::unique_ptr<GLWindow>(new GLWindow(window, context));
}

GLWindow::~GLWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void GLWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

int GLWindow::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GLWindow::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace Engine
