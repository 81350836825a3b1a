/*
 * Pins down how a stat's value is built in three layers, artifact, then talent, then combat, each
 * starting from the result of the one before. The first half checks the arithmetic, the change
 * notices and the texts of single modifiers. The second half checks talents, which put
 * level-scaled copies of their modifiers into the talent layer but add passives and level-up
 * bonuses to the combat layer as they are. Stats, modifiers and formats are made in code and
 * handed to the content store, so the tests hold plain pointers.
 */
#include "combat/stats/Stat.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "combat/stats/StatModifier.h"
#include "combat/stats/StringFormat.h"
#include "combat/stats/Talent.h"
#include "engine/core/Log.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

using Op = StatModifyOperator;

// Lets a table row name the layer it feeds; Add turns it into the matching call on the stat.
enum class StatLayer { Artifact, Talent, Combat };

class StatTest : public CombatTest {
protected:
    Stat* NewStat(float initial) {
        // One counter numbers stats, modifiers and formats alike, so no two assets of a test share
        // a name.
        Stat* stat = Keep<Stat>("stat" + std::to_string(++made_));
        stat->initialValue = initial;
        // Called by hand because the stat is built in code. The initial value has to be set before
        // it: a stat without modifiers must then read that value in all three layers.
        stat->OnAfterLoad();
        return stat;
    }
    StatModifier* Modifier(Stat* stat, Op op, float value) {
        StatModifier* modifier = Keep<StatModifier>("modifier" + std::to_string(++made_));
        // This only names the stat the modifier is meant for; it has no effect until it is added
        // to a layer.
        modifier->stat = stat;
        modifier->modifyOperator = op;
        modifier->modifyValue = value;
        return modifier;
    }
    StringFormat* Format(std::string text) {
        StringFormat* format = Keep<StringFormat>("format" + std::to_string(++made_));
        format->format = std::move(text);
        return format;
    }
    static void Add(Stat& stat, StatLayer layer, StatModifier* modifier) {
        switch (layer) {
            case StatLayer::Artifact:
                return stat.AddArtifact(modifier);
            case StatLayer::Talent:
                return stat.AddTalent(modifier);
            case StatLayer::Combat:
                return stat.AddCombat(modifier);
        }
    }

private:
    int made_ = 0;
};

TEST_F(StatTest, EachLayerEvaluatesFromItsOwnInput) {
    struct Step {
        StatLayer layer;
        Op op;
        float value;
    };
    // An adaptive modifier adds its share of the layer's input, and shares are summed: two of 1.1
    // on 100 give 100 + 10 + 10 = 120, not 121. A combat Mult works on the running value, so its
    // order counts: 10 * 2 + 5 = 25, but (10 + 5) * 2 = 30. In the layered case the artifact layer
    // gives 100 + 10 = 110, the talent layer 110 + 55 = 165 and the combat layer 165 + 165 = 330.
    const struct {
        const char* name;
        float initial;
        std::vector<Step> steps;
        float artifact, talent, combat;
    } cases[] = {
        {"no modifiers", 100, {}, 100, 100, 100},
        {"artifact adaptive then add",
         100,
         {{StatLayer::Artifact, Op::MultAdaptive, 1.5f}, {StatLayer::Artifact, Op::Add, 10}},
         160,
         160,
         160},
        {"artifact add then adaptive",
         100,
         {{StatLayer::Artifact, Op::Add, 10}, {StatLayer::Artifact, Op::MultAdaptive, 1.5f}},
         160,
         160,
         160},
        {"combat adaptive runs before an earlier add",
         100,
         {{StatLayer::Combat, Op::Add, 10}, {StatLayer::Combat, Op::MultAdaptive, 2}},
         100,
         100,
         210},
        {"combat mult before add", 10, {{StatLayer::Combat, Op::Mult, 2}, {StatLayer::Combat, Op::Add, 5}}, 10, 10, 25},
        {"combat add before mult", 10, {{StatLayer::Combat, Op::Add, 5}, {StatLayer::Combat, Op::Mult, 2}}, 10, 10, 30},
        {"adaptive percentages add up within a layer",
         100,
         {{StatLayer::Combat, Op::MultAdaptive, 1.1f}, {StatLayer::Combat, Op::MultAdaptive, 1.1f}},
         100,
         100,
         120},
        {"each layer's raw value is the one before it",
         100,
         {{StatLayer::Combat, Op::MultAdaptive, 2},
          {StatLayer::Talent, Op::MultAdaptive, 1.5f},
          {StatLayer::Artifact, Op::Add, 10}},
         110,
         165,
         330},
        {"mult is skipped in the meta layers",
         50,
         {{StatLayer::Artifact, Op::Mult, 3}, {StatLayer::Talent, Op::Mult, 3}, {StatLayer::Talent, Op::Add, 1}},
         50,
         51,
         51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stat* stat = NewStat(c.initial);
        // Steps are added in table order, which may fill a late layer before an early one; the
        // later layers must then follow the change in their input.
        for (const Step& step : c.steps)
            Add(*stat, step.layer, Modifier(stat, step.op, step.value));
        EXPECT_FLOAT_EQ(stat->ArtifactValue, c.artifact);
        EXPECT_FLOAT_EQ(stat->TalentValue, c.talent);
        EXPECT_FLOAT_EQ(stat->CombatValue, c.combat);
    }
}

TEST_F(StatTest, MultInAMetaLayerIsLoggedWithTheLayersLine) {
    Stat* stat = NewStat(10);
    Engine::LogCapture log;
    stat->AddArtifact(Modifier(stat, Op::Mult, 2));
    // Adding to the talent layer evaluates the artifact layer again, which repeats that layer's
    // message before the talent layer logs its own. That makes three entries from two additions.
    stat->AddTalent(Modifier(stat, Op::Mult, 2));
    std::vector<std::string> errors;
    for (const auto& entry : log.entries())
        errors.push_back(entry.text);
    // Every evaluation logs each Mult it skips; the artifact layer's line names the talent, as it always has.
    EXPECT_EQ(errors, (std::vector<std::string>{"Talent modifier can not use Mult operator",
                                                "Talent modifier can not use Mult operator",
                                                "Talent modifier can not use Mult, use MultAdaptive instead"}));
    // Skipping the operator leaves the value at 10; a Mult that was applied would have doubled it.
    EXPECT_FLOAT_EQ(stat->CombatValue, 10);
}

TEST_F(StatTest, ChangeNoticeOnEveryEvaluationAndOnlyThen) {
    Stat* stat = NewStat(100);
    std::vector<std::pair<float, float>> notices;
    // Registered after the stat is loaded, so the list starts with the explicit Evaluate below,
    // which reports 100 to 100 although nothing changed.
    stat->OnChanged.Add([&](float before, float after) { notices.emplace_back(before, after); });
    StatModifier* add = Modifier(stat, Op::Add, 5);

    stat->Evaluate();
    stat->AddCombat(add);
    stat->AddCombat(add);  // the same modifier counts twice
    // Takes out one of the two entries, so the value falls from 110 to 105 and not back to 100.
    stat->RemoveCombat(add);
    stat->RemoveTalent(add);    // not held there: no evaluation, no notice
    stat->RemoveAllArtifact();  // always evaluates
    EXPECT_FLOAT_EQ(stat->CombatValue, 105);
    EXPECT_EQ(notices,
              (std::vector<std::pair<float, float>>{{100, 100}, {100, 105}, {105, 110}, {110, 105}, {105, 105}}));

    stat->RemoveAllModifiers();
    EXPECT_FLOAT_EQ(stat->CombatValue, 100);
    EXPECT_TRUE(stat->CombatModifiers().empty());
}

TEST_F(StatTest, EvaluateWithBaseCompoundsAndTouchesNothing) {
    // The two calculations differ on purpose in this set-up: the stored combat value sums the
    // shares, 100 + 50 + 50 + 1 = 201, while EvaluateWithBase multiplies them one after another.
    // Summed shares on a base of 10 would give 21.
    Stat* stat = NewStat(100);
    stat->AddCombat(Modifier(stat, Op::MultAdaptive, 1.5f));
    stat->AddCombat(Modifier(stat, Op::MultAdaptive, 1.5f));
    stat->AddCombat(Modifier(stat, Op::Add, 1));
    int notices = 0;
    // Attached after the modifiers are in place, so anything counted could come only from
    // EvaluateWithBase.
    stat->OnChanged.Add([&](float, float) { ++notices; });
    EXPECT_FLOAT_EQ(stat->EvaluateWithBase(10), 23.5f);  // 10 * 1.5 * 1.5 + 1
    EXPECT_FLOAT_EQ(stat->CombatValue, 201);
    EXPECT_EQ(notices, 0);
}

TEST_F(StatTest, AnUnknownOperatorIsAnInvalidArgument) {
    Stat* stat = NewStat(1);
    StatModifier* broken = Modifier(stat, static_cast<Op>(7), 1);
    EXPECT_THROW(broken->Evaluate(1, 1), std::invalid_argument);
    // The exception passes out of the stat's evaluation to whoever adds the modifier; it is not
    // swallowed or logged away as a skipped Mult is.
    EXPECT_THROW(stat->AddCombat(broken), std::invalid_argument);
}

TEST_F(StatTest, DescriptionsShowTheModifiersOwnValue) {
    Stat* stat = NewStat(1);
    const struct {
        Op op;
        float value;
        const char* format;
        const char* text;
    } cases[] = {
        {Op::MultAdaptive, 1.25f, "+{0} damage", "+0.25 damage"},
        {Op::Add, 5, "+{0} defence", "+5 defence"},
        {Op::Mult, 1.5f, "x{0:0.#}", "x1.5"},
    };
    for (const auto& c : cases) {
        StatModifier* modifier = Modifier(stat, c.op, c.value);
        // Without a format the description falls back to a fixed text, so this has to be checked
        // before one is assigned.
        EXPECT_EQ(modifier->GetDescription(), "missing format");
        modifier->format = Format(c.format);
        modifier->formatValue = Format("{0}");
        EXPECT_EQ(modifier->GetDescription(), c.text);
        // An adaptive modifier is shown as the change it makes, 1.25 as 0.25, while Add and Mult
        // show the value as it is. This text goes through formatValue, not format.
        EXPECT_EQ(modifier->GetValueDescription(),
                  Engine::Strings::Format("{0}", c.op == Op::MultAdaptive ? c.value - 1 : c.value));
    }
}

// ---- Talents

class TalentTest : public StatTest {
protected:
    void SetUp() override {
        StatTest::SetUp();
        damage = NewStat(100);
        defence = NewStat(10);
        talent = Keep<Talent>("talent");
        talent->statModifiers = {Modifier(damage, Op::MultAdaptive, 1.2f), Modifier(defence, Op::Add, 4)};
        // Factors belong to the modifiers by position: 0.5 scales the damage modifier and 1.0 the
        // defence modifier.
        talent->statLevelUpFactors = {0.5f, 1.0f};
    }
    Stat* damage = nullptr;
    Stat* defence = nullptr;
    Talent* talent = nullptr;
};

TEST_F(TalentTest, CopiesScaleWithTheClassLevel) {
    // The scale is factor * (level - 1) + 1. At level 3 damage gets 0.5 * 2 + 1 = 2, so 1.2
    // becomes 2.4 and the stat 100 + 140 = 240. Defence gets 1 * 2 + 1 = 3, so 4 becomes 12 and
    // the stat 22.
    const struct {
        int level;
        float damage, defence;
    } cases[] = {
        {1, 120, 14},  // unscaled: factor * 0 + 1
        {3, 240, 22},  // each copy's value x2 (1.2 becomes 2.4) and x3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Activate adds to what is already there, so the copies of the previous case have to be
        // removed first.
        damage->RemoveAllModifiers();
        defence->RemoveAllModifiers();
        talent->Activate(c.level);
        EXPECT_FLOAT_EQ(damage->TalentValue, c.damage);
        EXPECT_FLOAT_EQ(defence->TalentValue, c.defence);
        ASSERT_EQ(damage->TalentModifiers().size(), 1u);
        // The stat must hold a copy, because scaling the talent's own modifier would carry over
        // into the next activation.
        EXPECT_NE(damage->TalentModifiers()[0], talent->statModifiers[0]);
    }
    EXPECT_FLOAT_EQ(talent->statModifiers[0]->modifyValue, 1.2f);  // the authored asset is never changed
    EXPECT_FLOAT_EQ(talent->statModifiers[1]->modifyValue, 4);
}

TEST_F(TalentTest, CopiesAreReusedOnceNoLayerHoldsThem) {
    talent->Activate(2);
    talent->Activate(2);  // nothing removed the first copies: both count
    // Each defence copy is 4 * 2 = 8 at level 2, so the stat is 10 + 8 + 8.
    EXPECT_FLOAT_EQ(defence->TalentValue, 26);
    EXPECT_EQ(talent->copyCount(), 4u);
    // A round needs two copies while four exist, so once both stats have let go of them no new one
    // is made.
    for (int screen = 0; screen < 5; ++screen) {
        damage->RemoveAllModifiers();
        defence->RemoveAllModifiers();
        talent->Activate(1 + screen);
    }
    EXPECT_EQ(talent->copyCount(), 4u);
    // The last round runs at level 5, where the scale is 1 * 4 + 1 = 5. A reused copy must start
    // again from the talent's value of 4; scaling its old value further would end much higher.
    EXPECT_FLOAT_EQ(defence->TalentValue, 10 + 4 * 5);
}

TEST_F(TalentTest, AMissingFactorCountsAsZeroAndIsLoggedOnce) {
    talent->statLevelUpFactors = {0.5f};
    Engine::LogCapture log;
    talent->Activate(3);
    // Only defence is cleared, as only its value is checked; the damage copies pile up without
    // affecting the result.
    defence->RemoveAllModifiers();
    talent->Activate(3);
    // A factor of zero gives a scale of 0 * 2 + 1 = 1, so the modifier still applies with its
    // plain value of 4.
    EXPECT_FLOAT_EQ(defence->TalentValue, 14);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("talent has no level-up factor for statModifiers[1]"));
}

TEST_F(TalentTest, ContentWithTooFewFactorsIsRefused) {
    // Only the factors are given. The two modifiers from SetUp stay on the talent, and the count
    // is compared with those.
    const nlohmann::json authored = {{"statLevelUpFactors", {0.5}}};
    std::vector<Engine::ContentError> errors;
    Engine::ReadContext context(Engine::Registry::Instance(), "talent.json", errors);
    Engine::LogCapture log;
    const Engine::TypeInfo& type = *Engine::Registry::Instance().Find<Talent>();
    Engine::Registry::Instance().ReadFields(type, authored, talent, context);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].reason, "statLevelUpFactors holds 1 factors for 2 statModifiers");
}

TEST_F(TalentTest, PassivesAndLevelUpBonusesGoToTheCombatLayer) {
    StatModifier* bonus = Modifier(damage, Op::Add, 5);
    StatModifier* passive = Modifier(defence, Op::MultAdaptive, 1.5f);
    bonus->format = Format("+{0} damage");
    passive->format = Format("+{0:0.#} defence");
    const struct {
        std::vector<StatModifier*> bonuses, passives;
        const char* text;
    } cases[] = {
        {{bonus, bonus}, {passive}, "+5 damage+5 damage on level up in combat+0.5 defence"},
        {{}, {passive}, "+0.5 defence"},
        {{bonus}, {}, "+5 damage on level up in combat"},
        {{}, {}, ""},
    };
    for (const auto& c : cases) {
        talent->levelUpBonuses = c.bonuses;
        talent->passives = c.passives;
        EXPECT_EQ(talent->GetPassiveDescription(), c.text);
    }

    talent->levelUpBonuses = {bonus};
    talent->passives = {passive};
    talent->ActivatePassive();
    talent->OnCombatLevelUp();
    talent->OnCombatLevelUp();  // each level-up adds the bonuses once more
    EXPECT_FLOAT_EQ(damage->CombatValue, 110);
    EXPECT_FLOAT_EQ(defence->CombatValue, 15);
    // The layer holds the talent's own modifier twice, not copies: these values do not scale with
    // the class level.
    EXPECT_EQ(damage->CombatModifiers(), (std::vector<StatModifier*>{bonus, bonus}));
}

}  // namespace
}  // namespace Torvask::Testing
