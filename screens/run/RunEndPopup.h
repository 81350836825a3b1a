#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class AudioClip;
class RectTransform;
class Registry;
class SkeletalGraphic;
}  // namespace Engine
namespace Kelvane::Events {
class BooleanEvent;
class Event;
class LoadingScreenEvent;
class PlayAudioEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class IntegerVariable;
}

namespace Torvask {
class RewardDataCollection;
}

namespace Torvask::UI {

class RewardItem;

// What the win and the lose popups share: the run's rewards listed in cells, the skeletal animation, the pause of
// the game, the chain to the popups that reveal the picked-up skills and blueprints, and the way home.
class RunEndPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Engine::Handle<Engine::SkeletalGraphic> animator;
    std::string idleAnim;
    std::string startAnim;
    Kelvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    RewardDataCollection* collection = nullptr;
    RewardItem* itemPrefab = nullptr;
    Engine::Handle<Engine::RectTransform> container;
    Kelvane::Events::Event* showGetNewSkillPopup = nullptr;
    Kelvane::Events::Event* showGetWeaponBlueprintPopup = nullptr;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Kelvane::Variables::IntegerVariable* newSkillCount = nullptr;
    Kelvane::Variables::IntegerVariable* newWeaponBlueprintCount = nullptr;

    // Run time: the cells of the last showing.
    std::vector<Engine::Handle<RewardItem>> items;

    static void Reflect(Engine::Registry& registry);

protected:
    // Plays the clip, lists the rewards, and opens one reveal per kind of pick-up the run made.
    void Prepare(Engine::AudioClip* clip);
    void PauseGame(bool pause) const;
    void LeaveForHome() const;
    // Plays `startAnim` once, waits its length in real time, then loops `idleAnim`.
    Engine::Coroutine PlayAnimation();

private:
    void BuildCells();
    // Each counter is emptied once its reveal is raised, so a later end of the same run (after a revive) does not
    // reveal and grant the same pick-ups again.
    static void RaiseReveal(Kelvane::Variables::IntegerVariable* count, Kelvane::Events::Event* reveal);
};

}  // namespace Torvask::UI
