/*
 * Drives progress from the save store: the level handlers write the play state and counters, and
 * the first Initialize after a load reads them to decide which level to resume. The completed
 * count picks the next level while it is below the list's length, and keeps growing after that,
 * when the run-out rule takes over. The stored values are reached through static methods with
 * fixed keys, so all managers share one progress. Completing a level does not move the current id;
 * that happens in Initialize or by a development jump. Handlers save before they raise events, so
 * listeners find the new progress stored.
 */
#include "services/levels/LevelManager.h"

#include <algorithm>
#include <map>

#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "services/levels/LevelData.h"

namespace Torvask::LevelSystem {

namespace {

using Kelvane::DataStorage::GameData;
using Kelvane::DebugUtils::Quodrik;

// These keys and the attempt prefix name the saved entries; changing one makes existing progress
// under it read as its default.
constexpr const char* kLevelIdKey = "LEVEL_ID";
constexpr const char* kPlayStateKey = "PLAY_STATE";
constexpr const char* kCompletedLevelCountKey = "COMPLETED_LEVEL_COUNT";
constexpr const char* kAttemptPrefix = "attempt_";
constexpr int kBlockSize = 6;

}  // namespace

void LevelManager::Reflect(Engine::Registry& registry) {
    registry.Enum<RunOutOfLevel>("Torvask::LevelSystem::LevelManager::RunOutOfLevel",
                                 {{"PlayFromBeginning", RunOutOfLevel::PlayFromBeginning},
                                  {"PlayLastLevel", RunOutOfLevel::PlayLastLevel},
                                  {"PlayRandomLevel", RunOutOfLevel::PlayRandomLevel}});
    registry.Class<LevelManager, Kelvane::Core::BaseSO>("Torvask::LevelSystem::LevelManager")
        .Field("runOutOfLevel", &LevelManager::runOutOfLevel)
        .Field("analyticsLevelStartEvent", &LevelManager::analyticsLevelStartEvent)
        .Field("analyticsLevelCompletedEvent", &LevelManager::analyticsLevelCompletedEvent)
        .Field("analyticsLevelFailedEvent", &LevelManager::analyticsLevelFailedEvent)
        .Field("analyticsLevelRestartEvent", &LevelManager::analyticsLevelRestartEvent)
        .Field("levelEndedEvent", &LevelManager::levelEndedEvent)
        .Field("levels", &LevelManager::levels)
        .Method("OnLevelStart", &LevelManager::OnLevelStart)
        .Method("OnLevelCompleted", &LevelManager::OnLevelCompleted)
        .Method("OnLevelFailed", &LevelManager::OnLevelFailed)
        .Method("OnLevelRestart", &LevelManager::OnLevelRestart)
        .Method("CheckId", &LevelManager::CheckId);
}

std::string LevelManager::LevelID() {
    return GameData::Get<std::string>(kLevelIdKey, "");
}

void LevelManager::SetLevelID(const std::string& id) {
    GameData::Set<std::string>(kLevelIdKey, id);
}

// A store without this entry reads as FirstTimePlay, which is how Initialize recognizes a new
// player.
LevelManager::PlayState LevelManager::State() {
    return GameData::Get<PlayState>(kPlayStateKey, PlayState::FirstTimePlay);
}

void LevelManager::SetState(PlayState state) {
    GameData::Set<PlayState>(kPlayStateKey, state);
}

int32_t LevelManager::CompletedLevelCount() {
    return GameData::Get<int32_t>(kCompletedLevelCountKey, 0);
}

void LevelManager::SetCompletedLevelCount(int32_t count) {
    GameData::Set<int32_t>(kCompletedLevelCountKey, count);
}

int32_t LevelManager::GetLevelAttempt(const std::string& id) {
    return GameData::Get<int32_t>(kAttemptPrefix + id, 0);
}

void LevelManager::SetLevelAttempt(const std::string& id, int32_t attempts) {
    GameData::Set<int32_t>(kAttemptPrefix + id, attempts);
}

// After the fifth level is completed the count is 5 and this gives 4, that level's position in the
// first pass; once the next level is being played it gives 5.
int32_t LevelManager::LevelIndex() const {
    return State() == PlayState::Completed ? CompletedLevelCount() - 1 : CompletedLevelCount();
}

void LevelManager::Initialize() {
    if (initialized_)
        return;
    // Set before the work because GetCurrentLevel, called further down, calls Initialize again and
    // would otherwise recurse without end.
    initialized_ = true;
    // Positions must be assigned before a level is chosen: both the display numbers and the random
    // rule calculate from `Index`.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i]->Initialize(static_cast<int>(i));
    switch (State()) {
        case PlayState::FirstTimePlay:
            SetState(PlayState::Playing);
            if (!levels.empty())
                SetLevelID(levels.front()->Id());
            GameData::Save();
            break;
        case PlayState::Completed:
            // The count already includes the finished level, so with 3 completed out of 10 this
            // picks position 3, the fourth level. The stored id must still be the finished level's
            // here, because the random rule continues from it.
            if (LevelData* next = GetNextLevel())
                SetLevelID(next->Id());
            SetState(PlayState::Playing);
            GameData::Save();
            break;
        // An unfinished or failed level keeps its id, so the player resumes the same one.
        case PlayState::Playing:
        case PlayState::Failed:
            break;
    }
    // Covers a stored id that is no longer in the list, or was never set, by choosing again from
    // the completed count or the run-out rule.
    if (!GetCurrentLevel()) {
        if (LevelData* next = GetNextLevel())
            SetLevelID(next->Id());
    }
}

LevelData* LevelManager::GetCurrentLevel() {
    Initialize();
    LevelData* current = GetLevel(LevelID());
    if (!current)
        return nullptr;
    const int32_t completed = CompletedLevelCount();
    // Shifts all numbers so that the current level shows the completed count. With 12 completed
    // and the current level at position 2, that level shows 12, the one after it 13 and the first
    // one 10.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i]->DisplayIndex = static_cast<int>(i) + completed - current->Index;
    return current;
}

LevelData* LevelManager::GetNextLevel() {
    if (levels.empty())
        return nullptr;
    const int n = LevelCount();
    const int c = CompletedLevelCount();
    // Positions start at 0, so the count of completed levels is also the position of the next one.
    // A negative count is treated as 0.
    if (c < n)
        return levels[static_cast<size_t>(std::max(c, 0))];
    switch (runOutOfLevel) {
        case RunOutOfLevel::PlayFromBeginning:
            // With 12 completed and 10 levels this gives position 2, the third level of the second
            // pass.
            return levels[static_cast<size_t>(c % n)];
        case RunOutOfLevel::PlayLastLevel:
            return levels.back();
        case RunOutOfLevel::PlayRandomLevel:
            return RandomNext();
    }
    // Reached only when `runOutOfLevel` holds a number outside the enum.
    return nullptr;
}

// After the last level of a block of six, the start of a block drawn at random; otherwise the level after the
// current one. A current level that is not listed continues from the completed count, and a drawn block past the end
// of the list from the level after the current one.
LevelData* LevelManager::RandomNext() {
    // GetNextLevel has already returned for an empty list, so the remainders below never divide by
    // zero.
    const int n = LevelCount();
    const LevelData* current = GetCurrentLevel();
    if (!current)
        return levels[static_cast<size_t>(CompletedLevelCount() % n)];
    const int p = current->Index;
    // True for positions 5, 11, 17 and so on. Getting here takes at least six levels, so `n /
    // kBlockSize` is at least 1. The draw starts at 1, which leaves out the opening block; a draw
    // of 2 gives position 12. With exactly six levels the start would be 6, past the end, so the
    // code falls through to the wrap below.
    if (p % kBlockSize == kBlockSize - 1) {
        const int blockStart = kBlockSize * Engine::Random::Range(1, n / kBlockSize);
        if (blockStart < n)
            return levels[static_cast<size_t>(blockStart)];
    }
    // The last level wraps to the first: with 10 levels, position 9 leads to 0.
    return levels[static_cast<size_t>((p + 1) % n)];
}

// With repeated ids the first level in the list wins and later ones cannot be reached by id, which
// is what CheckId helps to find.
LevelData* LevelManager::GetLevel(const std::string& id) const {
    const auto found = std::find_if(levels.begin(), levels.end(), [&](const LevelData* l) { return l->Id() == id; });
    return found != levels.end() ? *found : nullptr;
}

LevelData* LevelManager::GetLevel(int index) const {
    return index >= 0 && index < LevelCount() ? levels[static_cast<size_t>(index)] : nullptr;
}

void LevelManager::OnLevelStart(const std::string& id) {
    SetState(PlayState::Playing);
    // Counted before the report, so the reported attempt number includes this start: the first one
    // reports 1.
    SetLevelAttempt(id, GetLevelAttempt(id) + 1);
    GameData::Save();
    Report(analyticsLevelStartEvent, id);
}

void LevelManager::OnLevelCompleted(const std::string& id) {
    SetState(PlayState::Completed);
    // Counts once per call, so it must be called once per finished level. OnLevelRestart takes the
    // count back if the level is then played again.
    SetCompletedLevelCount(CompletedLevelCount() + 1);
    GameData::Save();
    LogEnded("Level {0} Completed", id);
    if (levelEndedEvent)
        levelEndedEvent->Raise();
    Report(analyticsLevelCompletedEvent, id);
}

// The completed count stays as it was, so a later load resumes this level.
void LevelManager::OnLevelFailed(const std::string& id) {
    SetState(PlayState::Failed);
    GameData::Save();
    LogEnded("Level {0} failed", id);
    if (levelEndedEvent)
        levelEndedEvent->Raise();
    Report(analyticsLevelFailedEvent, id);
}

void LevelManager::OnLevelRestart(const std::string& id) {
    // Must read the state before it is overwritten below. Restarting a level just completed as the
    // fourth takes the count from 4 back to 3, so finishing it again does not count twice. The
    // attempt number is left to OnLevelStart.
    if (State() == PlayState::Completed)
        SetCompletedLevelCount(CompletedLevelCount() - 1);
    SetState(PlayState::Playing);
    GameData::Save();
    if (levelEndedEvent)
        levelEndedEvent->Raise();
    Report(analyticsLevelRestartEvent, id);
}

void LevelManager::SetCurrentLevel(LevelData* level) {
    const auto found = std::find(levels.begin(), levels.end(), level);
    if (!level || found == levels.end()) {
        Quodrik::LogError("Drag level to LevelManager first!");
        return;
    }
    SetLevelID(level->Id());
    // The levels before the chosen one count as completed: jumping to position 7 stores 7, so play
    // continues at 8 after it is finished.
    SetCompletedLevelCount(static_cast<int32_t>(found - levels.begin()));
    SetState(PlayState::Playing);
    GameData::Save();
}

void LevelManager::CheckId() const {
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const LevelData* level : levels) {
        // The old count is 1 only at an id's second appearance, so an id used three times is still
        // listed once, in the order the repeats are found.
        if (counts[level->Id()]++ == 1)
            order.push_back(level->Id());
    }
    if (order.empty()) {
        Quodrik::Log("No duplicate id");
        return;
    }
    for (const std::string& id : order)
        Quodrik::LogError(id);
}

void LevelManager::Report(Kelvane::Events::DictionaryEvent* event, const std::string& id) const {
    // Looked up before the channel is tested, so an unlisted id is logged even when no channel is
    // assigned.
    const LevelData* level = GetLevel(id);
    if (!level) {
        Quodrik::LogError("No level with id", id, "to report");
        return;
    }
    if (!event)
        return;
    Engine::OrderedDictionary dictionary;
    // "index" counts from 1 and "name" from 0, so the first level reports 1 and 0; "name" is a
    // position, not a title.
    dictionary.Add("index", level->Index + 1);
    dictionary.Add("name", level->Index);
    dictionary.Add("id", id);
    dictionary.Add("attemptNum", GetLevelAttempt(id));
    event->Raise(dictionary);
}

// Logs the number counted from 1, so position 4 reads as level 5. An unlisted id is passed over
// here, since Report logs it.
void LevelManager::LogEnded(const char* format, const std::string& id) const {
    if (const LevelData* level = GetLevel(id))
        Quodrik::LogFormat(format, level->Index + 1);
}

}  // namespace Torvask::LevelSystem
