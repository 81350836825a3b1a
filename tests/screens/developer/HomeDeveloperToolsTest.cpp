// The developer panel of the home scene on the game's content: the gold replaced by a typed number, and the weapons
// with their skills, the evolve track and the stages unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/progression/Evolve.h"
#include "combat/progression/EvolveManager.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/ui/InputField.h"
#include "framework/variables/Variables.h"
#include "screens/developer/DebugHomePopup.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

// Builds the popup by hand in an empty scene and fills in the references its handlers use, so the
// tests call those handlers directly, with no layout, taps or animation between. The popup and the
// tests work on the same assets: a value set through gold or skills is the one the handler reads,
// and its result is read back the same way.
class HomeDeveloperToolsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Engine::Scene& scene = Engine::Scenes::Create("Home");
        Engine::Scenes::SetActive(scene);
        Engine::GameObject* object = Engine::GameObject::Create("DebugHomePopup", scene);
        field = object->AddComponent<Engine::InputField>();
        popup = object->AddComponent<UI::DebugHomePopup>();
        popup->goldField = Engine::Handle<Engine::InputField>(field);
        popup->gold = gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        popup->skillManager = skills = Asset<SkillManager>("skillManager");
        popup->evolveManager = Asset<EvolveManager>("evolveManager");
        popup->levels = Asset<Levels>("levels");
    }

    Engine::InputField* field = nullptr;
    UI::DebugHomePopup* popup = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    SkillManager* skills = nullptr;
};

TEST_F(HomeDeveloperToolsTest, TheGoldIsReplacedByATypedFiniteNumber) {
    // 999 as the expected value means that the gold was left alone. Exponents are accepted, while
    // the words for NaN and the infinities are refused although they can name floating-point
    // values.
    const std::vector<std::pair<std::string, double>> cases = {
        {"1000", 1000}, {"2.5e3", 2500}, {"abc", 999}, {"", 999}, {"NaN", 999}, {"Infinity", 999}, {"-Infinity", 999},
    };
    for (const auto& [text, expected] : cases) {
        // Reset for each text, so a refused one is not judged by the number an earlier case left
        // behind.
        gold->SetValue(999.0);
        field->SetText(text);
        popup->OnClickGetGold();
        EXPECT_DOUBLE_EQ(gold->Value().Value(), expected) << text;
    }
}

TEST_F(HomeDeveloperToolsTest, UnlockingAllWeaponsGivesTheCardsOfEveryUpgradeLeftAndKeepsMoreHeld) {
    // Two weapons start apart from the rest: one holds more cards than the unlocking would give,
    // the other has an upgrade behind it and a single card.
    WeaponSkill* held = skills->weapons[1];
    WeaponSkill* levelled = skills->weapons[2];
    held->SetCard(500);
    levelled->SetLevel(2);
    // The one card is not added on top: the weapon must end with the exact total, not the total
    // plus one.
    levelled->SetCard(1);
    popup->UnlockAllWeaponAndSkill();
    for (WeaponSkill* weapon : skills->weapons) {
        SCOPED_TRACE(weapon->name());
        EXPECT_TRUE(weapon->Unlocked());
        for (Skill* skill : weapon->supportSkill)
            EXPECT_TRUE(skill->Unlocked()) << skill->name();
        if (weapon == held) {
            EXPECT_EQ(weapon->Card(), 500) << "cards held are kept";
            continue;
        }
        int total = 0;
        // effects[Level - 1] holds the cost of the next upgrade. The levelled weapon at level 2
        // starts from index 1 and leaves out the step already paid. The level has to be at least 1
        // here, as 0 would wrap to a huge index and give a total of 0.
        for (size_t i = static_cast<size_t>(weapon->Level() - 1); i < weapon->effects.size(); ++i)
            total += weapon->effects[i].cardCost;
        EXPECT_EQ(weapon->Card(), total) << "the cards of every upgrade left";
        EXPECT_TRUE(weapon->CanUpgrade()) << "its upgrade badge shows";
    }
}

TEST_F(HomeDeveloperToolsTest, TheEvolveTrackAndEveryStageUnlock) {
    // Works through the manager wired in SetUp, the same asset whose steps are read back below.
    popup->UnlockAllSkillTree();
    for (const Evolve* step : Asset<EvolveManager>("evolveManager")->Evolves)
        EXPECT_TRUE(step->Unlocked()) << step->name();
    popup->UnlockAllLevel();
    for (const Level* level : Asset<Levels>("levels")->levels)
        EXPECT_TRUE(level->Won()) << level->name();
}

}  // namespace
}  // namespace Torvask::Testing
