#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine
namespace Kelvane::Variables {
class ShortDoubleVariable;
}
namespace Torvask {
class AdventureData;
class Artifacts;
class Chapters;
class ClassManager;
}  // namespace Torvask

namespace Kelvane::DebugUtils {

// A hidden panel of cheat buttons. Its container is hidden at start; a secret sequence of eight taps on the screen's
// quarters, at most half a second of game time apart, shows it or hides it again. The buttons' handlers are wired in
// content; each changes shared variables and assets with their usual save and events.
class CheatTool : public Core::BaseMono {
public:
    static constexpr int kSequenceLength = 8;
    static constexpr float kMaxTapInterval = 0.5f;

    Variables::ShortDoubleVariable* gold = nullptr;
    Variables::ShortDoubleVariable* diamond = nullptr;
    Torvask::AdventureData* adventureData = nullptr;
    Torvask::Chapters* chapters = nullptr;
    Torvask::ClassManager* classManager = nullptr;
    Torvask::Artifacts* artifacts = nullptr;
    Engine::Handle<Engine::GameObject> container;
    // Eight of "TopRight", "TopLeft", "BotRight", "BotLeft": the quarter each tap must hit.
    std::vector<std::string> tapSequence;

    // Gesture progress and the game time of the last press.
    int tapCount = 0;
    float lastTimeTap = 0.0f;

    // Hides the container and clears the progress; a sequence that is not eight quarters is logged once and keeps
    // the panel shut.
    void Initialize() override;
    void Tick() override;
    void Toggle();

    void AddGold();
    void AddDiamond();
    // 100 account experience.
    void AddExp();
    // Every chapter of the list won, saved once.
    void UnlockAllChapters();
    void UnlockAllClass();
    void UnlockAllArtifact();

    // Whether the primary pointer is in that quarter of the screen; points on a half line are in none.
    bool TapTopRight() const;
    bool TapTopLeft() const;
    bool TapBotRight() const;
    bool TapBotLeft() const;

    static void Reflect(Engine::Registry& registry);

private:
    enum class Quarter { TopRight, TopLeft, BotRight, BotLeft };
    bool InQuarter(Quarter quarter) const;

    std::array<Quarter, kSequenceLength> sequence{};
    bool sequenceValid = false;
};

}  // namespace Kelvane::DebugUtils
