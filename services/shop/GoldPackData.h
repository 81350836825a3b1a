#pragma once

#include "services/shop/FreeTakeOffer.h"
#include "stages/rewards/RewardConfig.h"

namespace Engine {
class Sprite;
}

namespace Torvask {

// A pack of gold: the first sure reward of its config, sold for diamonds or given for an advertisement.
class GoldPackData : public FreeTakeOffer {
public:
    RewardConfig* rewardConfig = nullptr;
    Engine::Sprite* icon = nullptr;

    // The reward the pack offers now; set by RefreshGoldReward.
    RewardData Reward;

    // The free take is ready, or the diamonds cover the price.
    bool ShouldShowNoti() const { return AdsAvailable() || Affordable(); }
    void RefreshGoldReward();
    // Grants `Reward` alone. The caller refreshes it first and pays the diamonds or the advertisement itself.
    void TakeReward();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
