/*
 * Copies the config's first sure reward into Reward, and later grants that same copy.
 */
#include "services/shop/GoldPackData.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"

namespace Torvask {

// With no config or no sure reward, Reward keeps its earlier value, so an old offer can remain.
void GoldPackData::RefreshGoldReward() {
    if (!rewardConfig)
        return;
    const std::vector<RewardData> sure = rewardConfig->GetSureReward();
    if (!sure.empty())
        Reward = sure.front();
}

void GoldPackData::TakeReward() {
    if (rewardConfig)
        rewardConfig->Take({Reward});
}

void GoldPackData::Reflect(Engine::Registry& registry) {
    registry.Class<GoldPackData, FreeTakeOffer>("Torvask::GoldPackData")
        .Field("rewardConfig", &GoldPackData::rewardConfig)
        .Field("icon", &GoldPackData::icon);
}

}  // namespace Torvask
