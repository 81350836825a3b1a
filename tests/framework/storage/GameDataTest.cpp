/*
 * Tests the one store shared by the whole program, reached through static calls. Set changes
 * memory, Save writes data.dat under the persistent data path, and Clear drops the store so that
 * the next use opens the file again. The tests use Clear followed by a read as a restart of the
 * program.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace Kelvane::DataStorage {
namespace {

enum class Stage { Start, Middle, End };
// The enum is saved under this name, found through the type of the argument.
constexpr std::string_view SavedTypeName(Stage) {
    return "Kelvane.Tests.Stage";
}

class GameDataTest : public Testing::StorageTest {};

TEST_F(GameDataTest, ValuesLiveInMemoryUntilSaved) {
    EXPECT_EQ(GameData::Get("play_first_time", false), false);
    EXPECT_EQ(GameData::Get("stage", Stage::Middle), Stage::Middle);
    EXPECT_EQ(GameData::Get("name", "none"), "none");
    EXPECT_FALSE(Exists(MainPath()));  // reading stores nothing and writes nothing

    GameData::Set("play_first_time", true);
    GameData::Set("stage", Stage::End);
    GameData::Set("gold", DataType::ShortDouble(250));
    EXPECT_EQ(GameData::Get("stage", Stage::Start), Stage::End);
    GameData::Save();

    GameData::Set("gold", DataType::ShortDouble(999));  // never saved
    // Drops memory without saving, so 999 is lost and the reads below get the 250 from the file.
    GameData::Clear();
    EXPECT_TRUE(GameData::Get("play_first_time", false));
    EXPECT_EQ(GameData::Get("stage", Stage::Start), Stage::End);
    EXPECT_EQ(GameData::Get("gold", DataType::ShortDouble(0)).Value(), 250);
}

TEST_F(GameDataTest, EngineValuesNoLongerBlockSaving) {
    GameData::Set("fence", Engine::Rect(0, 0, 10, 20));
    GameData::Set("spot", Engine::Vector3(1, 0, 1));
    // Spans both saves, so an error in the first or in the one after a further change would be
    // counted.
    Engine::LogCapture capture;
    GameData::Save();
    GameData::Set("level", 3);
    GameData::Save();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    GameData::Clear();
    EXPECT_EQ(GameData::Get("fence", Engine::Rect()).height, 20);
    EXPECT_EQ(GameData::Get("level", 0), 3);
}

TEST_F(GameDataTest, ADataFolderThatCannotBeMadeLeavesAStoreInMemoryAndEverySaveFails) {
    const std::string blocker = directory + "/blocker";
    // A plain file with this name prevents a directory from being made there or below it.
    WriteFile(blocker, {1});
    for (const std::string& folder : {blocker, blocker + "/save"}) {  // the folder, or its parent, is a file
        SCOPED_TRACE(folder);
        // Drops the open store, so the next read opens one under the new path.
        GameData::Clear();
        Engine::Application::SetPersistentDataPath(folder);
        Engine::LogCapture capture;
        EXPECT_EQ(GameData::Get("k", 0), 0);
        GameData::Set("k", 1);
        EXPECT_EQ(GameData::Get("k", 0), 1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THROW(GameData::Save(), std::exception);
        }
        // One error for the folder, logged when the store opens, plus one for each of the two
        // failed saves.
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 3u);
        EXPECT_TRUE(capture.Contains("Exception creating " + folder + ": ", Engine::LogLevel::Error));
        EXPECT_TRUE(capture.Contains("Saving " + folder + "/data.dat error ", Engine::LogLevel::Error));
        // The value survives in memory although neither save succeeded.
        EXPECT_EQ(GameData::Get("k", 0), 1);
    }
    // Once the folder can be made, the next store opens there.
    GameData::Clear();
    Engine::Application::SetPersistentDataPath(directory);
    GameData::Set("k", 2);
    GameData::Save();
    EXPECT_TRUE(Exists(MainPath()));
}

}  // namespace
}  // namespace Kelvane::DataStorage
