// The floating combat texts of the game's content, popped up at a character's head: each stands about a character's
// size in the world, whatever scale the pop grows it to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/characters/DamageText.h"
#include "combat/characters/DamageTextSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

class DamageTextTest : public CombatTest {};

TEST_F(DamageTextTest, EveryFloatingTextStandsAboutACharactersSize) {
    auto* texts = Asset<DamageTextSO>("damageTextSO");
    ASSERT_NE(texts, nullptr);
    const Engine::Vector3 head{2, 2, 3};
    const std::vector<std::pair<const char*, std::function<void()>>> spawns = {
        {"damage", [&] { texts->SpawnDamage(16, head, false); }},
        {"critical", [&] { texts->SpawnDamage(40, head, true); }},
        {"heal", [&] { texts->SpawnHeal(5, head); }},
        {"blocked", [&] { texts->SpawnBlocked(head); }},
        {"evade", [&] { texts->SpawnEvade(head); }},
        {"invincible", [&] { texts->SpawnInvincible(head); }},
        {"instant kill", [&] { texts->SpawnInstantKill(head); }},
        {"revive", [&] { texts->SpawnRevive(head); }},
    };
    for (const auto& [name, spawn] : spawns) {
        SCOPED_TRACE(name);
        spawn();
        StepFrames(15);  // past the pop, before the fade
        const DamageText* shown = nullptr;
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (auto* text = root->GetComponentInChildren<DamageText>(); text && root->activeInHierarchy())
                shown = text;
        }
        ASSERT_NE(shown, nullptr);
        const auto corners = static_cast<const Engine::RectTransform&>(shown->text->transform()).GetWorldCorners();
        const float height = (corners[1] - corners[0]).magnitude();
        EXPECT_GT(height, 0.5f);
        EXPECT_LT(height, 3.0f) << "metres";
        EXPECT_LT((corners[0] - head).magnitude(), 6.0f) << "at the head";
        StepFrames(30);  // faded and back in the pool
        EXPECT_FALSE(shown->gameObject().activeInHierarchy());
    }
}

}  // namespace
}  // namespace Torvask::Testing
