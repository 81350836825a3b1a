/*
 * Moves a doorway between shut and open through SetOpen, which drives the animator, the navigation
 * cut, the pass triggers and the effect together. A pass trigger's report arrives in
 * OnPassTriggered, which stores the opposite trigger before it raises OnDoorTrigger, so that a
 * listener can ask for it at once. The activated flag gates opening, closing and passing;
 * Initialize sets it and Deactivate clears it.
 */
#include "stages/map/Door.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/nav/NavMeshCut.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/utils/BehaviourExtension.h"
#include "stages/map/DoorPassTrigger.h"

namespace Torvask {

void Door::ListenEvents() {
    BaseMono::ListenEvents();
    for (DoorPassTrigger* trigger : {doorPassTriggerA.Get(), doorPassTriggerB.Get()}) {
        if (trigger)
            trigger->OnPassTriggered.Add(this, &Door::OnPassTriggered);
    }
}

void Door::StopListenEvents() {
    BaseMono::StopListenEvents();
    for (DoorPassTrigger* trigger : {doorPassTriggerA.Get(), doorPassTriggerB.Get()}) {
        if (trigger)
            trigger->OnPassTriggered.Remove(this, &Door::OnPassTriggered);
    }
}

void Door::Initialize() {
    BaseMono::Initialize();
    activated = true;
    // Needs activated to be true already, because CloseDoor is ignored otherwise.
    CloseDoor(false);
}

void Door::SetOpen(bool open, bool sound) {
    if (Engine::Animator* doorAnimator = animator.Get())
        doorAnimator->SetBool("open", open);
    if (Engine::NavMeshCut* cut = navmeshCut.Get())
        cut->SetEnabled(!open);
    EnableFx(open);
    if (sound && playAudioEvent && doorAudio)
        playAudioEvent->Raise(doorAudio);
}

void Door::CloseDoor(bool sound) {
    if (activated)
        SetOpen(false, sound);
}

void Door::OpenDoor() {
    if (activated)
        SetOpen(true, true);
}

void Door::Deactivate() {
    if (!activated)
        return;
    // Close before the flag is cleared: afterwards CloseDoor does nothing, and an open door would
    // stay open with its triggers showing.
    CloseDoor(false);
    activated = false;
    Kelvane::Utils::BehaviourExtension::Delay(*this, kDeactivateLookDelay, false, [this] {
        for (const auto& look : doorObject) {
            if (Engine::GameObject* object = look.Get())
                object->SetActive(false);
        }
        if (Engine::GameObject* closed = deactivateDoor.Get())
            closed->SetActive(true);
    });
}

void Door::EnableFx(bool enable) {
    for (DoorPassTrigger* trigger : {doorPassTriggerA.Get(), doorPassTriggerB.Get()}) {
        if (trigger)
            trigger->gameObject().SetActive(enable);
    }
    if (Engine::ParticleSystem* fx = circleFx.Get())
        fx->gameObject().SetActive(enable);
}

void Door::OnPassTriggered(DoorPassTrigger& trigger) {
    if (!activated)
        return;
    // When A reports, B is the far side; a report from B gives A.
    DoorPassTrigger* other = &trigger == doorPassTriggerA.Get() ? doorPassTriggerB.Get() : doorPassTriggerA.Get();
    oppositeTrigger = Engine::Handle<Engine::Transform>(other ? &other->transform() : nullptr);
    // Both triggers go before the report, so the hero does not set off the far one while he is
    // still crossing. The next OpenDoor shows them again.
    EnableFx(false);
    OnDoorTrigger.Invoke(*this);
}

void Door::Reflect(Engine::Registry& registry) {
    registry.Class<Door, Kelvane::Core::BaseMono>("Torvask::Door")
        .Field("animator", &Door::animator)
        .Field("navmeshCut", &Door::navmeshCut)
        .Field("doorPassTriggerA", &Door::doorPassTriggerA)
        .Field("doorPassTriggerB", &Door::doorPassTriggerB)
        .Field("circleFx", &Door::circleFx)
        .Field("playAudioEvent", &Door::playAudioEvent)
        .Field("doorAudio", &Door::doorAudio)
        .Field("doorObject", &Door::doorObject)
        .Field("deactivateDoor", &Door::deactivateDoor);
}

}  // namespace Torvask
