/*
 * Runs artifacts through unlocking, collecting cards, upgrading and saving, and checks what their
 * current level adds to the stats. The fixture gives the tests one artifact, two stats and a log
 * that notes its events in the order they are raised; taking the log also empties it, so each
 * check sees only what happened since the last one. State is mostly set directly and silently,
 * then read back through the prices, the stat layer or the events. Clearing the game data makes
 * the next read come from the save file, which separates what was saved from what was only in
 * memory. The last test puts several artifacts into a list to check the joint activation, the
 * weighted pool and the notification.
 */
#include "combat/progression/Artifact.h"

#include <gtest/gtest.h>

#include "combat/progression/Artifacts.h"
#include "tests/combat/progression/ProgressionTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

// An artifact of three levels: card costs 0, 5 and 10; each level adds more health and, from level 2, damage.
class ArtifactTest : public ProgressionTest {
protected:
    // The stats have to exist before the artifact, whose effects point at them, and the artifact
    // before its events can be followed. The first two events are the artifact's own; the other
    // three are channels whose value is logged after the name, as in "reach 2".
    void SetUp() override {
        ProgressionTest::SetUp();
        maxHp = NewStat(100);
        damage = NewStat(10);
        ring = NewArtifact("ring");
        order.Follow(ring->OnUnlockEvent, "unlocked");
        order.Follow(ring->OnChangedEvent, "changed");
        order.Follow(*ring->unlockEvent, "unlock");
        order.Follow(*ring->upgradeEvent, "upgrade");
        order.Follow(*ring->reachLevelXEvent, "reach");
    }

    // The asset name is made unique so that a test can hold several artifacts, while the id stays
    // as given. Gold prices are 100 * 1.5^(level - 1). An effect's place in the list is its level
    // less one, and its number is the card price of reaching that level.
    Artifact* NewArtifact(const std::string& id) {
        Artifact* artifact = Keep<Artifact>(Unique("artifact"));
        artifact->id = id;
        artifact->costBase = 100;
        artifact->costFactor = 1.5;
        artifact->effects = {
            {0, {Modifier(maxHp, Op::Add, 10, "+{0} HP")}},
            {5, {Modifier(maxHp, Op::Add, 20, "+{0} HP"), Modifier(damage, Op::MultAdaptive, 1.1f, "+{0:0.#} ATK")}},
            {10, {Modifier(maxHp, Op::Add, 30, "+{0} HP"), Modifier(damage, Op::MultAdaptive, 1.2f, "+{0:0.#} ATK")}},
        };
        artifact->upgradeEvent = Channel();
        artifact->unlockEvent = Channel();
        artifact->reachLevelXEvent = Channel();
        return artifact;
    }
    // Sets the state without raising events, so tests can call it without emptying the log
    // afterwards.
    static void Saved(Artifact& artifact, int level, int card) {
        artifact.SetUnlocked(true);
        artifact.SetLevel(level);
        artifact.SetCard(card);
    }

    Stat *maxHp = nullptr, *damage = nullptr;
    Artifact* ring = nullptr;
};

// The card price is read from the next level's effect, or from the last one at the top.
// GetNeedCard is 0 once the next level can be paid. Until then it counts the cards of all the
// levels still to come less those held: at level 1 with 2 cards, 5 + 10 - 2 = 13. At the top level
// it is 0, although EnoughCard is false there.
TEST_F(ArtifactTest, TheNextUpgradeCostsTheCardsOfTheEffectItBrings) {
    EXPECT_EQ(ring->MaxLevel(), 3);
    const struct {
        int level, card;
        int cardCost, needCard;
        bool enough;
        double cost;
    } cases[] = {
        {1, 0, 5, 15, false, 100},  {1, 2, 5, 13, false, 100}, {1, 5, 5, 0, true, 100},   {1, 9, 5, 0, true, 100},
        {2, 0, 10, 10, false, 150}, {2, 10, 10, 0, true, 150}, {3, 0, 10, 0, false, 225},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.card << " cards");
        Saved(*ring, c.level, c.card);
        EXPECT_EQ(ring->CardCost(), c.cardCost);
        EXPECT_EQ(ring->GetNeedCard(), c.needCard);
        EXPECT_EQ(ring->EnoughCard(), c.enough);
        EXPECT_EQ(ring->Cost().Value(), c.cost);
        EXPECT_EQ(ring->CanUpgrade(1e9), c.enough && c.level < 3);
    }
    // With the cards in place the gold limit is inclusive: 99 is too little for a price of 100 and
    // 100 is enough. A locked artifact can't be upgraded however much gold there is.
    Saved(*ring, 1, 5);
    EXPECT_FALSE(ring->CanUpgrade(99));
    EXPECT_TRUE(ring->CanUpgrade(100));
    ring->SetUnlocked(false);
    EXPECT_FALSE(ring->CanUpgrade(1e9));
}

// 5 * 1.5 = 7.5 becomes 8 and 3.5 becomes 4, but 2.5 becomes 2, where ordinary rounding would give
// 3. 100 * 1.15^2 = 132.25 isn't a half and goes to the nearest, 132.
TEST_F(ArtifactTest, ThePriceRoundsHalvesToEven) {
    const struct {
        double costBase, costFactor;
        int level;
        double cost;
    } cases[] = {{5, 1.5, 2, 8}, {2.5, 1, 1, 2}, {3.5, 1, 1, 4}, {100, 1.5, 3, 225}, {100, 1.15, 3, 132}};
    for (const auto& c : cases) {
        ring->costBase = c.costBase;
        ring->costFactor = c.costFactor;
        ring->SetLevel(c.level);
        EXPECT_EQ(ring->Cost().Value(), c.cost) << c.costBase << " x " << c.costFactor << " at " << c.level;
    }
}

TEST_F(ArtifactTest, UnlockAndUpgradeSaveAndTellInOrder) {
    ring->Upgrade();  // locked
    EXPECT_EQ(ring->Level(), 1);
    ring->Unlock();
    EXPECT_EQ(order.Take(), (std::vector<std::string>{"unlocked", "changed", "unlock 1"}));
    ring->Unlock();
    EXPECT_TRUE(order.Take().empty());

    // The ring holds no cards here: Upgrade checks only the lock and the top level, so callers
    // have to ask CanUpgrade first and take the payment themselves.
    ring->Upgrade();
    ring->Upgrade();
    EXPECT_EQ(order.Take(),
              (std::vector<std::string>{"changed", "upgrade 1", "reach 2", "changed", "upgrade 1", "reach 3"}));
    ring->Upgrade();  // maxed
    EXPECT_TRUE(order.Take().empty());
    GameData::Clear();
    EXPECT_TRUE(ring->Unlocked());
    EXPECT_EQ(ring->Level(), 3);
}

TEST_F(ArtifactTest, CardsComeOneAtATimeUpToTheNextPriceAndAreNotSaved) {
    Saved(*ring, 1, 3);
    // Saved here with 3 cards, so that the reopening below shows whether the cards added later
    // reached the file.
    GameData::Save();
    ring->GetACard();
    ring->GetACard();
    // The third card is over the price of 5: it is dropped and raises no event, hence two events
    // for three calls.
    ring->GetACard();
    EXPECT_EQ(ring->Card(), 5);
    EXPECT_EQ(order.Take(), (std::vector<std::string>{"changed", "changed"}));
    GameData::Clear();
    EXPECT_EQ(ring->Card(), 3);
    Saved(*ring, 3, 0);
    ring->GetACard();
    EXPECT_EQ(ring->Card(), 0);
}

TEST_F(ArtifactTest, OnlyTheCurrentLevelsEffectIsInTheLayer) {
    ring->Activate();
    EXPECT_TRUE(maxHp->ArtifactModifiers().empty());
    EXPECT_TRUE(damage->ArtifactModifiers().empty());

    // An effect replaces the one before it and doesn't add to it: level 2 gives 100 + 20 = 120,
    // not 130, and damage 10 * 1.1 = 11. The rows share one ring without a reset, so going from
    // level 3 back to 1 also shows that the damage modifier is taken out again.
    const struct {
        int saved;
        int level;
        float maxHp, damage;
        const char* description;
    } cases[] = {
        {1, 1, 110, 10, "+10 HP"},
        {2, 2, 120, 11, "+20 HP, +0.1 ATK"},
        {3, 3, 130, 12, "+30 HP, +0.2 ATK"},
        // An edited save: the level stays on the list of effects.
        {0, 1, 110, 10, "+10 HP"},
        {-4, 1, 110, 10, "+10 HP"},
        {7, 3, 130, 12, "+30 HP, +0.2 ATK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Saved(*ring, c.saved, 0);
        EXPECT_EQ(ring->Level(), c.level);
        EXPECT_EQ(ring->GetCurrentEffectDescription(), c.description);
        // Running it again, or after another level's effect, leaves one effect in the layer.
        ring->Activate();
        ring->Activate();
        EXPECT_FLOAT_EQ(maxHp->ArtifactValue, c.maxHp);
        EXPECT_FLOAT_EQ(damage->ArtifactValue, c.damage);
        EXPECT_EQ(maxHp->ArtifactModifiers().size(), 1u);
    }
    // The index counts from 0, and one past the end gives the last effect.
    EXPECT_EQ(ring->GetEffectDescription(0), "+10 HP");
    EXPECT_EQ(ring->GetEffectDescription(9), "+30 HP, +0.2 ATK");
    // Activating a locked artifact still clears what it had put into the layer earlier.
    ring->SetUnlocked(false);
    ring->Activate();
    EXPECT_TRUE(maxHp->ArtifactModifiers().empty());
    EXPECT_TRUE(damage->ArtifactModifiers().empty());
}

TEST_F(ArtifactTest, AnArtifactWithoutEffectsIsRefusedAndGivesNothing) {
    std::vector<Engine::ContentError> errors;
    Engine::ReadContext context(Engine::Registry::Instance(), "artifact.json", errors);
    // The fields are read into the existing ring, so its three effects are replaced by none while
    // the error is reported. The rest of the test relies on that empty list.
    Engine::Registry::Instance().ReadFields(*Engine::Registry::Instance().Find<Artifact>(),
                                            {{"effects", nlohmann::json::array()}}, ring, context);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].reason, "an artifact needs at least one effect");

    Saved(*ring, 2, 4);
    ring->Activate();
    EXPECT_EQ(ring->Level(), 1);
    EXPECT_EQ(ring->CardCost(), 0);
    EXPECT_EQ(ring->GetNeedCard(), 0);
    EXPECT_EQ(ring->GetCurrentEffectDescription(), "");
    EXPECT_FALSE(ring->CanUpgrade(1e9));
    EXPECT_TRUE(maxHp->ArtifactModifiers().empty());
}

TEST_F(ArtifactTest, TheListActivatesEveryArtifactAndWeighsThemByMissingCards) {
    Artifact* amulet = NewArtifact("amulet");
    Artifact* locked = NewArtifact("locked");
    auto* list = Keep<Artifacts>("testArtifacts");
    list->gold = Gold(149);
    list->artifacts = {ring, amulet, locked};
    // The third artifact stays locked at level 1 without cards, so it needs 5 + 10 = 15. The ring
    // needs 10 and the amulet none.
    Saved(*ring, 2, 0);
    Saved(*amulet, 1, 5);

    list->Activate();
    EXPECT_FLOAT_EQ(maxHp->ArtifactValue, 100 + 20 + 10);
    EXPECT_FLOAT_EQ(damage->ArtifactValue, 11);

    // Each artifact appears once per missing card, so an even draw from the pool favours those
    // that need the most. The locked one is included, and the order follows the list.
    const std::vector<Artifact*> pool = list->GetAvailableArtifacts();
    EXPECT_EQ(std::count(pool.begin(), pool.end(), ring), 10);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), amulet), 0);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), locked), 15);
    ASSERT_EQ(pool.size(), 25u);
    EXPECT_EQ(pool.front(), ring);
    EXPECT_EQ(pool.back(), locked);

    EXPECT_TRUE(list->ShouldShowNoti());  // the amulet: its cards are there and it costs 100
    // With 4 of its 5 cards the amulet no longer qualifies, and the ring still has none, so no
    // artifact can be upgraded.
    amulet->SetCard(4);
    EXPECT_FALSE(list->ShouldShowNoti());
    ring->SetCard(10);
    EXPECT_FALSE(list->ShouldShowNoti());  // the ring costs 150
    list->gold->SetValue(150);
    EXPECT_TRUE(list->ShouldShowNoti());
}

}  // namespace
}  // namespace Torvask::Testing
