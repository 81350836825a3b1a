#pragma once

#include <vector>

#include "services/shop/FreeTakeOffer.h"

namespace Torvask {

class ChestData;
struct RewardData;

// A chest offer: one chest of a kind opened for diamonds, from the owned chests, or for an advertisement.
class ChestShopData : public FreeTakeOffer {
public:
    ChestData* chestData = nullptr;

    // A chest of the kind is owned, the free take is ready, or the diamonds cover the price.
    bool ShouldShowNoti() const;
    // Opens one chest (its rewards drawn and granted), saves, and returns the rewards.
    std::vector<RewardData> Open();
    // A change of the owned chests refreshes the offer while it listens.
    void ListenEvents() override;
    void StopListenEvents() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
