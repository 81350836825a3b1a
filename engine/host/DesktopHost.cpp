/*
 * Runs the game in an SDL window. Construction installs the drawing, sound and link handlers, and
 * destruction removes them before the window closes. Each pass of the loop polls events into
 * Input, steps the runtime, takes the screenshot if it is due, swaps the buffers and then waits as
 * the mode demands. Recording and a set frame count replace measured time with a fixed step, and a
 * replay shuts out the mouse. Once the loop has started, it ends through Application::Quit(),
 * after which a recording is saved.
 */
#include "engine/host/DesktopHost.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"

namespace Engine {

namespace {
constexpr float kFixedDelta = 1.0f / 60.0f;

// Sleeps until the performance counter reaches `deadline` seconds.
void WaitUntil(double deadline) {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const double left = deadline - static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        if (left <= 0)
            return;
        // SDL_Delay can oversleep, so the last stretch is polled with zero delays: with 10.5 ms
        // left it sleeps 9 ms, with 1.5 ms left it only yields.
        SDL_Delay(left > 0.002 ? static_cast<Uint32>((left - 0.001) * 1000.0) : 0);
    }
}
}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::Open(const Options& options) {
    std::unique_ptr<GLWindow> window = GLWindow::Open({"Torvask", options.width, options.height, true, true});
    if (!window)
        return nullptr;
    return std::unique_ptr<DesktopHost>(new DesktopHost(options, std::move(window)));
}

DesktopHost::DesktopHost(const Options& options, std::unique_ptr<GLWindow> window)
    : options_(options), window_(std::move(window)) {
    // The window was opened before this constructor ran, so the backend has a GL context to work
    // in.
    Graphics::SetBackend(std::make_unique<GLRenderBackend>());
    // Without a mixer the audio device already in place stays.
    if (auto mixer = MixerAudioDevice::Open())
        Audio::SetDevice(std::move(mixer));
    Input::InstallHooks();
    Resized();
    // Typed text reaches text fields as text events; links open in the desktop's handler (no shell involved).
    SDL_StartTextInput();
    Application::SetURLHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    });
}

DesktopHost::~DesktopHost() {
    Application::SetURLHandler(nullptr);
    // The GL objects go before their context, and sound before the mixer closes.
    Graphics::SetBackend(nullptr);
    Audio::SetDevice(nullptr);
    window_.reset();
}

void DesktopHost::Resized() {
    // This also resets the safe area, so the two agree after a resize.
    Screen::SetSize(window_->width(), window_->height());
    // The display's refresh rate, when the system knows it.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_->window());
    // If a query fails or reports 0, the earlier rate stays.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        Screen::SetRefreshRate(mode.refresh_rate);
}

void DesktopHost::PollEvents() {
    SDL_Event event;
    // Starting at 1 gives toScreen a usable divisor should the call leave these untouched.
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_->window(), &windowWidth, &windowHeight);
    // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
    auto toScreen = [&](int x, int y) {
        // With a 540×960 window and a 1080×1920 screen both factors are 2, so a click at (100,
        // 200) becomes (200, 1920 - 400) = (200, 1520).
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth);
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight);
        return Vector2(static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy);
    };
    // During a replay the mouse must not mix with the recorded pointer; window events, text and
    // edit keys still pass.
    const bool live = !Input::replaying();
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Resized();
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Application::SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                    Application::SetPaused(false);
                // The release may go to another window, so the press is ended here with a Cancel
                // at the last pointer position.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseHeld_ && live) {
                    mouseHeld_ = false;
                    Input::Queue({0, PointerAction::Cancel, Input::pointerPosition()});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // mouseHeld_ ties the gesture together: moves and releases are queued only after a
                // press that was queued.
                if (event.button.button == SDL_BUTTON_LEFT && live) {
                    mouseHeld_ = true;
                    Input::Queue({0, PointerAction::Down, toScreen(event.button.x, event.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                // A finger cannot hover, so motion without the button is dropped.
                if (mouseHeld_ && live)
                    Input::Queue({0, PointerAction::Move, toScreen(event.motion.x, event.motion.y)});
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(event.text.text);
                break;
            case SDL_KEYDOWN:
                // SDL repeats key-down events while a key is held, so holding Backspace keeps
                // deleting.
                switch (event.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        Input::QueueEditKey(EditKey::Backspace);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        Input::QueueEditKey(EditKey::Submit);
                        break;
                    case SDLK_ESCAPE:
                        Input::QueueEditKey(EditKey::Cancel);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // After a Cancel the flag is already clear, so a late release does not end the
                // same press twice.
                if (event.button.button == SDL_BUTTON_LEFT && mouseHeld_ && live) {
                    mouseHeld_ = false;
                    Input::Queue({0, PointerAction::Up, toScreen(event.button.x, event.button.y)});
                }
                break;
            default:
                break;
        }
    }
}

int DesktopHost::Run() {
    int exitCode = 0;
    std::string error;
    // A replay that fails to load does not stop the session: it runs with the live mouse and
    // returns 1 at the end.
    if (!options_.replayPath.empty()) {
        if (InputLog::Load(options_.replayPath, replay_, error)) {
            Input::Replay(replay_);
        } else {
            Log::Error("Input log '" + options_.replayPath + "': " + error);
            exitCode = 1;
        }
    }
    if (!options_.recordPath.empty()) {
        // A session whose recording could not be kept is refused before it starts.
        recording_ = InputLog(Screen::width(), Screen::height());
        if (!recording_.Save(options_.recordPath, error)) {
            Log::Error("Input log '" + options_.recordPath + "': " + error);
            return 1;
        }
        // Input gets a pointer to the member, which therefore has to stay in place until
        // StopRecording().
        Input::StartRecording(&recording_);
    }

    // A recorded session steps a fixed 1/60 s per frame, as a headless replay does, and keeps to real time; so does a
    // run of a set number of frames, as fast as it can.
    const bool recording = !options_.recordPath.empty();
    const bool fixedStep = options_.frames > 0 || recording;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency](Uint64 ticks) { return static_cast<double>(ticks) / frequency; };
    // Taken just before the loop, so the first frame's elapsed time leaves out the loading above.
    Uint64 last = SDL_GetPerformanceCounter();
    double nextFrameAt = seconds(last);
    for (int frame = 0; !closed_ && !Application::isQuitRequested(); ++frame) {
        // With frames = 3, frames 0, 1 and 2 run, and the loop stops before polling for a fourth.
        if (options_.frames > 0 && frame >= options_.frames)
            break;
        // Polling comes first so that fresh input is queued before the step. A close seen here
        // still lets this frame finish, since closed_ is tested at the loop's head.
        PollEvents();
        const Uint64 now = SDL_GetPerformanceCounter();
        const auto elapsed = static_cast<float>(seconds(now - last));
        last = now;
        Runtime::Step(fixedStep ? kFixedDelta : elapsed);
        const bool lastFrame = options_.frames > 0 && frame + 1 == options_.frames;
        if (lastFrame && !options_.screenshotPath.empty()) {
            // Read before Swap(), because OpenGL leaves the back buffer undefined after a swap.
            const std::vector<Color32> pixels = Graphics::backend().ReadPixels(nullptr);
            const std::vector<uint8_t> png = EncodePNG(Screen::width(), Screen::height(), pixels);
            FILE* file = png.empty() ? nullptr : std::fopen(options_.screenshotPath.c_str(), "wb");
            // A failed encode, a failed open and a short write all end here; they change the exit
            // code, and the loop still ends normally.
            if (!file || std::fwrite(png.data(), 1, png.size(), file) != png.size()) {
                Log::Error("Screenshot: cannot write '" + options_.screenshotPath + "'");
                exitCode = 1;
            }
            if (file)
                std::fclose(file);
        }
        window_->Swap();
        if (recording) {
            // Frames keep to a schedule of 1/60 s; a frame that ran late moves the schedule rather than rushing.
            nextFrameAt = std::max(nextFrameAt + kFixedDelta, seconds(SDL_GetPerformanceCounter()));
            // A frame due at 1.000 s puts the next at about 1.017 s; if its work lasts until 1.050
            // s, the schedule moves there and the one after is due at about 1.067 s.
            WaitUntil(nextFrameAt);
            continue;
        }
        const int target = Application::targetFrameRate();
        // A target of 0 or less means no cap here, and runs with a frame count skip the wait.
        if (target > 0 && options_.frames == 0) {
            const double spent = seconds(SDL_GetPerformanceCounter() - now);
            // At a target of 30 a frame has 33.3 ms; after 20 ms of work the loop sleeps 13 ms,
            // the fraction being cut.
            const double wait = 1.0 / target - spent;
            if (wait > 0)
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }

    // A closed window or the last frame ends the game as a quit does, so what saves on quitting saves.
    Application::Quit();

    if (!options_.recordPath.empty()) {
        Input::StopRecording();
        // Replaces the empty log written before the loop with the one holding the session's input.
        if (!recording_.Save(options_.recordPath, error)) {
            Log::Error("Input log '" + options_.recordPath + "': " + error);
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace Engine
