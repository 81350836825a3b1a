#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask {
class Artifacts;
class ChestShopData;
class DailyReward;
class EvolveManager;
class GoldPackData;
class MissionGroup;
class SkillManager;
}  // namespace Torvask

namespace Torvask::UI {

// A badge on a tab button: `noti` shows exactly while its rule holds; refreshed when enabled and by what it watches.
class TabBadge : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::GameObject> noti;

    void DoEnable() override { Refresh(); }
    void Refresh();

protected:
    virtual bool Holds() const = 0;
};

// Shows while a mission or a medal chest can be claimed, or else a daily reward.
class FightTabButtonNoti : public TabBadge {
public:
    std::vector<MissionGroup*> missionGroups;
    DailyReward* dailyReward = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

// Shows while a chest offer or a gold pack can be taken. It also keeps the chest offers listening to their chests
// while the home scene lives.
class ShopTabButtonNoti : public TabBadge {
public:
    std::vector<ChestShopData*> chests;
    std::vector<GoldPackData*> goldPackDatas;

    void ListenEvents() override;
    void StopListenEvents() override;
    void OnDiamondChanged(Kelvane::DataType::ShortDouble) { Refresh(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

// Shows while the next evolve step is affordable.
class EvolveTabButtonNoti : public TabBadge {
public:
    EvolveManager* evolveManager = nullptr;

    void OnGoldChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void OnEvolveLevelChanged(int) { Refresh(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

// Shows while some artifact can be upgraded with the gold held; follows every artifact's changes.
class ArtifactTabButtonNoti : public TabBadge {
public:
    Artifacts* artifacts = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void OnGoldChanged(Kelvane::DataType::ShortDouble) { Refresh(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

// Shows while a weapon can be upgraded or a skill is new; asked every tick.
class WeaponTabButtonNoti : public TabBadge {
public:
    SkillManager* skillManager = nullptr;

    void Tick() override { Refresh(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

}  // namespace Torvask::UI
