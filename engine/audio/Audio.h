#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// The sound output of the run: a recording null device unless the host installs another.
class Audio {
public:
    // Stops every voice when the runtime resets.
    static void Install();
    // Null goes back to a fresh null device.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();
    static void ReleaseClip(int clipId);
};

}  // namespace Engine
