/*
 * Holds the stages in order and finds the current one from the id in a string variable. Lookups
 * run Initialize first, which numbers and links the stages once per load; Level::Unlocked depends
 * on those links. SetCurrentLevel only writes the id, and the next CurrentLevel call resolves it.
 */
#include "stages/levels/Levels.h"

#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"
#include "stages/levels/Level.h"

namespace Torvask {

void Levels::Initialize() {
    BaseSO::Initialize();
    if (initialized)
        return;
    initialized = true;
    for (size_t i = 0; i < levels.size(); ++i) {
        Level* level = levels[i];
        if (!level)
            continue;
        // Null entries keep their slot: in {A, null, C}, A has Index 0 and no Next, and C has
        // Index 2 and no Prev.
        level->Index = static_cast<int>(i);
        level->Prev = i > 0 ? levels[i - 1] : nullptr;
        level->Next = i + 1 < levels.size() ? levels[i + 1] : nullptr;
    }
}

Level* Levels::CurrentLevel() {
    Initialize();
    if (currentLevelId) {
        if (Level* current = GetLevel(currentLevelId->Value()))
            return current;
    }
    // Reached when there is no variable or its id matches no stage.
    return levels.empty() ? nullptr : levels.front();
}

void Levels::SetCurrentLevel(const Level& level) {
    if (currentLevelId)
        currentLevelId->SetValue(level.id);
}

Level* Levels::GetLevel(std::string_view id) {
    Initialize();
    for (Level* level : levels) {
        if (level && level->id == id)
            return level;
    }
    return nullptr;
}

Level* Levels::GetLevel(int index) {
    Initialize();
    if (index < 0 || index >= static_cast<int>(levels.size()))
        return nullptr;
    return levels[static_cast<size_t>(index)];
}

void Levels::MarkCurrentMapFound() {
    // Uses the same fallback, so with an unmatched id the first stage is marked.
    if (Level* current = CurrentLevel())
        current->SetMapUnlocked(true);
}

void Levels::Reflect(Engine::Registry& registry) {
    registry.Class<Levels, ILevels>("Torvask::Levels")
        .Field("currentLevelId", &Levels::currentLevelId)
        .Field("levels", &Levels::levels);
}

}  // namespace Torvask
