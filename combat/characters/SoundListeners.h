#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Component;
}

namespace Torvask {

class ISoundListener;

// Everything that can hear noise now: listeners join while they are enabled. Noise reaches every listener whose
// object is within the noise's radius plus the listener's hearing radius, each once.
class SoundListeners {
public:
    // `at` is the listener's component: its object's position is where it hears from.
    static void Add(ISoundListener& listener, Engine::Component& at);
    static void Remove(ISoundListener& listener);
    static size_t Count();

    // Makes noise at the position: HearSound(position) on every listener in reach, in the order they joined; then
    // the radius is drawn for developers (a yellow circle for 0.2 s).
    static void Emit(const Engine::Vector3& position, float soundRadius);

private:
    struct Entry {
        ISoundListener* listener;
        Engine::Handle<Engine::Component> at;
    };
    static std::vector<Entry>& entries();
};

}  // namespace Torvask
