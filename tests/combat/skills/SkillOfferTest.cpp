/*
 * Runs the skill manager's offer logic against skills built in code: which skills qualify, how the
 * cards are drawn and what happens when no type is selected. The fixture empties the loaded
 * manager's skill list but keeps working through the manager's own type collection, fixed list and
 * stage id, so a change through the fixture's pointers is what the next draw sees. A test
 * therefore adds skills and selects types first, and draws afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/skills/SkillCollections.h"
#include "combat/skills/SkillManager.h"
#include "engine/math/Random.h"
#include "framework/variables/Variables.h"
#include "tests/combat/skills/SkillTestSupport.h"

namespace Torvask::Testing {
namespace {

class SkillOfferTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        manager = Asset<SkillManager>("skillManager");
        manager->skills.clear();  // each test offers its own skills
        types = manager->selectedSkillType;
        fixed = manager->selectedSkill;
        stageId = manager->currentLevel;
        // A fixed seed makes the frequency tests repeatable, so their tolerances pass or fail the
        // same way on every run.
        Engine::Random::InitState(18);
    }
    Skill* Add(const std::string& name, SkillType type, int stageCondition = 1) {
        // The maximum level is 2, so a test makes a skill maxed by setting CurrentLevel to 2, and
        // a skill taken once can still be offered.
        Skill* skill = NewSkill(name, type, 2);
        skill->stageCondition = stageCondition;
        manager->skills.push_back(skill);
        return skill;
    }
    void Select(std::initializer_list<SkillType> selected) {
        // Emptied first, so a second call in the same test replaces the selection instead of
        // widening it.
        types->Clear();
        for (SkillType type : selected)
            types->Add(type);
    }
    static std::vector<std::string> Names(const std::vector<Skill*>& skills) {
        std::vector<std::string> names;
        for (const Skill* skill : skills)
            names.push_back(skill->name());
        return names;
    }

    SkillManager* manager = nullptr;
    SkillTypeCollection* types = nullptr;
    SkillCollection* fixed = nullptr;
    Kelvane::Variables::StringVariable* stageId = nullptr;
};

TEST_F(SkillOfferTest, TheStageNumberComesFromTheSecondPartOfTheId) {
    // The id is split at underscores and the second part is read as a number: "forest_12_hard"
    // gives 12, and "_4" gives 4 because its empty first part still counts. With no second part,
    // or one that is not a number, the stage is 1.
    const struct {
        const char* id;
        int stage;
    } cases[] = {{"stage_3", 3}, {"stage", 1}, {"stage_x", 1}, {"", 1}, {"forest_12_hard", 12}, {"_4", 4}};
    for (const auto& c : cases) {
        stageId->SetValue(c.id);
        EXPECT_EQ(manager->GetCurrentStage(), c.stage) << c.id;
    }
    manager->currentLevel = nullptr;
    EXPECT_EQ(manager->GetCurrentStage(), 1);
}

TEST_F(SkillOfferTest, WhoIsACandidate) {
    // At stage 3, Late waits for stage 4, Conditional waits for Base, Maxed stands at 2 of 2 and
    // Weapon has an unselected type. Two candidates remain for three cards, so the offer is simply
    // shorter.
    Add("Plain", SkillType::Stat);
    Add("Late", SkillType::Stat, 4);
    Skill* conditional = Add("Conditional", SkillType::Stat);
    Skill* base = Add("Base", SkillType::Resource);
    conditional->conditionalActivateSkill = base;
    Skill* maxed = Add("Maxed", SkillType::Stat);
    maxed->CurrentLevel = 2;
    Add("Weapon", SkillType::Weapon);
    Select({SkillType::Stat, SkillType::Resource});

    stageId->SetValue("stage_3");
    EXPECT_EQ(Names(manager->GetRandomSkill(3)), (std::vector<std::string>{"Plain", "Base"}));  // all, in order
    stageId->SetValue("stage_4");
    // Frees Conditional. Base stays a candidate itself, since being active at level 0 of 2 does
    // not rule it out.
    base->Activated = true;
    EXPECT_EQ(Names(manager->GetRandomSkill(4)), (std::vector<std::string>{"Plain", "Late", "Conditional", "Base"}));
}

TEST_F(SkillOfferTest, OnePickPerTypeFirstThenAFillUp) {
    for (int i = 0; i < 3; ++i)
        Add("Stat" + std::to_string(i), SkillType::Stat);
    for (int i = 0; i < 2; ++i)
        Add("Resource" + std::to_string(i), SkillType::Resource);
    // Selected in the opposite order to the one in which the skills were added, which shows that
    // the selection order does not decide the order of the offer.
    Select({SkillType::Resource, SkillType::Stat});
    for (int draw = 0; draw < 50; ++draw) {
        const std::vector<Skill*> offer = manager->GetRandomSkill(3);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(offer[0]->type, SkillType::Stat);  // types in order of their first candidate
        EXPECT_EQ(offer[1]->type, SkillType::Resource);
        // The third card comes from the three skills left after one pick per type; a set of three
        // proves that no picked skill was drawn again.
        EXPECT_EQ(std::set<Skill*>(offer.begin(), offer.end()).size(), 3u);
    }
}

TEST_F(SkillOfferTest, MoreTypesThanCardsDrawTheTypes) {
    const SkillType all[] = {SkillType::Stat, SkillType::Resource, SkillType::SideWeapon, SkillType::Weapon};
    for (SkillType type : all) {
        Add("A" + std::to_string(static_cast<int>(type)), type);
        Add("B" + std::to_string(static_cast<int>(type)), type);
    }
    Select({SkillType::Stat, SkillType::Resource, SkillType::SideWeapon, SkillType::Weapon});
    std::map<SkillType, int> typeSeen;
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<Skill*> offer = manager->GetRandomSkill(3);
        std::set<SkillType> offered;
        for (const Skill* skill : offer)
            offered.insert(skill->type);
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(offered.size(), 3u);  // three types, one each, nothing filled up
        for (SkillType type : offered)
            ++typeSeen[type];
    }
    // Three of four types per draw means about 150 appearances in 200 draws, so 100 leaves a wide
    // margin for chance.
    for (SkillType type : all)
        EXPECT_GT(typeSeen[type], 100) << static_cast<int>(type);  // each type left out about a quarter of the time
}

TEST_F(SkillOfferTest, AnOwnedLimitedSkillWeighsFiveInTheTypeDrawOnly) {
    Skill* owned = Add("Owned", SkillType::Stat);
    owned->Activated = true;
    Add("Other1", SkillType::Stat);
    Add("Other2", SkillType::Stat);
    Select({SkillType::Stat});
    constexpr int kDraws = 7000;
    int first = 0, second = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        const std::vector<Skill*> offer = manager->GetRandomSkill(2);
        first += offer[0] == owned;
        second += offer[1] == owned;
    }
    // The weights are 5, 1 and 1, so the owned skill leads in 5 of 7 draws.
    EXPECT_NEAR(first / double(kDraws), 5.0 / 7, 0.02);
    // The fill-up picks uniformly: owned second only after another first, then one in two.
    EXPECT_NEAR(second / double(kDraws), 1.0 / 7, 0.02);
}

TEST_F(SkillOfferTest, WithoutTypesTheFixedListIsOfferedAsItCan) {
    Skill* a = Add("CapsuleA", SkillType::Stat);
    Skill* maxed = Add("CapsuleMaxed", SkillType::Stat);
    maxed->CurrentLevel = 2;
    Skill* b = Add("CapsuleB", SkillType::Weapon);
    Skill* c = Add("CapsuleC", SkillType::Resource);
    Skill* d = Add("CapsuleD", SkillType::Resource);
    types->Clear();
    // Five skills are registered, yet nothing is offered: with no type selected only the fixed
    // list counts.
    EXPECT_TRUE(manager->GetRandomSkill(3).empty());
    for (Skill* skill : {a, maxed, b, c, d})
        fixed->Add(skill);
    // The list is walked in order and the maxed skill is passed over without using up a card;
    // types play no part, so the weapon is offered too.
    EXPECT_EQ(manager->GetRandomSkill(3), (std::vector<Skill*>{a, b, c}));
    EXPECT_EQ(manager->GetRandomSkill(10), (std::vector<Skill*>{a, b, c, d}));
    Select({SkillType::SideWeapon});  // a type with no candidate: an empty offer, the list is not used
    EXPECT_TRUE(manager->GetRandomSkill(3).empty());
}

TEST_F(SkillOfferTest, InitializeResetsEverySkillAndTheBadgeFollowsNewSkills) {
    TestFighter* hero = Fighter("Hero", {0, 0, 0});
    Skill* taken = Add("Taken", SkillType::Stat);
    taken->Activate(hero);
    Skill* locked = Add("NewOne", SkillType::Stat);
    locked->unlockedByDefault = false;
    EXPECT_FALSE(manager->ShouldShowNewSkillNoti());
    locked->Unlock();
    EXPECT_TRUE(manager->ShouldShowNewSkillNoti());
    manager->SetAllUnnew();
    EXPECT_FALSE(manager->ShouldShowNewSkillNoti());
    // Clearing the new flag does not lock the skill again, and Taken is at level 1 of 2, so both
    // can still be activated.
    EXPECT_EQ(manager->GetNextActivatedSkill(), (std::vector<Skill*>{taken, locked}));

    manager->Initialize();
    EXPECT_FALSE(taken->Activated);
    EXPECT_EQ(taken->CurrentLevel, 0);
    EXPECT_EQ(taken->Caster(), nullptr);
}

}  // namespace
}  // namespace Torvask::Testing
