/*
 * Answers questions across all hero classes and grants those tied to an account level. It keeps no
 * progress of its own: each answer is read from the classes when asked. Null entries are skipped.
 */
#include "combat/progression/ClassManager.h"

#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"

namespace Torvask {

bool ClassManager::ShouldShowNoti() const {
    if (!gold)
        return false;
    const Kelvane::DataType::ShortDouble held = gold->Value();
    for (const Class* heroClass : classes) {
        if (heroClass && heroClass->CanUpgrade(held))
            return true;
    }
    return false;
}

std::vector<Class*> ClassManager::GetLockedClass() const {
    std::vector<Class*> locked;
    for (Class* heroClass : classes) {
        if (heroClass && heroClass->JigsawAvailable())
            locked.push_back(heroClass);
    }
    return locked;
}

// Each missing piece is its own entry, so a uniform draw favours the classes with more pieces
// missing.
std::vector<ClassPiece> ClassManager::GetMissingPiece() const {
    std::vector<ClassPiece> pieces;
    for (Class* heroClass : classes) {
        if (!heroClass)
            continue;
        for (int piece : heroClass->GetMissingPieces())
            pieces.push_back({piece, heroClass});
    }
    return pieces;
}

// Comparing with <= also grants rewards of levels that were passed over: level 5 unlocks rewards 3
// and 5 but not 8. Repeated calls are harmless, as unlocked classes no longer qualify.
void ClassManager::UnlockLevelRewards(int level) {
    for (Class* heroClass : classes) {
        if (heroClass && heroClass->LevelRewardAvailable() && heroClass->levelReward <= level)
            heroClass->Unlock();
    }
}

void ClassManager::Reflect(Engine::Registry& registry) {
    registry.Class<ClassManager, Kelvane::Core::BaseSO>("Torvask::ClassManager")
        .Field("gold", &ClassManager::gold)
        .Field("classes", &ClassManager::classes)
        .Method("UnlockLevelRewards", &ClassManager::UnlockLevelRewards);
}

}  // namespace Torvask
