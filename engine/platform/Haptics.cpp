/*
 * Turns a haptic preset into a rumble of a game controller through SDL. Service() hands out the
 * installed service and makes a DesktopHaptics when there is none. Its Play starts SDL's
 * controller support once, keeps or finds a controller, and sends it the strengths and length from
 * RumbleOf.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {

std::unique_ptr<HapticsService>& Installed() {
    static std::unique_ptr<HapticsService> service;
    return service;
}

struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

// The strengths are out of 0xFFFF: Success runs the motors at 0x7000 and 0x9000, about 44 and 56
// percent, for 90 ms.
Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0x3000, 0x5000, 25};
        case HapticPreset::Success:
            return {0x7000, 0x9000, 90};
        case HapticPreset::LightSelection:
            return {0x1800, 0x2800, 15};
    }
    return {0, 0, 0};
}

}  // namespace

HapticsService& Haptics::Service() {
    std::unique_ptr<HapticsService>& service = Installed();
    if (!service)
        service = std::make_unique<DesktopHaptics>();
    return *service;
}

void Haptics::SetService(std::unique_ptr<HapticsService> service) {
    Installed() = std::move(service);
}

DesktopHaptics::~DesktopHaptics() {
    if (controller_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (available_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHaptics::Play(HapticPreset preset) {
    if (!started_) {
        // Set before the attempt, so a failed start is logged once and not tried again at the next
        // pattern.
        started_ = true;
        available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!available_)
            Log::Warning(std::string("Haptics: no game controller support: ") + SDL_GetError());
    }
    if (!available_)
        return;
    auto* controller = static_cast<SDL_GameController*>(controller_);
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    // A controller that fails to open leaves the pointer null, and the search goes on with the
    // next index.
    for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i))
            controller = SDL_GameControllerOpen(i);
    }
    controller_ = controller;
    if (!controller)
        return;
    const Rumble rumble = RumbleOf(preset);
    SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
}

}  // namespace Engine
