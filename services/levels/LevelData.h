#pragma once

#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask::LevelSystem {

// One level of a level manager's list: its template and, at run time, its position and the number it shows.
class LevelData : public Kelvane::Core::BaseSO {
public:
    Engine::GameObject* levelPrefab = nullptr;
    int Index = 0;
    int DisplayIndex = 0;

    static void Reflect(Engine::Registry& registry);

    using BaseSO::Initialize;
    void Initialize(int index) { Index = DisplayIndex = index; }
};

// A behaviour that shows one level.
class Level : public Kelvane::Core::BaseMono {
public:
    LevelData* levelData = nullptr;

    LevelData* GetLevelData() const { return levelData; }
    void SetLevelData(LevelData* data) { levelData = data; }
};

}  // namespace Torvask::LevelSystem
