/*
 * Turns one noise into three independent steps: the haptic and the audio are each skipped when
 * what they need is unset, while the listeners are told regardless, from the object's current
 * position. A derived class sets soundRadius_ before the noise is made; it starts at 0.
 */
#include "combat/weapons/NoiseEmitter.h"

#include "combat/characters/SoundListeners.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/Registry.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void NoiseEmitter::EmitSound() {
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(Engine::HapticPreset::LightSelection);
    if (noiseAudio && playAudioEvent)
        playAudioEvent->Raise(noiseAudio);
    SoundListeners::Emit(transform().position(), soundRadius_);
}

void NoiseEmitter::Reflect(Engine::Registry& registry) {
    registry.Class<NoiseEmitter, Kelvane::Core::BaseMono>("Torvask::NoiseEmitter")
        .Field("vibrate", &NoiseEmitter::vibrate)
        .Field("playAudioEvent", &NoiseEmitter::playAudioEvent)
        .Field("noiseAudio", &NoiseEmitter::noiseAudio);
}

}  // namespace Torvask
