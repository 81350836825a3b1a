/*
 * Checks the upgrade track that EvolveManager builds from a few templates: its values and prices,
 * which step is for sale, and what the bought steps add to the stats. Initialize builds the steps,
 * a shared integer counts those bought, and Activate puts their modifiers on the stats. The
 * fixture wires three templates, three stats, the gold and that integer to one manager. A changed
 * count, price or template list takes effect after OnAfterLoad followed by Initialize, so tests
 * that alter them call both in that order.
 */
#include "combat/progression/EvolveManager.h"

#include <gtest/gtest.h>

#include <set>

#include "combat/progression/Evolve.h"
#include "engine/core/Log.h"
#include "tests/combat/progression/ProgressionTest.h"

namespace Torvask::Testing {
namespace {

// Three kinds of step, as the game's track has: health +5 (+1 per cycle), damage +1 (+0.2), defence +0.5 (+0.1).
class EvolveTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        maxHp = NewStat(100);
        damage = NewStat(10);
        defence = NewStat(0);
        evolveLevel = SavedInteger("test_evolve_level");
        gold = Gold(0);
        manager = Keep<EvolveManager>("testEvolveManager");
        manager->gold = gold;
        manager->costBase = 100;
        manager->costFactor = 25;
        manager->evolvesBase = {Template(maxHp, 5, 1), Template(damage, 1, 0.2f), Template(defence, 0.5f, 0.1f)};
    }

    Evolve* Template(Stat* stat, float valueBase, float valueFactor) {
        Evolve* evolve = Keep<Evolve>(Unique("evolve"));
        evolve->evolveLevel = evolveLevel;
        // The modifier's value stays 0 here. Building the track computes each step's value from
        // valueBase and valueFactor and writes it to a modifier of that step's own.
        evolve->statModifier = Modifier(stat, Op::Add, 0);
        evolve->valueBase = valueBase;
        evolve->valueFactor = valueFactor;
        return evolve;
    }
    size_t ArtifactModifiers() const {
        return maxHp->ArtifactModifiers().size() + damage->ArtifactModifiers().size() +
               defence->ArtifactModifiers().size();
    }

    Stat *maxHp = nullptr, *damage = nullptr, *defence = nullptr;
    // The number of steps bought, shared by the templates and the steps built from them: at 2,
    // steps 1 and 2 are unlocked and step 3 is next.
    Kelvane::Variables::IntegerVariable* evolveLevel = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    EvolveManager* manager = nullptr;
};

TEST_F(EvolveTest, TheTrackRepeatsTheTemplatesInCyclesOfGrowingSteps) {
    manager->Initialize();
    ASSERT_EQ(manager->Evolves.size(), 300u);
    // Step 298 has 297 steps before it, which is 99 full cycles of three, so it is health again
    // with 5 + 99 * 1 = 104. The price grows with each step and not with each cycle: 100 + 297 *
    // 25 = 7525.
    const struct {
        int level;
        Stat* stat;
        float value;
        double cost;
    } steps[] = {
        {1, maxHp, 5, 100},     {2, damage, 1, 125},     {3, defence, 0.5f, 150}, {4, maxHp, 6, 175},
        {5, damage, 1.2f, 200}, {6, defence, 0.6f, 225}, {298, maxHp, 104, 7525}, {300, defence, 10.4f, 7575},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        const Evolve* evolve = manager->Evolves[static_cast<size_t>(step.level - 1)];
        EXPECT_EQ(evolve->Level, step.level);
        EXPECT_EQ(evolve->statModifier->stat, step.stat);
        EXPECT_FLOAT_EQ(evolve->statModifier->modifyValue, step.value);
        EXPECT_EQ(evolve->Cost.Value(), step.cost);
    }
    // Every step has a modifier of its own; the templates keep their authored values.
    std::set<const StatModifier*> modifiers;
    for (const Evolve* evolve : manager->Evolves)
        modifiers.insert(evolve->statModifier);
    EXPECT_EQ(modifiers.size(), 300u);
    for (const Evolve* authored : manager->evolvesBase) {
        EXPECT_EQ(modifiers.count(authored->statModifier), 0u);
        EXPECT_EQ(authored->statModifier->modifyValue, 0);
        EXPECT_EQ(authored->Level, 0);
    }
}

TEST_F(EvolveTest, PricesAreRoundedDown) {
    // The fraction is dropped after the sum, not carried from step to step: with 12.5 the second
    // step costs 112.5, so 112, and the third exactly 125. With 99.5 and 0.25 even the first price
    // is cut, to 99.
    const struct {
        double costBase, costFactor;
        std::vector<double> costs;
    } cases[] = {
        {100, 50, {100, 150, 200}},
        {100, 12.5, {100, 112, 125}},
        {99.5, 0.25, {99, 99, 100}},
    };
    for (const auto& c : cases) {
        manager->costBase = c.costBase;
        manager->costFactor = c.costFactor;
        manager->OnAfterLoad();
        manager->Initialize();
        for (size_t i = 0; i < c.costs.size(); ++i)
            EXPECT_EQ(manager->Evolves[i]->Cost.Value(), c.costs[i]) << c.costFactor << " step " << i + 1;
    }
}

TEST_F(EvolveTest, ATrackOfPartCyclesHoldsOnlyTheStepsBuilt) {
    // Only whole cycles are built: 301 steps of 3 templates give 100 cycles, 299 of 2 give 149,
    // and 2 of 3 give none. No templates must give an empty track too.
    const struct {
        int count;
        size_t templates;
        size_t built;
    } cases[] = {{301, 3, 300}, {2, 3, 0}, {300, 0, 0}, {299, 2, 298}};
    // The cases shorten the manager's own list, one of them to nothing, so each refills it from
    // this copy.
    const std::vector<Evolve*> all = manager->evolvesBase;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // UnlockAll in the case before left the level at the end of that track.
        evolveLevel->SetValue(0);
        manager->count = c.count;
        manager->evolvesBase.assign(all.begin(), all.begin() + static_cast<long>(c.templates));
        manager->OnAfterLoad();
        Engine::LogCapture log;
        manager->Initialize();
        EXPECT_EQ(manager->Evolves.size(), c.built);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("holds " + std::to_string(c.built) + " steps of the " + std::to_string(c.count)));

        // Every operation walks the steps built, and nothing but them.
        manager->Initialize();
        // The error count stays at one, so an empty track also counts as built and is not tried
        // again.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        gold->SetValue(1e9);
        EXPECT_EQ(manager->ShouldShowNoti(), c.built > 0);
        manager->UnlockAll();
        EXPECT_EQ(evolveLevel->Value(), static_cast<int>(c.built));
        // Modifiers added by the case before would be counted as well, so the stats are emptied to
        // leave just what Activate adds.
        maxHp->RemoveAllModifiers();
        damage->RemoveAllModifiers();
        defence->RemoveAllModifiers();
        manager->Activate();
        EXPECT_EQ(ArtifactModifiers(), c.built);
        // With the whole track bought, or no track at all, there is no step left to point the
        // player to.
        EXPECT_FALSE(manager->ShouldShowNoti());
    }
}

TEST_F(EvolveTest, OnlyTheNextStepIsForSale) {
    manager->Initialize();
    const std::vector<Evolve*>& track = manager->Evolves;
    auto forSale = [&] {
        std::vector<int> levels;
        for (const Evolve* step : track) {
            if (step->ShouldShowUnlock())
                levels.push_back(step->Level);
        }
        return levels;
    };
    EXPECT_EQ(forSale(), std::vector<int>{1});
    EXPECT_FALSE(track[0]->CanUnlock(99));
    EXPECT_TRUE(track[0]->CanUnlock(100));
    // Gold does not help out of turn: step 2 stays closed until step 1 is bought.
    EXPECT_FALSE(track[1]->CanUnlock(1e9));
    gold->SetValue(99);
    EXPECT_FALSE(manager->ShouldShowNoti());
    gold->SetValue(100);
    EXPECT_TRUE(manager->ShouldShowNoti());

    track[0]->Unlock();
    EXPECT_EQ(evolveLevel->Value(), 1);
    EXPECT_EQ(forSale(), std::vector<int>{2});
    EXPECT_FALSE(manager->ShouldShowNoti());  // step 2 costs 125
    track[0]->Unlock();                       // already unlocked
    EXPECT_EQ(evolveLevel->Value(), 1);
    // Gold is at most 100 here and step 2 costs 125, yet the level moves: Unlock does not ask for
    // the price, so a caller has to check CanUnlock first.
    track[9]->Unlock();  // a later step still moves the track by one
    EXPECT_EQ(evolveLevel->Value(), 2);
    EXPECT_TRUE(track[1]->Unlocked());
    EXPECT_FALSE(track[9]->Unlocked());
    EXPECT_EQ(forSale(), std::vector<int>{3});

    // Buying is kept by the shared variable alone: a fresh load of the track reads it back.
    Kelvane::DataStorage::GameData::Save();
    // Save has to come before Clear, or the two purchases could not be read back below.
    Kelvane::DataStorage::GameData::Clear();
    manager->OnAfterLoad();
    manager->Initialize();
    EXPECT_EQ(forSale(), std::vector<int>{3});
}

TEST_F(EvolveTest, ActivateAddsTheBoughtStepsOnceEach) {
    manager->Initialize();
    // Five bought steps are one full cycle and two steps of the next: health gets 5 and 6, damage
    // 1 and 1.2, defence 0.5 alone. Setting the level adds nothing to the stats by itself;
    // Activate does that.
    evolveLevel->SetValue(5);
    // The second round repeats Activate on emptied stats and must end with the same five
    // modifiers, not ten.
    for (int run = 0; run < 2; ++run) {
        maxHp->RemoveAllModifiers();
        damage->RemoveAllModifiers();
        defence->RemoveAllModifiers();
        manager->Activate();
        EXPECT_EQ(ArtifactModifiers(), 5u);
        EXPECT_FLOAT_EQ(maxHp->ArtifactValue, 100 + 5 + 6);
        EXPECT_FLOAT_EQ(damage->ArtifactValue, 10 + 1 + 1.2f);
        EXPECT_FLOAT_EQ(defence->ArtifactValue, 0.5f);
        EXPECT_FLOAT_EQ(maxHp->CombatValue, 111);
    }
    manager->UnlockAll();
    EXPECT_EQ(evolveLevel->Value(), 300);
    EXPECT_TRUE(manager->Evolves.back()->Unlocked());
}

TEST_F(EvolveTest, TheTrackIsBuiltOncePerLoad) {
    manager->Initialize();
    const std::vector<Evolve*> first = manager->Evolves;
    // The new count is ignored while a built track exists; OnAfterLoad is what makes the next
    // Initialize build again.
    manager->count = 3;
    manager->Initialize();
    EXPECT_EQ(manager->Evolves, first);
    manager->OnAfterLoad();
    manager->Initialize();
    ASSERT_EQ(manager->Evolves.size(), 3u);
    // The rebuilt steps are new objects, so step pointers kept from before OnAfterLoad do not
    // belong to the current track.
    EXPECT_NE(manager->Evolves[0], first[0]);
}

TEST_F(EvolveTest, ContentWithPartCyclesIsRefused) {
    // A null reason marks content that must be accepted. The cases are read into the same manager,
    // so a field the JSON leaves out keeps its value: the 3 templates in the second message are
    // those of SetUp. The case that empties the list therefore comes last.
    const struct {
        nlohmann::json authored;
        const char* reason;
    } cases[] = {
        {{{"count", 30}}, nullptr},
        {{{"count", 301}}, "count 301 is not a whole multiple of the 3 templates in evolvesBase"},
        {{{"count", 300}, {"evolvesBase", nlohmann::json::array()}}, "evolvesBase holds no template"},
    };
    for (const auto& c : cases) {
        std::vector<Engine::ContentError> errors;
        Engine::ReadContext context(Engine::Registry::Instance(), "evolve.json", errors);
        Engine::Registry::Instance().ReadFields(*Engine::Registry::Instance().Find<EvolveManager>(), c.authored,
                                                manager, context);
        if (!c.reason) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // An empty list gives its own message alone, without a second one about the multiple.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].reason, c.reason);
    }
}

}  // namespace
}  // namespace Torvask::Testing
