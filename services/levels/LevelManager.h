#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedDictionary.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class DictionaryEvent;
class Event;
}  // namespace Kelvane::Events

namespace Torvask::LevelSystem {

class LevelData;

// Progress through an ordered list of levels, kept in the save store: the current level, the play state, the number
// of completed levels and the attempts per level. It chooses the next level, also once the list has been played
// through, and raises the analytics level reports.
class LevelManager : public Kelvane::Core::BaseSO {
public:
    enum class PlayState { FirstTimePlay = 0, Playing = 1, Completed = 2, Failed = 3 };
    enum class RunOutOfLevel { PlayFromBeginning = 0, PlayLastLevel = 1, PlayRandomLevel = 2 };
    friend constexpr std::string_view SavedTypeName(PlayState) { return "Torvask.LevelSystem.LevelManager+PlayState"; }

    RunOutOfLevel runOutOfLevel = RunOutOfLevel::PlayFromBeginning;
    Kelvane::Events::DictionaryEvent* analyticsLevelStartEvent = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelCompletedEvent = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelFailedEvent = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelRestartEvent = nullptr;
    Kelvane::Events::Event* levelEndedEvent = nullptr;
    std::vector<LevelData*> levels;

    static void Reflect(Engine::Registry& registry);

    static std::string LevelID();
    static void SetLevelID(const std::string& id);
    static PlayState State();
    static void SetState(PlayState state);
    static int32_t CompletedLevelCount();
    static void SetCompletedLevelCount(int32_t count);
    static int32_t GetLevelAttempt(const std::string& id);
    static void SetLevelAttempt(const std::string& id, int32_t attempts);

    // The completed count, less the current level when it is the one just completed.
    int32_t LevelIndex() const;
    int32_t LevelCount() const { return static_cast<int32_t>(levels.size()); }

    // Numbers the levels and settles the current one; once per load of the asset.
    void Initialize() override;
    // The level with the current id (renumbering what every level shows), or none.
    LevelData* GetCurrentLevel();
    // The level after the completed ones, or once all are played the one `runOutOfLevel` picks; none for no levels.
    LevelData* GetNextLevel();
    LevelData* GetLevel(const std::string& id) const;
    LevelData* GetLevel(int index) const;

    void OnLevelStart(const std::string& id);
    void OnLevelCompleted(const std::string& id);
    void OnLevelFailed(const std::string& id);
    void OnLevelRestart(const std::string& id);

    // Development: jump to a listed level; check the list for repeated ids.
    void SetCurrentLevel(LevelData* level);
    void CheckId() const;

    void OnAfterLoad() override { initialized_ = false; }

private:
    // Raises the report with a fresh level dictionary; an id that is not listed is logged and reports nothing.
    void Report(Kelvane::Events::DictionaryEvent* event, const std::string& id) const;
    void LogEnded(const char* format, const std::string& id) const;
    LevelData* RandomNext();

    bool initialized_ = false;
};

}  // namespace Torvask::LevelSystem
