#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine
namespace Kelvane::Events {
class ShortDoubleEvent;
}
namespace Kelvane::Variables {
class IntegerVariable;
}

namespace Torvask {

class RewardConfig;
struct RewardData;

enum class ChestType { Wood = 0, Rare = 1, Gold = 2 };

// One kind of chest: how many the player owns (an authored variable), what opening one grants, and the count of
// openings towards the extra reward that replaces the normal one every `openCountToGetExtra` openings. The open count
// is saved under the chest's id + "_open_count".
class ChestData : public Kelvane::Core::BaseSO {
public:
    ChestType type = ChestType::Wood;
    Engine::Sprite* icon = nullptr;
    Kelvane::Variables::IntegerVariable* count = nullptr;
    RewardConfig* rewardConfig = nullptr;
    int openCountToGetExtra = 0;
    // None: openings never give an extra reward and the open count only grows.
    RewardConfig* extraReward = nullptr;
    // Raised with 1 on every opening (mission counters).
    Kelvane::Events::ShortDoubleEvent* openChestEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* openChestAllEvent = nullptr;

    // Raised when the owned count or the open count changes.
    Engine::Action<> OnChangedEvent;

    int Count() const;
    void SetCount(int value);
    // Openings since the last extra reward; the setter stores it in memory.
    int OpenCount() const;
    void SetOpenCount(int value);
    int RemainOpenCountToGetExtra() const { return openCountToGetExtra - OpenCount(); }
    // One flag shared by every chest; nothing in the game reads it.
    static bool FirstTimeOpenChest();
    static void SetFirstTimeOpenChest(bool value);

    // Opens one chest: the normal draw (every sure entry and one weighted pick), or the extra reward's draw instead
    // when this opening completes the count; grants it and raises the opening events. Takes no chest from the count
    // and does not save: the caller does both.
    std::vector<RewardData> TakeRewards();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
