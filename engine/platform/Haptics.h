#pragma once

#include <memory>
#include <vector>

namespace Engine {

// The short vibration patterns the game plays.
enum class HapticPreset { Selection, Success, LightSelection };

// The device's vibration.
class HapticsService {
public:
    virtual ~HapticsService() = default;
    virtual void Play(HapticPreset preset) = 0;
};

// The service the game uses: the desktop one unless another is installed (tests).
class Haptics {
public:
    static void Play(HapticPreset preset) { Service().Play(preset); }
    static HapticsService& Service();
    // Null goes back to the desktop service.
    static void SetService(std::unique_ptr<HapticsService> service);
};

// On the desktop: a rumble of the first connected game controller, nothing when none is connected. The controller
// system starts at the first pattern played.
class DesktopHaptics : public HapticsService {
public:
    ~DesktopHaptics() override;
    void Play(HapticPreset preset) override;

private:
    // The controller that rumbles, kept open while it stays connected (closing it would stop its rumble).
    void* controller_ = nullptr;
    bool started_ = false;
    bool available_ = false;
};

// The test double: notes every pattern in the order played.
class RecordingHaptics : public HapticsService {
public:
    void Play(HapticPreset preset) override { played.push_back(preset); }
    std::vector<HapticPreset> played;
};

}  // namespace Engine
