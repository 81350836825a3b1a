/*
 * Checks how a class is unlocked, levelled, priced and saved, and how its talent and the manager
 * build on that. One saved key carries both the unlock and the level, and a second holds the nine
 * jigsaw pieces as text, so many tests compare the stored form as well as what the class reads
 * from it. The fixture's class has its events logged in order, and taking the log empties it
 * before the next check. The ninth piece, an account level and a direct call all lead to the same
 * unlocked state. Classes made within a test need ids of their own, since the id is what keeps
 * their saved keys apart.
 */
#include "combat/progression/Class.h"

#include <gtest/gtest.h>

#include <map>

#include "combat/progression/ClassManager.h"
#include "combat/stats/Talent.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "tests/combat/progression/ProgressionTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;
using Kelvane::DataStorage::Value;

// The fixture's class has the id "knight", so its keys are knight_level and knight_jigsaw.
class ClassTest : public ProgressionTest {
protected:
    // The talent has to come before the class, because NewClass hands its pointer to each class it
    // makes. Only this class's events are followed; others made in a test leave no trace in the
    // log.
    void SetUp() override {
        ProgressionTest::SetUp();
        damage = NewStat(10);
        talent = Keep<Talent>("testTalent");
        talent->statModifiers = {Modifier(damage, Op::Add, 4)};
        talent->statLevelUpFactors = {0.5f};
        hero = NewClass("knight");
        order.Follow(hero->OnChangedEvent, "changed");
        order.Follow(*hero->collectHeroEvent, "collect");
        order.Follow(*hero->upgradeHeroEvent, "upgrade");
    }

    // The talent is shared between all classes, while the channels are new for each one. The top
    // level is left at its default.
    Class* NewClass(const std::string& id) {
        Class* made = Keep<Class>(Unique("class"));
        made->id = id;
        made->costBase = 1000;
        made->costFactor = 1.15;
        made->talent = talent;
        made->collectHeroEvent = Channel();
        made->upgradeHeroEvent = Channel();
        return made;
    }
    // The save file is written when the store after a reopening still holds the value.
    static std::string Saved(const std::string& key) {
        GameData::Clear();
        return Stored(key);
    }
    // Piece 0 is the leftmost character, the same order as in the saved text.
    static std::string Pieces(const Class& heroClass) {
        std::string text;
        for (bool owned : heroClass.Jigsaw())
            text += owned ? '1' : '0';
        return text;
    }

    Stat* damage = nullptr;
    Talent* talent = nullptr;
    Class* hero = nullptr;
};

// A level reward counts only above 0, so a reward of 0 still means jigsaw. A shop class with a
// level reward is open to neither way. An unlocked class is open to none, whatever its other
// settings.
TEST_F(ClassTest, EachLockedClassHasOneWayToUnlock) {
    const struct {
        const char* name;
        bool unlockAlready, shopOnly;
        int levelReward;
        bool saved;
        bool unlocked, jigsaw, shop, levelUp;
    } cases[] = {
        {"jigsaw", false, false, -1, false, false, true, false, false},
        {"jigsaw at level reward 0", false, false, 0, false, false, true, false, false},
        {"shop", false, true, -1, false, false, false, true, false},
        {"account level", false, false, 5, false, false, false, false, true},
        {"shop with an account level", false, true, 5, false, false, false, false, false},
        {"unlocked from the start", true, false, -1, false, true, false, false, false},
        {"unlocked from the start, sold in the shop", true, true, 5, false, true, false, false, false},
        {"jigsaw, unlocked", false, false, -1, true, true, false, false, false},
        {"account level, unlocked", false, false, 5, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each row keeps the unlock saved by one row from being read by another.
        Class* heroClass = NewClass(Unique("mode"));
        heroClass->unlockAlready = c.unlockAlready;
        heroClass->shopOnly = c.shopOnly;
        heroClass->levelReward = c.levelReward;
        if (c.saved)
            heroClass->Unlock();
        EXPECT_EQ(heroClass->Unlocked(), c.unlocked);
        EXPECT_EQ(heroClass->JigsawAvailable(), c.jigsaw);
        EXPECT_EQ(heroClass->ShopAvailable(), c.shop);
        EXPECT_EQ(heroClass->LevelRewardAvailable(), c.levelUp);
        // Outside jigsaw mode the list of missing pieces is empty, even though no piece was
        // collected.
        EXPECT_EQ(heroClass->GetMissingPieces().size(), c.jigsaw ? 9u : 0u);
    }
}

TEST_F(ClassTest, OneKeyHoldsTheUnlockAndTheLevel) {
    EXPECT_FALSE(hero->Unlocked());
    EXPECT_EQ(hero->Level(), 1);
    // Asking for the lock and the level must not create the key: an absent key and a stored false
    // read differently.
    EXPECT_EQ(Stored("knight_level"), "absent");

    hero->Unlock();
    EXPECT_EQ(Saved("knight_level"), "bool true");
    EXPECT_TRUE(hero->Unlocked());
    EXPECT_EQ(hero->Level(), 1);
    EXPECT_EQ(order.Take(), (std::vector<std::string>{"changed", "collect 1"}));
    hero->Unlock();
    EXPECT_TRUE(order.Take().empty());

    // The number replaces the flag under the same key. A flag of true already reads as level 1, so
    // the first upgrade stores 2.
    hero->Upgrade();
    EXPECT_EQ(Saved("knight_level"), "int 2");
    EXPECT_TRUE(hero->Unlocked());
    EXPECT_EQ(hero->Level(), 2);
    EXPECT_EQ(order.Take(), (std::vector<std::string>{"changed", "upgrade 1"}));
    hero->Unlock();  // the level stays
    EXPECT_EQ(hero->Level(), 2);

    // Whatever form a save holds, it reads through the store's conversion.
    const struct {
        const char* name;
        Value stored;
        bool unlockAlready;
        bool unlocked;
        int level;
    } forms[] = {
        {"nothing", Value(), false, false, 1},
        {"nothing, unlocked from the start", Value(), true, true, 1},
        {"true", Value(true), false, true, 1},
        {"false", Value(false), true, false, 0},
        {"level 7", Value(std::int32_t{7}), false, true, 7},
        {"level 0", Value(std::int32_t{0}), true, false, 0},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        Class* heroClass = NewClass(Unique("form"));
        // An empty value stands for no key at all, so nothing is written for it.
        if (!std::holds_alternative<std::monostate>(form.stored))
            GameData::Set(heroClass->id + "_level", form.stored);
        heroClass->unlockAlready = form.unlockAlready;
        EXPECT_EQ(heroClass->Unlocked(), form.unlocked);
        EXPECT_EQ(heroClass->Level(), form.level);
    }
}

TEST_F(ClassTest, UpgradeStopsAtTheTopLevelOnly) {
    hero->maxLevel = 3;
    // A locked class still levels when asked: the class tab checks CanUpgrade first.
    EXPECT_FALSE(hero->CanUpgrade(1e9));
    // The upgrade goes from the default level 1 to 2, and storing that number unlocks the class as
    // well, without a collect event.
    hero->Upgrade();
    EXPECT_EQ(hero->Level(), 2);
    EXPECT_TRUE(hero->Unlocked());
    hero->Upgrade();
    // Already at level 3 of 3, so this call changes nothing and raises no event.
    hero->Upgrade();
    EXPECT_EQ(hero->Level(), 3);
    EXPECT_TRUE(hero->IsMaxed());
    EXPECT_FALSE(hero->CanUpgrade(1e9));
    EXPECT_EQ(order.Take().size(), 4u);  // two upgrades, two events each
}

// The price is costBase * costFactor^(level - 1), cut down to a multiple of 100: 1000 * 1.15^2 =
// 1322.5 gives 1300, and 1000 * 1.15^9 = 3517.9 gives 3500. A base under 100 at level 1 therefore
// costs nothing.
TEST_F(ClassTest, ThePriceIsRoundedDownToAHundred) {
    const struct {
        double costBase, costFactor;
        int level;
        double cost;
    } cases[] = {
        {1000, 1.15, 1, 1000}, {1000, 1.15, 3, 1300}, {1000, 1.15, 10, 3500},
        {250, 2, 2, 500},      {199, 1, 1, 100},      {99, 1, 1, 0},
    };
    for (const auto& c : cases) {
        hero->costBase = c.costBase;
        hero->costFactor = c.costFactor;
        hero->SetLevel(c.level);
        EXPECT_EQ(hero->Cost().Value(), c.cost) << c.costBase << " x " << c.costFactor << " at " << c.level;
    }
    hero->costBase = 1000;
    hero->costFactor = 1.15;
    // Setting the level also stores it, which unlocks the class, so only the gold decides the two
    // checks below.
    hero->SetLevel(3);
    EXPECT_FALSE(hero->CanUpgrade(1299));
    EXPECT_TRUE(hero->CanUpgrade(1300));
}

TEST_F(ClassTest, TheNinthPieceUnlocksTheClass) {
    EXPECT_EQ(Pieces(*hero), "000000000");
    // Piece 4 is left out so that the gap sits in the middle of the text, where a shifted index
    // would show. Each piece raises one event and none of the eight unlocks the class.
    for (int piece : {0, 1, 2, 3, 5, 6, 7, 8})
        hero->SetPiece(piece, true);
    EXPECT_EQ(Saved("knight_jigsaw"), "string 111101111");
    EXPECT_EQ(hero->GetMissingPieces(), std::vector<int>{4});
    EXPECT_EQ(order.Take(), std::vector<std::string>(8, "changed"));

    hero->SetPiece(4, true);
    EXPECT_TRUE(hero->Unlocked());
    EXPECT_EQ(Saved("knight_level"), "bool true");
    // The last piece raises a single "changed", not one for the piece and another for the unlock.
    EXPECT_EQ(order.Take(), (std::vector<std::string>{"changed", "collect 1"}));
    // Pieces of an unlocked class change nothing.
    hero->SetPiece(4, false);
    EXPECT_EQ(Pieces(*hero), "111111111");
    EXPECT_TRUE(hero->GetMissingPieces().empty());
    EXPECT_TRUE(order.Take().empty());
}

TEST_F(ClassTest, SavedPieceTextsOfAnyLengthReadAsNinePieces) {
    // Only '1' counts as an owned piece, any other character as missing. Short texts are filled up
    // with missing pieces, and characters past the ninth are ignored. Setting a piece writes the
    // text back with nine characters even if the piece was already owned, as with "0110".
    const struct {
        const char* saved;
        const char* pieces;
        const char* afterSettingPiece2;
    } cases[] = {
        {"", "000000000", "001000000"},
        {"1", "100000000", "101000000"},
        {"0110", "011000000", "011000000"},
        {"111111110", "111111110", "111111110"},
        {"101010101111", "101010101", "101010101"},
        {"x1y", "010000000", "011000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        GameData::Set<std::string>("knight_jigsaw", c.saved);
        EXPECT_EQ(Pieces(*hero), c.pieces);
        hero->SetPiece(2, true);
        EXPECT_EQ(Stored("knight_jigsaw"), std::string("string ") + c.afterSettingPiece2);
        EXPECT_FALSE(hero->Unlocked());
    }
    Engine::LogCapture log;
    // An index outside 0 to 8 logs an error and leaves the pieces as the last row left them.
    hero->SetPiece(9, true);
    hero->SetPiece(-1, true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(Pieces(*hero), "011000000");
}

TEST_F(ClassTest, RandomPiecesStopOnceTheClassIsComplete) {
    // The fixed seed makes the draws, and so the counts below, the same on every run.
    Engine::Random::InitState(7);
    // Two draws leave 7 missing, so a piece that has just been given isn't drawn again.
    hero->GetRandomPieces(2);
    EXPECT_EQ(hero->GetMissingPieces().size(), 7u);
    // Only piece 7 is missing now. The log is emptied because the calls so far have raised events
    // of their own.
    hero->SetJigsaw({true, true, true, true, true, true, true, false, true});
    order.Take();
    // Three pieces are asked for but one is missing: it unlocks the class and the other two draws
    // do nothing, so the events come once.
    hero->GetRandomPieces(3);
    EXPECT_TRUE(hero->Unlocked());
    EXPECT_EQ(order.Take(), (std::vector<std::string>{"changed", "collect 1"}));

    // Every missing piece is drawn alike.
    Class* rogue = NewClass("rogue");
    std::map<int, int> drawn;
    for (int i = 0; i < 450; ++i) {
        // Each round starts again with no pieces, so all nine are equally open. 450 rounds over 9
        // pieces give 50 each on average, and the margin of 25 leaves room for chance.
        rogue->SetJigsaw({});
        rogue->GetRandomPieces(1);
        ASSERT_EQ(rogue->GetMissingPieces().size(), 8u);
        for (int piece = 0; piece < 9; ++piece)
            drawn[piece] += rogue->Jigsaw()[static_cast<size_t>(piece)] ? 1 : 0;
    }
    for (int piece = 0; piece < 9; ++piece)
        EXPECT_NEAR(drawn[piece], 50, 25) << piece;

    // Outside jigsaw mode nothing is drawn.
    Class* shop = NewClass("shop");
    shop->shopOnly = true;
    shop->GetRandomPieces(9);
    EXPECT_EQ(Pieces(*shop), "000000000");
    EXPECT_EQ(Stored("shop_jigsaw"), "absent");
}

TEST_F(ClassTest, TheTalentFollowsTheClassLevel) {
    talent->passives = {Modifier(damage, Op::Add, 1, "+{0} damage")};
    talent->levelUpBonuses = {Modifier(damage, Op::Add, 2, "+{0} damage")};
    // Each level above the first adds the factor 0.5, so at level 3 the modifier is 4 * (1 + 2 *
    // 0.5) = 8 and the stat 18. In combat the passive then adds 1 once and each level-up adds 2,
    // which makes 23.
    hero->SetLevel(3);
    hero->ActivateTalent();
    EXPECT_FLOAT_EQ(damage->TalentValue, 10 + 4 * 2);
    hero->ActivatePassive();
    hero->OnCombatLevelUp();
    hero->OnCombatLevelUp();
    EXPECT_FLOAT_EQ(damage->CombatValue, 18 + 1 + 2 + 2);
    EXPECT_EQ(hero->GetPassiveDescription(), "+2 damage on level up in combat+1 damage");

    // A class may have no talent: the calls then do nothing and the description is empty.
    Class* bare = NewClass("bare");
    bare->talent = nullptr;
    bare->ActivateTalent();
    bare->ActivatePassive();
    bare->OnCombatLevelUp();
    EXPECT_EQ(bare->GetPassiveDescription(), "");
}

TEST_F(ClassTest, TheManagerListsLockedClassesAndTheirPieces) {
    Class* starter = NewClass("starter");
    starter->unlockAlready = true;
    Class* shop = NewClass("shop");
    shop->shopOnly = true;
    Class* rogue = NewClass("rogue");
    rogue->SetJigsaw({true, true, false, true, true, true, true, true, false});
    auto* manager = Keep<ClassManager>("testClassManager");
    manager->gold = Gold(999);
    manager->classes = {starter, hero, shop, rogue};

    // Only classes that are collected from pieces are listed: the starter is already unlocked, and
    // the shop class is locked but has no jigsaw.
    EXPECT_EQ(manager->GetLockedClass(), (std::vector<Class*>{hero, rogue}));
    std::vector<std::pair<int, Class*>> pieces;
    for (const ClassPiece& piece : manager->GetMissingPiece())
        pieces.emplace_back(piece.Piece, piece.Class);
    // The knight misses all 9 pieces and the rogue 2, pieces 2 and 8. They come class by class in
    // the manager's order, each with rising piece numbers.
    ASSERT_EQ(pieces.size(), 11u);
    EXPECT_EQ(pieces[0], std::make_pair(0, hero));
    EXPECT_EQ(pieces[8], std::make_pair(8, hero));
    EXPECT_EQ(pieces[9], std::make_pair(2, rogue));
    EXPECT_EQ(pieces[10], std::make_pair(8, rogue));

    // Only the starter is unlocked, so it alone can set off the notification. At its top level it
    // stops doing so, however much gold there is.
    EXPECT_FALSE(manager->ShouldShowNoti());  // the starter costs 1000
    manager->gold->SetValue(1000);
    EXPECT_TRUE(manager->ShouldShowNoti());
    starter->SetLevel(starter->maxLevel);
    EXPECT_FALSE(manager->ShouldShowNoti());
}

TEST_F(ClassTest, AnAccountLevelUnlocksTheClassesGivenAtOrBelowIt) {
    Class* five = NewClass("five");
    five->levelReward = 5;
    Class* ten = NewClass("ten");
    ten->levelReward = 10;
    Class* shop = NewClass("shop_five");
    shop->shopOnly = true;
    shop->levelReward = 5;
    hero->levelReward = -1;  // collected from pieces
    auto* manager = Keep<ClassManager>("testClassManager");
    // The empty entry has to be skipped, and the hero's reward of -1 must not count as a level at
    // or below the account's.
    manager->classes = {hero, five, ten, shop, nullptr};

    manager->UnlockLevelRewards(4);
    EXPECT_FALSE(five->Unlocked());
    // The account may jump past a reward level: 7 still gives the class set at 5, and the one at
    // 10 has to wait. The shop class stays locked although its reward level is reached.
    manager->UnlockLevelRewards(7);
    EXPECT_TRUE(five->Unlocked());
    EXPECT_EQ(Saved("five_level"), "bool true");
    EXPECT_FALSE(ten->Unlocked());
    EXPECT_FALSE(shop->Unlocked());
    EXPECT_FALSE(hero->Unlocked());
    manager->UnlockLevelRewards(10);
    EXPECT_TRUE(ten->Unlocked());
    EXPECT_FALSE(shop->Unlocked());
}

}  // namespace
}  // namespace Torvask::Testing
