/*
 * Watches pointer presses for a secret sequence of screen quarters that toggles a panel of cheats.
 * Initialize turns the quarter names from content into the sequence array, and only a fully valid
 * sequence lets Tick run the gesture. Tick keeps tapCount as the index of the next expected
 * quarter, and Toggle flips the panel once the last one is hit. The cheat handlers are independent
 * of the gesture, and each skips its work when its target is not assigned.
 */
#include "screens/developer/CheatTool.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/Class.h"
#include "combat/progression/ClassManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "stages/account/AdventureData.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"

namespace Kelvane::DebugUtils {

void CheatTool::Initialize() {
    BaseMono::Initialize();
    if (Engine::GameObject* panel = container.Get())
        panel->SetActive(false);
    tapCount = 0;
    static constexpr std::pair<std::string_view, Quarter> kNames[] = {{"TopRight", Quarter::TopRight},
                                                                      {"TopLeft", Quarter::TopLeft},
                                                                      {"BotRight", Quarter::BotRight},
                                                                      {"BotLeft", Quarter::BotLeft}};
    // The length is checked first: the loop runs only on exactly eight names, so writing
    // sequence[i] cannot leave the array, and it stops at the first unknown name. Matching is
    // exact, so "topright" is rejected.
    sequenceValid = tapSequence.size() == kSequenceLength;
    for (size_t i = 0; sequenceValid && i < tapSequence.size(); ++i) {
        const auto* found = std::find_if(std::begin(kNames), std::end(kNames),
                                         [&](const auto& entry) { return tapSequence[i] == entry.first; });
        sequenceValid = found != std::end(kNames);
        if (sequenceValid)
            sequence[i] = found->second;
    }
    if (!sequenceValid)
        Quodrik::LogError(name(),
                          "tapSequence must be 8 of TopRight, TopLeft, BotRight, BotLeft; the panel stays shut");
}

void CheatTool::Tick() {
    BaseMono::Tick();
    if (!sequenceValid)
        return;
    const float now = Engine::Time::time();
    // The timeout is checked before this frame's press, so a press 0.6 s after the previous one
    // counts as the first of a new attempt, while one after 0.4 s continues the old one.
    if (tapCount > 0 && now - lastTimeTap > kMaxTapInterval)
        tapCount = 0;
    if (!Engine::Input::pointerDown())
        return;
    // Every press restarts the interval, also one outside the expected quarter, which leaves
    // tapCount unchanged.
    lastTimeTap = now;
    if (InQuarter(sequence[static_cast<size_t>(tapCount)]))
        ++tapCount;
    // Reset in the same frame as the eighth hit, so the index into sequence stays within 0 to 7.
    if (tapCount == kSequenceLength) {
        tapCount = 0;
        Toggle();
    }
}

void CheatTool::Toggle() {
    if (Engine::GameObject* panel = container.Get())
        panel->SetActive(!panel->activeSelf());
}

void CheatTool::AddGold() {
    // Adds to the present balance, so repeated clicks build up: 500 becomes 1500, then 2500.
    if (gold)
        gold->SetValue(gold->Value() + 1000.0);
}

void CheatTool::AddDiamond() {
    if (diamond)
        diamond->SetValue(diamond->Value() + 100.0);
}

void CheatTool::AddExp() {
    if (adventureData)
        adventureData->Add100Exp();
}

void CheatTool::UnlockAllChapters() {
    if (!chapters)
        return;
    for (const Torvask::Chapter* chapter : chapters->chapters) {
        if (chapter)
            chapter->SetWon(true);
    }
    // A chapter's win is set in the store's memory; the save keeps it.
    DataStorage::GameData::Save();
}

void CheatTool::UnlockAllClass() {
    if (!classManager)
        return;
    // Empty entries are skipped; unlike in UnlockAllChapters, no save is called here.
    for (Torvask::Class* heroClass : classManager->classes) {
        if (heroClass)
            heroClass->Unlock();
    }
}

void CheatTool::UnlockAllArtifact() {
    if (!artifacts)
        return;
    for (Torvask::Artifact* artifact : artifacts->artifacts) {
        if (artifact)
            artifact->Unlock();
    }
}

bool CheatTool::InQuarter(Quarter quarter) const {
    switch (quarter) {
        case Quarter::TopRight:
            return TapTopRight();
        case Quarter::TopLeft:
            return TapTopLeft();
        case Quarter::BotRight:
            return TapBotRight();
        case Quarter::BotLeft:
            return TapBotLeft();
    }
    // Reached only by a value outside the four enumerators; every named quarter returns inside the
    // switch.
    return false;
}

namespace {
// Pointer positions are pixels from the lower-left corner.
bool Right() {
    // Dividing by 2.0f keeps the fraction: a width of 1081 splits at 540.5, so x = 540 is left and
    // x = 541 is right.
    return Engine::Input::pointerPosition().x > Engine::Screen::width() / 2.0f;
}
bool Left() {
    return Engine::Input::pointerPosition().x < Engine::Screen::width() / 2.0f;
}
bool Top() {
    return Engine::Input::pointerPosition().y > Engine::Screen::height() / 2.0f;
}
bool Bottom() {
    return Engine::Input::pointerPosition().y < Engine::Screen::height() / 2.0f;
}
}  // namespace

bool CheatTool::TapTopRight() const {
    return Top() && Right();
}
bool CheatTool::TapTopLeft() const {
    return Top() && Left();
}
bool CheatTool::TapBotRight() const {
    return Bottom() && Right();
}
bool CheatTool::TapBotLeft() const {
    return Bottom() && Left();
}

// The parsed sequence and the tap progress are not registered, since they are runtime state set by
// Initialize and Tick.
void CheatTool::Reflect(Engine::Registry& registry) {
    registry.Class<CheatTool, Core::BaseMono>("Kelvane::DebugUtils::CheatTool")
        .Field("gold", &CheatTool::gold)
        .Field("diamond", &CheatTool::diamond)
        .Field("adventureData", &CheatTool::adventureData)
        .Field("chapters", &CheatTool::chapters)
        .Field("classManager", &CheatTool::classManager)
        .Field("artifacts", &CheatTool::artifacts)
        .Field("container", &CheatTool::container)
        .Field("tapSequence", &CheatTool::tapSequence)
        .Method("Toggle", &CheatTool::Toggle)
        .Method("AddGold", &CheatTool::AddGold)
        .Method("AddDiamond", &CheatTool::AddDiamond)
        .Method("AddExp", &CheatTool::AddExp)
        .Method("UnlockAllChapters", &CheatTool::UnlockAllChapters)
        .Method("UnlockAllClass", &CheatTool::UnlockAllClass)
        .Method("UnlockAllArtifact", &CheatTool::UnlockAllArtifact);
}

}  // namespace Kelvane::DebugUtils
