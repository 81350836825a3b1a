/*
 * Runs a separate flicker clock for each muzzle. DoEnable fills the timestamps, and Tick compares
 * them with the current time to toggle the muzzles.
 */
#include "combat/weapons/MuzzleGroup.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void MuzzleGroup::DoEnable() {
    BaseMono::DoEnable();
    if (lastToggle_.size() == muzzles.size())
        return;
    lastToggle_.clear();
    // The random offset puts the stamps up to 0.5 s ahead, so first toggles fall about 0.2 to 0.7
    // s after enabling instead of all together.
    for (size_t i = 0; i < muzzles.size(); ++i)
        lastToggle_.push_back(Engine::Time::time() + Engine::Random::Range(0.0f, 0.5f));
}

void MuzzleGroup::Tick() {
    BaseMono::Tick();
    const float now = Engine::Time::time();
    for (size_t i = 0; i < muzzles.size() && i < lastToggle_.size(); ++i) {
        Engine::GameObject* muzzle = muzzles[i].Get();
        if (!muzzle || now - lastToggle_[i] <= 0.2f)
            continue;
        // Stamped even when the roll below keeps the muzzle hidden, so the next roll waits another
        // 0.2 s.
        lastToggle_[i] = now;
        if (muzzle->activeSelf()) {
            muzzle->SetActive(false);
        } else if (Engine::Random::value() > 0.5f) {
            muzzle->SetActive(true);
        }
    }
}

void MuzzleGroup::Reflect(Engine::Registry& registry) {
    registry.Class<MuzzleGroup, Kelvane::Core::BaseMono>("Torvask::MuzzleGroup")
        .Field("muzzles", &MuzzleGroup::muzzles);
}

}  // namespace Torvask
