#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Animator;
class AudioClip;
class GameObject;
class NavMeshCut;
class ParticleSystem;
class Registry;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class PlayAudioEvent;
}

namespace Torvask {

class DoorPassTrigger;

// A door between two rooms. Shut, its navigation cut blocks the doorway; open, it shows its pass triggers and effect,
// and the hero walking into either trigger is reported once through OnDoorTrigger. Deactivated, it stays shut for
// good and changes to its closed look.
class Door : public Kelvane::Core::BaseMono {
public:
    static constexpr float kDeactivateLookDelay = 0.3f;

    // Its bool "open" shows the door open or shut.
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::NavMeshCut> navmeshCut;
    Engine::Handle<DoorPassTrigger> doorPassTriggerA;
    Engine::Handle<DoorPassTrigger> doorPassTriggerB;
    Engine::Handle<Engine::ParticleSystem> circleFx;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* doorAudio = nullptr;
    // The normal look, and the look once closed for good.
    std::vector<Engine::Handle<Engine::GameObject>> doorObject;
    Engine::Handle<Engine::GameObject> deactivateDoor;

    Engine::Action<Door&> OnDoorTrigger;

    // The door can still be opened and passed.
    bool Activated() const { return activated; }
    // The trigger on the far side of the last passage.
    Engine::Transform* OppositeTrigger() const { return oppositeTrigger.Get(); }

    void ListenEvents() override;
    void StopListenEvents() override;
    // Activated and shut.
    void Initialize() override;

    // These do nothing once the door is deactivated.
    void CloseDoor(bool sound);
    void OpenDoor();
    // Shut for good; the closed look follows 0.3 s of game time later.
    void Deactivate();
    // Shows or hides both pass triggers and the effect.
    void EnableFx(bool enable);
    void OnPassTriggered(DoorPassTrigger& trigger);

    static void Reflect(Engine::Registry& registry);

private:
    void SetOpen(bool open, bool sound);

    bool activated = false;
    Engine::Handle<Engine::Transform> oppositeTrigger;
};

}  // namespace Torvask
