#pragma once

#include "combat/weapons/ISoundEmitter.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class AudioClip;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class PlayAudioEvent;
}
namespace Kelvane::Variables {
class BooleanVariable;
}

namespace Torvask {

// A thing in the world that makes noise: a light haptic pulse (when vibration is on), its sound, and every listener
// within its sound radius plus the listener's hearing hears the spot. Bullets, rockets, grenades and traps are ones.
class NoiseEmitter : public Kelvane::Core::BaseMono, public ISoundEmitter {
public:
    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* noiseAudio = nullptr;

    float SoundRadius() const override { return soundRadius_; }
    void EmitSound() override;

    static void Reflect(Engine::Registry& registry);

protected:
    float soundRadius_ = 0.0f;
};

}  // namespace Torvask
