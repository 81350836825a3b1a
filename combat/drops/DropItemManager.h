#pragma once

#include "combat/drops/DropItem.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class PlayerVariable;

// Advances the records of one tick in place, one record per work item.
struct DropItemUpdateJob {
    DropItem::Data* DropItemDataArray = nullptr;

    void Execute(int index) const;
};

// Moves every live drop item each tick through a parallel job and hands an item to the hero when it arrives. Items
// stand still while the hero is dead, unless it has won.
class DropItemManager : public Kelvane::Core::BaseMono {
public:
    DropItemCollection* dropItems = nullptr;
    PlayerVariable* player = nullptr;

    // One record per item, made on the main thread; the job advances them on the worker threads and the results
    // are written back from the last item to the first, so collected items can leave the collection as it goes.
    void Tick() override;

    static void Reflect(Engine::Registry& registry);

private:
    // A collected item goes back to its pool; one placed in the scene (or made outside the pool) is destroyed.
    void Leave(DropItem& item);
};

}  // namespace Torvask
