#pragma once

#include <vector>

#include "combat/progression/Class.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

// The hero classes in screen order, with the gold they are upgraded with.
class ClassManager : public Kelvane::Core::BaseSO {
public:
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    std::vector<Class*> classes;

    // Some class can be upgraded with the gold held.
    bool ShouldShowNoti() const;
    // The classes still to be collected from pieces, in order.
    std::vector<Class*> GetLockedClass() const;
    // One entry per missing piece: class by class, pieces in ascending order.
    std::vector<ClassPiece> GetMissingPiece() const;
    // Unlocks every locked class given at an account level from 1 to `level` (the account level reached).
    void UnlockLevelRewards(int level);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
