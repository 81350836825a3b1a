#pragma once

#include <cstdint>

namespace Engine {
class GameObject;
class ParticleSystem;
enum class ParticleStopAction : uint8_t;
}  // namespace Engine

namespace Kelvane::Utils {

class ParticleExtension {
public:
    // Adds `sortingOrder` to the sorting order of every active particle system in the object and its children.
    static void SetSortingOrder(Engine::GameObject& particle, int sortingOrder);
    static void SetStopAction(Engine::ParticleSystem& particle, Engine::ParticleStopAction stopAction);
};

}  // namespace Kelvane::Utils
