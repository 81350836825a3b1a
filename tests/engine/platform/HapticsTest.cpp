#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

TEST(HapticsTest, PatternsGoToTheInstalledServiceInOrderAndTheDesktopOneNeedsNoController) {
    auto recorder = std::make_unique<RecordingHaptics>();
    RecordingHaptics* played = recorder.get();
    Haptics::SetService(std::move(recorder));
    Haptics::Play(HapticPreset::Selection);
    Haptics::Play(HapticPreset::LightSelection);
    Haptics::Play(HapticPreset::Success);
    EXPECT_EQ(played->played, (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::LightSelection,
                                                         HapticPreset::Success}));

    // Without a game controller (as on this machine) the desktop service plays nothing and goes on.
    Haptics::SetService(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Service()), nullptr);
    Haptics::Play(HapticPreset::Success);
    Haptics::Play(HapticPreset::Selection);
}

}  // namespace
}  // namespace Engine
