#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 600;
    uint32_t seed = 1;
    std::optional<std::string> dataDirectory;
};

void PrintUsage() {
    std::fputs(
        "usage: torvask [--headless] [--frames N] [--seed S] [--data DIR]\n"
        "  --headless   run without a window and print a summary\n"
        "  --frames N   frames to run headless (default 600)\n"
        "  --seed S     seed of the game's random numbers (default 1)\n"
        "  --data DIR   directory for the save file and other data\n",
        stderr);
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--data" && hasValue) {
            options.dataDirectory = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (options.frames < 0)
        return std::nullopt;
    return options;
}

int RunHeadless(const Options& options) {
    constexpr float kFrameDelta = 1.0f / 60.0f;
    for (int frame = 0; frame < options.frames && !Engine::Application::isQuitRequested(); ++frame) {
        Engine::Runtime::Step(kFrameDelta);
    }
    std::printf("torvask headless: %d frames, %.2f s simulated\n", Engine::Time::frameCount(),
                Engine::Time::unscaledTime());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    if (options->dataDirectory)
        Engine::Application::SetPersistentDataPath(*options->dataDirectory);
    Engine::Random::InitState(options->seed);
    Engine::Initialize();
    Engine::Runtime::Reset();
    if (!options->headless)
        std::fputs("torvask: no window host in this build; running headless\n", stderr);
    return RunHeadless(*options);
}
