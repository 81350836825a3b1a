// What the player owns between runs, on the hero of the arena scene: after the first scene has built the evolve
// track, a saved class level, artifact level and evolve count rebuild the hero's stats at every run start, as the
// hero screen's rebuild does, with nothing counted twice over a second start or a return after a scene change.
#include <gtest/gtest.h>

#include "combat/progression/Artifacts.h"
#include "combat/progression/Class.h"
#include "combat/progression/EvolveManager.h"
#include "combat/progression/HeroStats.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "framework/core/BaseLauncher.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

class ProgressionRunTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        stat = Asset<PlayerStat>("playerStat");
        ranger = Asset<Class>("classRanger");
        // A save of an earlier session: the ranger at level 3, the sharp edge at level 2, five evolve steps.
        GameData::Set("class_ranger_level", 3);
        GameData::Set("artifact_sharp_edge_unlocked", true);
        GameData::Set("artifact_sharp_edge_level", 2);
        GameData::Set("evolve_level", 5);
        GameData::Save();
        GameData::Clear();
        // The first scene's launcher builds the track; the hero pick chooses the class before the run.
        Open("Launcher");
        StepFrames(1);
        // The first launch goes on into the game scene (after the launch look's two seconds); the arena follows it.
        for (int frame = 0; frame < 600 && Engine::Scenes::active().name() != "GameScene"; ++frame)
            StepFrames(1);
        ASSERT_EQ(Asset<EvolveManager>("evolveManager")->Evolves.size(), 300u);
        Asset<ClassVariable>("selectedClass")->SetValue(ranger);
    }

    void Open(std::string_view scene) {
        auto load = Engine::SceneManager::LoadSceneAsync(scene);
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone()) << scene;
    }

    // Opens the arena and makes the run start's calls for its hero.
    Player* StartInArena() {
        Open("test/Arena");
        Player* hero = nullptr;
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() == "Launcher")
                root->GetComponent<Kelvane::Core::BaseLauncher>()->Initialize();
            if (root->name() == "Hero")
                hero = root->GetComponent<Player>();
        }
        EXPECT_NE(hero, nullptr);
        hero->Initialize();
        hero->ResetStats(1, 1);
        hero->SetupSkills();
        return hero;
    }

    // The hero's numbers worked out by hand from the content:
    // - evolve steps 1 to 5: max HP +5 and +6, damage +1 and +1.2, defence +0.5 (artifact layer);
    // - the sharp edge at level 2: damage +4 (artifact layer);
    // - the ranger's talent at level 3, each value times 0.1 * 2 + 1 (damage, critical rate) or 0.05 * 2 + 1 (move
    //   speed): damage +2.4, critical rate +0.024, move speed +0.22 (talent layer);
    // - its passive: critical damage +0.25 (combat layer); each level gained in the run: move speed +0.05.
    void ExpectOwnedValues(const Player& hero, int levelsGained = 0) {
        EXPECT_FLOAT_EQ(hero.MaxHp(), 100 + 5 + 6);
        EXPECT_FLOAT_EQ(hero.Hp(), 111);
        EXPECT_FLOAT_EQ(hero.Damage(), 10 + 1 + 1.2f + 4 + 2.4f);
        EXPECT_FLOAT_EQ(hero.Defence(), 0.5f);
        EXPECT_FLOAT_EQ(hero.CriticalRate(), 0.05f + 0.024f);
        EXPECT_FLOAT_EQ(hero.CriticalDamage(), 1.5f + 0.25f);
        EXPECT_FLOAT_EQ(hero.MoveSpeed(), 4 + 0.22f + 0.05f * static_cast<float>(levelsGained));
        EXPECT_EQ(hero.Revive(), 1);
        EXPECT_EQ(stat->maxHp->ArtifactModifiers().size(), 2u);
        EXPECT_EQ(stat->damage->ArtifactModifiers().size(), 3u);
        EXPECT_EQ(stat->damage->TalentModifiers().size(), 1u);
        EXPECT_EQ(stat->criticalDamage->CombatModifiers().size(), 1u);
        EXPECT_EQ(stat->moveSpeed->CombatModifiers().size(), static_cast<size_t>(levelsGained));
    }

    PlayerStat* stat = nullptr;
    Class* ranger = nullptr;
};

TEST_F(ProgressionRunTest, TheRunStartAppliesWhatThePlayerOwnsOnce) {
    Player* hero = StartInArena();
    {
        SCOPED_TRACE("first run start");
        ExpectOwnedValues(*hero);
    }
    stat->level->SetValue(2);
    stat->level->SetValue(3);
    {
        SCOPED_TRACE("two levels gained");
        ExpectOwnedValues(*hero, 2);
    }

    hero->ResetStats(1, 1);
    {
        SCOPED_TRACE("a second run start");
        ExpectOwnedValues(*hero);
        EXPECT_EQ(stat->level->Value(), 1);
    }

    // The hero screen's rebuild for the same class shows what the run carries.
    RebuildHeroStats(*stat, Asset<EvolveManager>("evolveManager"), Asset<Artifacts>("artifacts"), ranger);
    {
        SCOPED_TRACE("the hero screen's rebuild");
        ExpectOwnedValues(*hero);
    }

    Player* next = StartInArena();
    EXPECT_NE(next, hero);
    {
        SCOPED_TRACE("back after a scene change");
        ExpectOwnedValues(*next);
    }
    stat->level->SetValue(2);
    {
        SCOPED_TRACE("one level gained by the new hero only");
        ExpectOwnedValues(*next, 1);
    }
}

TEST_F(ProgressionRunTest, AFreshSaveRunsTheStartingClassAndNothingElse) {
    GameData::Set("class_ranger_level", 1);
    GameData::Set("artifact_sharp_edge_unlocked", false);
    GameData::Set("evolve_level", 0);
    Asset<ClassVariable>("selectedClass")->SetValue(Asset<Class>("classGunner"));
    Player* hero = StartInArena();
    // The gunner at level 1: max HP +10, damage +1 (talent), critical rate +0.05 (passive).
    EXPECT_FLOAT_EQ(hero->MaxHp(), 110);
    EXPECT_FLOAT_EQ(hero->Damage(), 11);
    EXPECT_FLOAT_EQ(hero->CriticalRate(), 0.1f);
    EXPECT_FLOAT_EQ(hero->Defence(), 0);
    for (Stat* each : stat->Stats())
        EXPECT_TRUE(each->ArtifactModifiers().empty()) << each->name();
}

}  // namespace
}  // namespace Torvask::Testing
