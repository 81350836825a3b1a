// The torvask program: the game in a desktop window, or the same runtime stepped headless with a summary line.
#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "engine/math/Random.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "screens/GameTypes.h"

namespace {

// The scene the game starts in.
constexpr std::string_view kFirstScene = "Launcher";

// The defaults stand for options that were not given. An empty log or screenshot path means that
// feature is off.
struct Options {
    bool headless = false;
    // Any negative count means "not given"; `RunHeadless` and `main` each replace it in their own
    // way.
    int frames = -1;  // headless default: 600; windowed: until closed
    uint32_t seed = 1;
    std::string contentRoot = TORVASK_CONTENT_DIR;
    std::optional<std::string> dataDirectory;
    std::string inputLog;
    std::string recordLog;
    std::string screenshot;
    // The window's size, or the headless screen's; the window's own default when not given.
    std::optional<std::pair<int, int>> size;
};

void PrintUsage() {
    std::fputs(
        "usage: torvask [--headless] [--frames N] [--seed S] [--data DIR] [--content DIR]\n"
        "               [--input LOG] [--record LOG] [--screenshot PNG] [--size WxH]\n"
        "  --headless        run without a window and print a summary\n"
        "  --frames N        frames to run (headless default 600; windowed: until the window closes)\n"
        "  --seed S          seed of the game's random numbers (default 1)\n"
        "  --data DIR        directory for the save file and other data\n"
        "  --content DIR     the game's content folder\n"
        "  --input LOG       replay recorded pointer input\n"
        "  --record LOG      record the session's pointer input (window only)\n"
        "  --screenshot PNG  save the window after the last frame (window only)\n"
        "  --size WxH        window size in pixels (default 540x960; 540x1200 is a tall phone), or the\n"
        "                    screen's size in a headless run\n",
        stderr);
}

// A whole decimal number, or nothing.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12x" stops at the x and is refused, as are an empty text,
    // a leading space or plus sign, and a value too large for the type. For an unsigned type "-1"
    // is refused too.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "WxH" with both sides from 1 to 16384 pixels, or nothing.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    constexpr int kLargest = 16384;
    // The split is at the first x, so "540x960" gives 540 and 960, while "540x960x2" leaves
    // "960x2" for the height, which `ParseNumber` refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = ParseNumber<int>(text.substr(0, x));
    const auto height = ParseNumber<int>(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest)
        return std::nullopt;
    return std::pair{*width, *height};
}

// Gives nothing at the first argument it cannot use, and `main` then prints the usage. When an
// option is repeated, the last one counts.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches none of the branches below and falls
        // through to the final else, so it is refused like an unknown one.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            const auto frames = ParseNumber<int>(argv[++i]);
            // Zero is accepted: a headless run then steps no frame but still quits and prints its
            // summary.
            if (!frames || *frames < 0)
                return std::nullopt;
            options.frames = *frames;
        } else if (arg == "--seed" && hasValue) {
            const auto seed = ParseNumber<uint32_t>(argv[++i]);
            if (!seed)
                return std::nullopt;
            options.seed = *seed;
        } else if (arg == "--data" && hasValue) {
            options.dataDirectory = argv[++i];
            if (options.dataDirectory->empty())
                return std::nullopt;
        } else if (arg == "--content" && hasValue) {
            options.contentRoot = argv[++i];
        } else if (arg == "--input" && hasValue) {
            options.inputLog = argv[++i];
        } else if (arg == "--record" && hasValue) {
            options.recordLog = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue) {
            options.size = ParseSize(argv[++i]);
            if (!options.size)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Registers every content type, loads the content and asks for the first scene.
void StartGame(const Options& options) {
    Engine::Registry& registry = Engine::Registry::Instance();
    Engine::RegisterTypes(registry);
    Kelvane::RegisterTypes(registry);
    Torvask::RegisterTypes(registry);
    RegisterBakedSkinMeshTypes(registry);
    const std::filesystem::path root = options.contentRoot;
    Engine::Layers::Load(root / "settings.json");
    Engine::Content::Load(root);
    // A missing first scene is not fatal: it is logged and the run carries on without one.
    if (Engine::Content::HasScene(kFirstScene)) {
        Engine::SceneManager::LoadSceneAsync(std::string(kFirstScene));
    } else {
        Engine::Log::Warning("No scene \"" + std::string(kFirstScene) + "\" in " + root.string());
    }
}

// Set by SIGINT and SIGTERM: a headless run then ends as a quit does.
volatile std::sig_atomic_t stopRequested = 0;

// The handler only sets a flag, since little else is allowed inside a signal handler.
// `RunHeadless` reads it between steps, so a frame under way is finished first.
void InstallStopSignals() {
    const auto stop = [](int) { stopRequested = 1; };
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
}

// Returns 1 before any frame is stepped when an option needs a window or the input log does not
// load, and 0 otherwise. It is also the fallback when no window could be opened, so a run with
// --screenshot on a machine without a display ends here with 1.
int RunHeadless(const Options& options) {
    if (!options.screenshot.empty() || !options.recordLog.empty()) {
        Engine::Log::Error("--screenshot and --record need a window");
        return 1;
    }
    Engine::InputLog replay;
    if (!options.inputLog.empty()) {
        std::string error;
        if (!Engine::InputLog::Load(options.inputLog, replay, error)) {
            Engine::Log::Error("Input log '" + options.inputLog + "': " + error);
            return 1;
        }
        Engine::Input::Replay(replay);
    }
    constexpr float kFrameDelta = 1.0f / 60.0f;
    // The default 600 frames at 1/60 s make 10 simulated seconds. The step is fixed, so simulated
    // time does not depend on the speed of the machine.
    const int frames = options.frames < 0 ? 600 : options.frames;
    for (int frame = 0; frame < frames && !Engine::Application::isQuitRequested() && !stopRequested; ++frame) {
        Engine::Runtime::Step(kFrameDelta);
    }
    // The run ends as a quit does, so what saves on quitting saves.
    Engine::Application::Quit();
    // The figures come from the engine's clock rather than from `frames`, so a run that was
    // stopped early reports what it really did.
    std::printf("torvask headless: %d frames, %.2f s simulated\n", Engine::Time::frameCount(),
                Engine::Time::unscaledTime());
    return 0;
}

}  // namespace

// Exits with 2 for bad options or a missing content folder, before the engine is initialized;
// otherwise with the result of the window host or of `RunHeadless`.
int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    // With the error code argument a path that cannot be examined counts as "not a folder" instead
    // of throwing.
    if (std::error_code error; !std::filesystem::is_directory(options->contentRoot, error)) {
        std::fprintf(stderr, "torvask: --content: '%s' is not a folder\n", options->contentRoot.c_str());
        return 2;
    }
    if (options->dataDirectory)
        Engine::Application::SetPersistentDataPath(*options->dataDirectory);
    Engine::Random::InitState(options->seed);
    Engine::Initialize();
    Engine::Runtime::Reset();

    // From here on a null `host` means headless, whether that was asked for or no window could be
    // opened; the later steps test `host`, not the option.
    std::unique_ptr<Engine::DesktopHost> host;
    if (!options->headless) {
        Engine::DesktopHost::Options window;
        // An unset count of -1 becomes 0, so leaving out --frames and giving 0 look the same to
        // the window host.
        window.frames = std::max(options->frames, 0);
        window.screenshotPath = options->screenshot;
        if (options->size)
            std::tie(window.width, window.height) = *options->size;
        window.recordPath = options->recordLog;
        window.replayPath = options->inputLog;
        host = Engine::DesktopHost::Open(window);
        if (!host)
            std::fputs("torvask: no display available; running headless\n", stderr);
    }
    // With a window the size has already gone into its options; without one the screen has to be
    // told directly. This also covers the fallback after a failed open.
    if (!host && options->size)
        Engine::Screen::SetSize(options->size->first, options->size->second);
    // Installed before the content loads, so an interrupt during loading is remembered and the
    // headless loop ends before its first step.
    if (!host)
        InstallStopSignals();
    StartGame(*options);
    const int exitCode = host ? host->Run() : RunHeadless(*options);
    // Every object and asset is freed before the window and its drawing go.
    Engine::Runtime::Reset();
    host.reset();
    return exitCode;
}
