/*
 * Stores a hero class's progress in GameData and passes its level on to its talent. The unlock
 * flag and the level share one key, so writing either replaces the other. Pieces have their own
 * key, and completing them leads from SetPiece into Unlock. Upgrade, Unlock and SetPiece save
 * before they raise events, whereas the plain setters leave saving to the caller.
 */
#include "combat/progression/Class.h"

#include "combat/characters/Player.h"
#include "combat/stats/Talent.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::DataType::ShortDouble;

bool Class::Unlocked() const {
    return GameData::Get<bool>(LevelKey(), unlockAlready);
}

// Writing true over a stored level would bring the class back to level 1, so this must not be
// called on a class that has been upgraded; Unlock returns early for that reason.
void Class::SetUnlocked(bool unlocked) {
    GameData::Set<bool>(LevelKey(), unlocked);
}

int Class::Level() const {
    return GameData::Get<int>(LevelKey(), 1);
}

void Class::SetLevel(int level) {
    GameData::Set<int>(LevelKey(), level);
}

// With costBase 1000 and costFactor 1.5, level 3 gives 2250, then 22.5, floored to 22, so the
// price is 2200.
ShortDouble Class::Cost() const {
    const ShortDouble price = costBase * costFactor.Pow(Level() - 1);
    return (price / 100).Floor() * 100;
}

bool Class::CanUpgrade(ShortDouble currency) const {
    return Unlocked() && Level() < maxLevel && currency >= Cost();
}

void Class::Upgrade() {
    if (Level() >= maxLevel)
        return;
    SetLevel(Level() + 1);
    GameData::Save();
    OnChangedEvent.Invoke();
    if (upgradeHeroEvent)
        upgradeHeroEvent->Raise(ShortDouble(1));
}

void Class::Unlock() {
    if (Unlocked())
        return;
    SetUnlocked(true);
    GameData::Save();
    OnChangedEvent.Invoke();
    if (collectHeroEvent)
        collectHeroEvent->Raise(ShortDouble(1));
}

// The three availability checks exclude one another through shopOnly and levelReward, so a locked
// class has at most one way to be obtained.
bool Class::JigsawAvailable() const {
    return Locked() && !shopOnly && levelReward <= 0;
}

bool Class::ShopAvailable() const {
    return Locked() && shopOnly && levelReward <= 0;
}

bool Class::LevelRewardAvailable() const {
    return Locked() && !shopOnly && levelReward > 0;
}

Class::Pieces Class::Jigsaw() const {
    const std::string saved = GameData::Get<std::string>(JigsawKey(), "000000000");
    Pieces pieces{};
    // Both bounds are needed because the saved text may have another length: "101" gives pieces 0
    // and 2 and leaves the others false.
    for (size_t i = 0; i < pieces.size() && i < saved.size(); ++i)
        pieces[i] = saved[i] == '1';
    return pieces;
}

void Class::SetJigsaw(const Pieces& pieces) {
    std::string text(pieces.size(), '0');
    for (size_t i = 0; i < pieces.size(); ++i)
        text[i] = pieces[i] ? '1' : '0';
    GameData::Set<std::string>(JigsawKey(), text);
}

std::vector<int> Class::GetMissingPieces() const {
    std::vector<int> missing;
    if (!JigsawAvailable())
        return missing;
    const Pieces pieces = Jigsaw();
    for (int i = 0; i < kPieceCount; ++i) {
        if (!pieces[static_cast<size_t>(i)])
            missing.push_back(i);
    }
    return missing;
}

void Class::SetPiece(int index, bool value) {
    if (!JigsawAvailable())
        return;
    if (index < 0 || index >= kPieceCount) {
        Kelvane::DebugUtils::Quodrik::LogErrorFormat("{0} has no piece {1}", name(), index);
        return;
    }
    // The whole set is read, changed and written back, since the nine pieces are stored as one
    // text.
    Pieces pieces = Jigsaw();
    pieces[static_cast<size_t>(index)] = value;
    SetJigsaw(pieces);
    GameData::Save();
    bool complete = true;
    for (bool owned : pieces)
        complete = complete && owned;
    // Unlock raises OnChangedEvent itself, so the other branch raises it only for an incomplete
    // set and listeners hear of each piece once.
    if (complete) {
        Unlock();
    } else {
        OnChangedEvent.Invoke();
    }
}

void Class::GetRandomPieces(int count) {
    if (!JigsawAvailable())
        return;
    for (int i = 0; i < count; ++i) {
        // The list is read again each round because SetPiece has just changed it; a piece is
        // therefore not drawn twice. Once the class unlocks, the list comes back empty and the
        // loop ends.
        const std::vector<int> missing = GetMissingPieces();
        if (missing.empty())
            return;
        SetPiece(missing[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(missing.size())))], true);
    }
}

// The level is read at the time of the call, so a later upgrade reaches the talent only when this
// runs again.
void Class::ActivateTalent() {
    if (talent)
        talent->Activate(Level());
}

void Class::ActivatePassive() {
    if (talent)
        talent->ActivatePassive();
}

void Class::OnCombatLevelUp() {
    if (talent)
        talent->OnCombatLevelUp();
}

std::string Class::GetPassiveDescription() const {
    return talent ? talent->GetPassiveDescription() : std::string();
}

void ClassRank::Reflect(Engine::Registry& registry) {
    registry.Class<ClassRank, Kelvane::Core::BaseSO>("Torvask::ClassRank")
        .Field("label", &ClassRank::label)
        .Field("icon", &ClassRank::icon);
}

void Class::Reflect(Engine::Registry& registry) {
    registry.Class<Class, Kelvane::Core::BaseSO>("Torvask::Class")
        .Field("title", &Class::title)
        .Field("icon", &Class::icon)
        .Field("rank", &Class::rank)
        .Field("unlockAlready", &Class::unlockAlready)
        .Field("shopOnly", &Class::shopOnly)
        .Field("levelReward", &Class::levelReward)
        .Field("maxLevel", &Class::maxLevel)
        .Field("costBase", &Class::costBase)
        .Field("costFactor", &Class::costFactor)
        .Field("talent", &Class::talent)
        .Field("uiPrefab", &Class::uiPrefab)
        .Field("idleAnim", &Class::idleAnim)
        .Field("danceAnim", &Class::danceAnim)
        .Field("prefab", &Class::prefab)
        .Field("collectHeroEvent", &Class::collectHeroEvent)
        .Field("upgradeHeroEvent", &Class::upgradeHeroEvent);
}

}  // namespace Torvask
