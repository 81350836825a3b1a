/*
 * Moves the scene's drop items each tick and hands those that arrive to the hero. Item state is
 * copied into records, the records are advanced in parallel, and the results are applied to the
 * items afterwards. Nothing happens without a hero who is alive or has won.
 */
#include "combat/drops/DropItemManager.h"

#include <memory>

#include "combat/characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/jobs/Jobs.h"
#include "engine/reflect/Registry.h"
#include "framework/pooling/PooledObjectId.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void DropItemUpdateJob::Execute(int index) const {
    // Each index reads and writes its own slot alone, so the order in which workers run does not
    // matter.
    DropItem::Data record = DropItemDataArray[index];
    record.Tick();
    DropItemDataArray[index] = record;
}

void DropItemManager::Leave(DropItem& item) {
    Kelvane::Pooling::Pools* pool = item.pools ? item.pools : pools;
    // Only a spawned item with a pool and a pool id can go back; the rest are taken off the list
    // by hand and destroyed.
    if (!item.seflInitialize && pool && item.gameObject().GetComponent<Kelvane::Pooling::PooledObjectId>()) {
        pool->Despawn(item.gameObject());  // leaves the collection through its clean-up
        return;
    }
    dropItems->Remove(Engine::Handle<DropItem>(&item));
    Engine::Destroy(&item.gameObject());
}

void DropItemManager::Tick() {
    BaseMono::Tick();
    Player* hero = player ? player->Value().Get() : nullptr;
    if (!hero || !(hero->Alive() || hero->Win) || !dropItems || dropItems->Count() == 0)
        return;
    const Engine::Vector3 heroPosition = hero->transform().position();
    const float deltaTime = Engine::Time::deltaTime();
    const int count = dropItems->Count();

    // Gone entries (an item destroyed outside its scene's life) keep a default record and are dropped below.
    const std::unique_ptr<DropItem::Data[]> records(new DropItem::Data[count]());
    for (int i = 0; i < count; ++i) {
        if (const DropItem* item = (*dropItems)[i].Get())
            records[i] = DropItem::Data(*item, heroPosition, DropItem::kMagnetRange, deltaTime);
    }
    const DropItemUpdateJob job{records.get()};
    // The results are read right below, and the job and records are locals, so all indices must be
    // finished when this call returns.
    Engine::Jobs::ParallelFor(count, 1, [&job](int index) { job.Execute(index); });

    // Walking backwards keeps records[i] matched to item i: a removal shifts only later entries,
    // which are already handled.
    for (int i = count - 1; i >= 0; --i) {
        // Collecting an item may shorten the list by more than one entry, so the index is checked
        // again.
        if (i >= dropItems->Count())
            continue;
        DropItem* item = (*dropItems)[i].Get();
        if (!item) {
            dropItems->RemoveAt(i);
            continue;
        }
        const DropItem::Data& record = records[i];
        if (record.reachPlayerPosition) {
            // Pickup needs the item intact, so it comes before Leave, after which the item must
            // not be touched.
            hero->Pickup(*item);
            Leave(*item);
            continue;
        }
        // OnPickup works from the item's current position, so it runs before the record's position
        // is written.
        if (!item->PickedUp && record.pickedUp)
            item->OnPickup(false, heroPosition);
        if (!item->MovedOut && record.movedOut)
            item->MovedOut = true;
        item->transform().SetPosition(record.position);
    }
}

void DropItemManager::Reflect(Engine::Registry& registry) {
    registry.Class<DropItemManager, Kelvane::Core::BaseMono>("Torvask::DropItemManager")
        .Field("dropItems", &DropItemManager::dropItems)
        .Field("player", &DropItemManager::player);
}

}  // namespace Torvask
