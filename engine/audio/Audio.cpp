/*
 * Holds the one audio device that all calls here go to. It starts as a NullAudioDevice and
 * SetDevice swaps it, but the holder never contains null, so device() can dereference it
 * unchecked.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
// Never destroyed: clips released during static destruction still find a device.
std::unique_ptr<AudioDevice>& Current() {
    static auto* device = new std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>());
    return *device;
}
}  // namespace

void Audio::Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The device is looked up when the hook runs, so one set after Install is covered. Stopping
    // comes before clearing because a recording device logs its stops as events.
    Runtime::AddHook(FramePhase::Reset, [] {
        device().StopAll();
        if (auto* recorder = dynamic_cast<NullAudioDevice*>(&device()))
            recorder->ClearEvents();
    });
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    Current() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

AudioDevice& Audio::device() {
    return *Current();
}

void Audio::ReleaseClip(int clipId) {
    device().ReleaseClip(clipId);
}

}  // namespace Engine
