#pragma once

#include <string_view>
#include <vector>

#include "combat/drops/ILevels.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class StringVariable;
}

namespace Torvask {

class Level;

// The stages in play order and the id of the one to play next (a saved variable).
class Levels : public ILevels {
public:
    Kelvane::Variables::StringVariable* currentLevelId = nullptr;
    std::vector<Level*> levels;
    bool initialized = false;

    // Numbers and links the stages, once after each load.
    void Initialize() override;
    // The stage whose id is the current id; the first stage when none is (null only for an empty list).
    Level* CurrentLevel();
    // The current id := the stage's id.
    void SetCurrentLevel(const Level& level);
    // The first stage with the id, or null.
    Level* GetLevel(std::string_view id);
    // The stage at the index, or null outside the list.
    Level* GetLevel(int index);
    // The current stage's map is found (in memory).
    void MarkCurrentMapFound() override;

    void OnAfterLoad() override { initialized = false; }

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
