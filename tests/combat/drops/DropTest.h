#pragma once

#include <string>

#include "combat/drops/DropItem.h"
#include "combat/drops/DropItemManager.h"
#include "combat/drops/EnemyDrop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/events/PlayAudioEvent.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {

// Drop items of the content collected by the hero through a drop manager, with stepped physics time (0.02 s).
class DropTest : public HeroTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        HeroTest::SetUp();
        items = Asset<DropItemCollection>("dropItemCollection");
        audio = Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent");
    }

    // The hero at the origin; without its magnet only the manager's reach counts.
    Player* HeroAtOrigin(bool magnet = true) {
        Player* made = Hero({0, 0, 0});
        made->transform().Find("Magnet")->gameObject().SetActive(magnet);
        return made;
    }

    DropItemManager* Manager() {
        auto* manager = Engine::GameObject::Create("Drops")->AddComponent<DropItemManager>();
        manager->ticker = Asset<Kelvane::Core::Ticker>("ticker");
        manager->pools = pools;
        manager->dropItems = items;
        manager->player = Asset<PlayerVariable>("playerVariable");
        manager->tick = true;
        manager->SetEnabled(false);  // joins the tick now that it is flagged
        manager->SetEnabled(true);
        return manager;
    }

    // An item of the content's template, taken from the pool and lying at the point.
    DropItem* Item(const std::string& kind, const Engine::Vector3& at) {
        auto* prefab = Engine::Content::FindPrefab("drops/" + kind);
        Engine::GameObject* object = pools->Spawn(*prefab, nullptr, true);
        object->transform().SetPosition(at);
        return object->GetComponent<DropItem>();
    }

    static bool Collected(const DropItem& item) { return !item.gameObject().activeSelf(); }

    DropItemCollection* items = nullptr;
    Kelvane::Events::PlayAudioEvent* audio = nullptr;
};

}  // namespace Torvask::Testing
