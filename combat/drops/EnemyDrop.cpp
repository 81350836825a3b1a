/*
 * Turns a loot table into items on the ground. Spawn decides which entries fall and calls Drop
 * once per item, and Drop takes an instance from the pool, sets it up and starts its jump.
 * OpensPopup reads the same entries without spawning anything.
 */
#include "combat/drops/EnemyDrop.h"

#include <algorithm>
#include <stdexcept>

#include "combat/drops/DropItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/Pools.h"
#include "framework/utils/SimpleMath.h"

namespace Torvask {

// Both cases return from inside the switch, so the throw at the end is reached only when dropType
// holds a number outside the enum.
void EnemyDrop::Spawn(const Engine::Vector3& pos) const {
    switch (dropType) {
        case DropType::Random: {
            if (drops.empty())
                return;
            // Weight i must stay paired with entry i, so the weights are copied in table order.
            std::vector<int> weights;
            weights.reserve(drops.size());
            for (const EnemyDropConfig& entry : drops)
                weights.push_back(entry.weight);
            const EnemyDropConfig& drawn = Kelvane::Utils::SimpleMath::GetRandomWithWeight(drops, weights);
            // A drawn entry with count 3 gives three items of the one template; a count of 0 or
            // less gives none.
            for (int i = 0; i < drawn.count; ++i)
                Drop(drawn.prefab, pos);
            return;
        }
        case DropType::All:
            for (const EnemyDropConfig& entry : drops) {
                for (int i = 0; i < entry.count; ++i)
                    Drop(entry.prefab, pos);
            }
            return;
    }
    throw std::out_of_range("dropType");
}

void EnemyDrop::Drop(const DropItem* prefab, const Engine::Vector3& pos, bool /*center*/) const {
    if (!prefab || !pools) {
        Kelvane::DebugUtils::Quodrik::LogError(name(), "has an entry without an item or no pool");
        return;
    }
    Engine::GameObject* object = pools->Spawn(prefab->gameObject(), nullptr, true);
    DropItem* item = object ? object->GetComponent<DropItem>() : nullptr;
    if (!item)
        return;
    // A pooled item may still carry values from its last use, so the flag and the position are
    // written before the jump starts.
    item->AutoPick = autoPick;
    item->transform().SetPosition(pos);
    // Leaving out y keeps the landing spot level with pos: a direction of (0.6, 0.8, 0) lands 0.6
    // * kLandingSpread away along x.
    const Engine::Vector3 spread = Engine::Random::onUnitSphere();
    item->Jump(pos + Engine::Vector3(spread.x, 0.0f, spread.z) * DropItem::kLandingSpread);
}

bool EnemyDrop::OpensPopup() const {
    return std::any_of(drops.begin(), drops.end(), [](const EnemyDropConfig& entry) {
        if (!entry.prefab || entry.count <= 0)
            return false;
        switch (entry.prefab->type) {
            case DropItemType::Skill:
            case DropItemType::WeaponBlueprint:
            case DropItemType::WeaponChest:
            case DropItemType::Map:
                return true;
            case DropItemType::Capsule: {
                // The type alone does not decide: the template must really be a CapsuleDropItem
                // with at least one non-null skill.
                const auto* capsule = dynamic_cast<const CapsuleDropItem*>(entry.prefab);
                return capsule && std::any_of(capsule->skills.begin(), capsule->skills.end(),
                                              [](const Skill* skill) { return skill != nullptr; });
            }
            default:
                return false;
        }
    });
}

void EnemyDrop::Reflect(Engine::Registry& registry) {
    registry.Enum<DropType>("Torvask::DropType", {{"All", DropType::All}, {"Random", DropType::Random}});
    registry.Record<EnemyDropConfig>("Torvask::EnemyDropConfig")
        .Field("prefab", &EnemyDropConfig::prefab)
        .Field("count", &EnemyDropConfig::count)
        .Field("weight", &EnemyDropConfig::weight);
    registry.Class<EnemyDrop, Kelvane::Core::BaseSO>("Torvask::EnemyDrop")
        .Field("dropType", &EnemyDrop::dropType)
        .Field("autoPick", &EnemyDrop::autoPick)
        .Field("drops", &EnemyDrop::drops);
}

}  // namespace Torvask
