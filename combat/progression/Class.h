#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class GameObject;
class Registry;
class Sprite;
}  // namespace Engine
namespace Kelvane::Events {
class ShortDoubleEvent;
}

namespace Torvask {

class Player;
class Talent;

// The rank badge shown with a hero class.
class ClassRank : public Kelvane::Core::BaseSO {
public:
    std::string label;
    Engine::Sprite* icon = nullptr;

    static void Reflect(Engine::Registry& registry);
};

// A hero class: its look, how it is unlocked, its level (raised with gold up to maxLevel) and its talent, whose
// modifiers grow with the level. Saved under its id: "<id>_level" holds true once unlocked (which reads as level 1)
// or the level once upgraded (which reads as unlocked); "<id>_jigsaw" the nine pieces as "1" and "0".
class Class : public Kelvane::Core::BaseSO {
public:
    static constexpr int kPieceCount = 9;
    using Pieces = std::array<bool, kPieceCount>;

    std::string title;
    Engine::Sprite* icon = nullptr;
    ClassRank* rank = nullptr;
    bool unlockAlready = false;
    bool shopOnly = false;
    // The account level that grants the class, when above 0.
    int levelReward = -1;
    int maxLevel = 30;
    Kelvane::DataType::ShortDouble costBase;
    Kelvane::DataType::ShortDouble costFactor;
    Talent* talent = nullptr;
    // The screens' animated figure and its animations, and the hero template of a run.
    Engine::GameObject* uiPrefab = nullptr;
    std::string idleAnim;
    std::string danceAnim;
    Player* prefab = nullptr;
    // Counted by missions.
    Kelvane::Events::ShortDoubleEvent* collectHeroEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* upgradeHeroEvent = nullptr;

    // Raised when the level, the unlock or a piece changes.
    Engine::Action<> OnChangedEvent;

    // The saved key read as a flag (any level but 0 is unlocked); unlockAlready when nothing is saved. The setter
    // writes the flag without saving.
    bool Unlocked() const;
    void SetUnlocked(bool unlocked);
    // The saved key read as a number (true is 1); 1 when nothing is saved. The setter does not save.
    int Level() const;
    void SetLevel(int level);
    int MaxLevel() const { return maxLevel; }
    bool IsMaxed() const { return Level() >= maxLevel; }
    // The upgrade price rounded down to a whole hundred: floor(costBase * costFactor^(Level - 1) / 100) * 100.
    Kelvane::DataType::ShortDouble Cost() const;
    bool CanUpgrade(Kelvane::DataType::ShortDouble currency) const;
    // One level up, saved; nothing at maxLevel. Takes no gold and does not ask whether the class is unlocked: the
    // class tab checks CanUpgrade and pays first.
    void Upgrade();
    // Unlocked for good, saved; nothing when already unlocked.
    void Unlock();

    // Locked, not unlocked from the start, and collected from pieces / sold in the shop / given at an account
    // level. A class sold in the shop that also names an account level is in none of the three.
    bool JigsawAvailable() const;
    bool ShopAvailable() const;
    bool LevelRewardAvailable() const;

    // The saved pieces: character i of the saved text is "1" for an owned piece. Missing characters read as not
    // owned and extra ones are ignored; the setter writes all nine without saving.
    Pieces Jigsaw() const;
    void SetJigsaw(const Pieces& pieces);
    // The missing pieces in ascending order while the class is collected from pieces; otherwise none.
    std::vector<int> GetMissingPieces() const;
    // Sets one piece and saves; the ninth unlocks the class. Nothing unless the class is collected from pieces.
    void SetPiece(int index, bool value);
    // `count` times, one missing piece drawn uniformly is added; once the class is complete the rest has no effect.
    void GetRandomPieces(int count);

    // The talent at the class level into the talent layer.
    void ActivateTalent();
    // The talent's passives into the combat layer.
    void ActivatePassive();
    // The talent's level-up bonuses into the combat layer, once more.
    void OnCombatLevelUp();
    std::string GetPassiveDescription() const;

    static void Reflect(Engine::Registry& registry);

private:
    std::string LevelKey() const { return id + "_level"; }
    std::string JigsawKey() const { return id + "_jigsaw"; }
    bool Locked() const { return !Unlocked() && !unlockAlready; }
};

// One missing piece of a locked class.
struct ClassPiece {
    int Piece = 0;
    Torvask::Class* Class = nullptr;
};

}  // namespace Torvask
