/*
 * Prepares files on disk, opens a store on them and checks the values, the files left behind and
 * the log. A store reads its file when it is constructed and writes it on Save. A save deletes an
 * old backup, moves the main file to the backup, writes a temporary file, moves that into place
 * and deletes the backup. The tests break this chain at its steps and check that the next start
 * still finds a readable state. StoreWith(n) supplies the bytes of a file whose "k" is n.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace Kelvane::DataStorage {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Testing::FailingFileSystem;

class DataStorageTest : public Testing::StorageTest {};

TEST_F(DataStorageTest, NoFilesStartEmptyAndTheFirstSaveLeavesOnlyTheMainFile) {
    LogCapture capture;
    DataStorage storage("data.dat");
    EXPECT_EQ(storage.path(), MainPath());
    EXPECT_TRUE(storage.data().data.empty());
    // Having no file is a normal first start, so nothing is logged.
    EXPECT_TRUE(capture.entries().empty());

    storage.Set("k", 1);
    storage.Save();
    EXPECT_TRUE(Exists(MainPath()));
    // There was no main file to move aside, and the temporary file was moved into place.
    EXPECT_FALSE(Exists(BackupPath()));
    EXPECT_FALSE(Exists(TempPath()));
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.entries()[0].text, "Saving " + MainPath() + " successfully");
}

TEST_F(DataStorageTest, ABackupWithoutMainFileIsRecovered) {
    // A save that stops after moving the main file away leaves this state.
    WriteFile(BackupPath(), StoreWith(7));
    LogCapture capture;
    DataStorage storage("data.dat");
    EXPECT_EQ(storage.Get<int>("k", 0), 7);
    // Recovery moves the backup rather than copying it, so one file is left under the main name.
    // It is logged as an error even though the value is intact.
    EXPECT_TRUE(Exists(MainPath()));
    EXPECT_FALSE(Exists(BackupPath()));
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.entries()[0].text, "Recover " + MainPath() + " from " + BackupPath());
}

TEST_F(DataStorageTest, WithMainAndBackupTheMainIsReadAndTheOldBackupGoes) {
    // A save that stops just before its last delete leaves both files. The main file is then the
    // newer one, so 2 wins over 1.
    WriteFile(MainPath(), StoreWith(2));
    WriteFile(BackupPath(), StoreWith(1));
    DataStorage storage("data.dat");
    EXPECT_EQ(storage.Get<int>("k", 0), 2);
    storage.Set("k", 3);
    storage.Save();
    EXPECT_FALSE(Exists(BackupPath()));
    EXPECT_EQ(DataStorage::Deserialize(ReadFile(MainPath()))->Get<int>("k", 0), 3);
}

TEST_F(DataStorageTest, UnreadableFilesGiveWayToTheBackupAndAreKeptAside) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    std::vector<std::uint8_t> truncated = StoreWith(5);
    // Half a stream still begins correctly, so the reader recognises the format and then runs out
    // of bytes. That gives another reason in the log than garbage does.
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> main;
        std::vector<std::uint8_t> backup;  // empty: no backup file
        int expected;                      // value of "k" after opening, 0 for an empty store
        const char* reason;
        bool backupUnreadable;
    };
    const Case cases[] = {
        {"garbage, no backup", garbage, {}, 0, "not an MS-NRBF stream", false},
        {"garbage, good backup", garbage, StoreWith(4), 4, "not an MS-NRBF stream", false},
        {"truncated, good backup", truncated, StoreWith(4), 4, "stream ends early", false},
        {"garbage, garbage backup", garbage, truncated, 0, "not an MS-NRBF stream", true},
    };
    // The cases share one directory, so the files of the case before are removed first; removing a
    // file that does not exist is no error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& file : {MainPath(), BackupPath(), CorruptPath(), CorruptPath() + "-1"}) {
            std::filesystem::remove(file);
        }
        WriteFile(MainPath(), c.main);
        // An empty vector stands for no backup file, not for a backup of zero bytes.
        if (!c.backup.empty()) {
            WriteFile(BackupPath(), c.backup);
        }
        LogCapture capture;
        // Opening does the work under test: it reads the main file, moves it aside if unreadable
        // and turns to the backup.
        DataStorage storage("data.dat");
        EXPECT_EQ(storage.Get<int>("k", 0), c.expected);
        EXPECT_TRUE(capture.Contains("Exception deserialize " + MainPath() + ": " + c.reason, LogLevel::Error));
        EXPECT_TRUE(capture.Contains("Moved unreadable " + MainPath() + " to " + CorruptPath(), LogLevel::Error));
        EXPECT_EQ(ReadFile(CorruptPath()), c.main);
        // The main file has already taken the plain corrupt name, so the unreadable backup gets
        // the suffix "-1".
        if (c.backupUnreadable) {
            EXPECT_TRUE(capture.Contains("Exception deserialize " + BackupPath() + ": stream ends early"));
            EXPECT_TRUE(capture.Contains("Moved unreadable " + BackupPath() + " to " + CorruptPath() + "-1"));
            EXPECT_FALSE(Exists(BackupPath()));
        }

        // Saving never destroys an unreadable file, and leaves a readable main file.
        storage.Set("saved", true);
        storage.Save();
        EXPECT_EQ(ReadFile(CorruptPath()), c.main);
        // Checks both directions: the second file is there if the backup was unreadable, and
        // absent otherwise.
        EXPECT_EQ(Exists(CorruptPath() + "-1"), c.backupUnreadable);
        if (c.backupUnreadable) {
            EXPECT_EQ(ReadFile(CorruptPath() + "-1"), c.backup);
        }
        EXPECT_FALSE(Exists(BackupPath()));
        // Read straight from the bytes, without opening another store that could recover or move
        // files itself.
        const PersistentDataPtr saved = DataStorage::Deserialize(ReadFile(MainPath()));
        EXPECT_EQ(saved->Get<int>("k", 0), c.expected);
        EXPECT_TRUE(saved->Get<bool>("saved", false));
    }
}

TEST_F(DataStorageTest, AFileKeptAsideIsNeverOverwrittenByALaterOne) {
    const std::vector<std::uint8_t> first = {'f', 'i', 'r', 's', 't'};
    const std::vector<std::uint8_t> second = {'s', 'e', 'c', 'o', 'n', 'd'};
    WriteFile(MainPath(), first);
    LogCapture capture;
    { DataStorage storage("data.dat"); }
    // The first store moved its unreadable file away when it opened, so this write creates a new
    // main file and the second opening needs another free name.
    WriteFile(MainPath(), second);
    { DataStorage storage("data.dat"); }
    EXPECT_EQ(ReadFile(CorruptPath()), first);
    EXPECT_EQ(ReadFile(CorruptPath() + "-1"), second);
}

TEST_F(DataStorageTest, AStreamOfAnotherRootClassIsAFailedRead) {
    // A well-formed stream whose root object is a ShortDouble.
    const std::vector<std::uint8_t> bytes = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x0c, 0x02, 0x00, 0x00, 0x00, 0x01, 'L',  0x05, 0x01, 0x00, 0x00, 0x00, 0x1c, 'K',  'e',  'l',  'v',
        'a',  'n',  'e',  '.',  'D',  'a',  't',  'a',  'T',  'y',  'p',  'e',  '.',  'S',  'h',  'o',  'r',
        't',  'D',  'o',  'u',  'b',  'l',  'e',  0x01, 0x00, 0x00, 0x00, 0x05, 'v',  'a',  'l',  'u',  'e',
        0x00, 0x06, 0x02, 0x00, 0x00, 0x00, 0,    0,    0,    0,    0,    0,    0xf0, 0x3f, 0x0b};
    // A root of the wrong class gives null here instead of an exception. Through a file, the same
    // bytes are logged as a failed read and the store starts empty.
    EXPECT_EQ(DataStorage::Deserialize(bytes), nullptr);
    WriteFile(MainPath(), bytes);
    LogCapture capture;
    DataStorage storage("data.dat");
    EXPECT_TRUE(storage.data().data.empty());
    EXPECT_TRUE(capture.Contains(
        "Exception deserialize " + MainPath() + ": the root object is not a Kelvane.DataStorage.PersistentData",
        LogLevel::Error));
}

TEST_F(DataStorageTest, AFailedRecoveryMoveReadsTheBackupInPlace) {
    WriteFile(BackupPath(), StoreWith(9));
    // Makes the move that would turn the backup into the main file fail.
    FailingFileSystem fileSystem(FailingFileSystem::Op::Move, BackupPath());
    LogCapture capture;
    DataStorage storage("data.dat", fileSystem);
    EXPECT_EQ(storage.Get<int>("k", 0), 9);
    // The first message announces the recovery and the second reports that the move failed. The
    // value is then read from the backup where it lies.
    EXPECT_TRUE(capture.Contains("Recover " + MainPath() + " from " + BackupPath(), LogLevel::Error));
    EXPECT_TRUE(capture.Contains("Exception recover " + MainPath() + " from " + BackupPath() + ": injected failure",
                                 LogLevel::Error));
    storage.Set("k", 10);
    storage.Save();
    EXPECT_FALSE(Exists(BackupPath()));
    // Opened without the failing file system, as a next start would be.
    EXPECT_EQ(DataStorage(std::string("data.dat")).Get<int>("k", 0), 10);
}

TEST_F(DataStorageTest, AFailureAtEachSaveStepIsLoggedThrownAndRecoverable) {
    using Op = FailingFileSystem::Op;
    struct Case {
        const char* step;
        Op op;
        std::string path;
        // The value is 1 while the new state is not yet in place, and 2 once it is.
        int reopened;  // value of "k" the next start finds
    };
    // The path of a move is its source. If one of the first two steps fails, the main file is
    // still in place with 1. If the temporary file cannot be written or moved, the main file has
    // already become the backup, and the next start recovers 1 from it. If the last delete fails,
    // the new main file is complete and gives 2.
    const Case cases[] = {
        {"delete old backup", Op::Delete, BackupPath(), 1},    {"move main to backup", Op::Move, MainPath(), 1},
        {"write temporary file", Op::WriteAll, TempPath(), 1}, {"move temporary file", Op::Move, TempPath(), 1},
        {"delete backup", Op::Delete, BackupPath(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        for (const std::string& file : {MainPath(), BackupPath(), TempPath()}) {
            std::filesystem::remove(file);
        }
        WriteFile(MainPath(), StoreWith(1));
        // The last delete of the backup is the second delete of a save.
        FailingFileSystem fileSystem(c.op, c.path, c.step == std::string("delete backup") ? 2 : 1);
        DataStorage storage("data.dat", fileSystem);
        storage.Set("k", 2);
        // Starts after the store is open, so the single expected entry comes from the save.
        LogCapture capture;
        try {
            storage.Save();
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "saved without error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), FailingFileSystem::kMessage);
        }
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(capture.entries()[0].text, "Saving " + MainPath() + " error injected failure ");
        // Memory keeps the new value after a failed save, so saving can be tried again.
        EXPECT_EQ(storage.Get<int>("k", 0), 2);

        capture.Clear();
        // A second store on the ordinary file system acts as the next start, while the first one
        // still exists.
        EXPECT_EQ(DataStorage("data.dat").Get<int>("k", 0), c.reopened);
        EXPECT_FALSE(capture.Contains("Exception deserialize"));
    }
}

TEST_F(DataStorageTest, AValueThatCannotBeWrittenFailsTheSaveAndTheLastStateStays) {
    WriteFile(MainPath(), StoreWith(1));
    DataStorage storage("data.dat");
    auto node = std::make_shared<PersistentData>();
    // The node can be reached from itself, so writing it out would not end. The save has to detect
    // this and throw.
    node->Set("self", node);  // a node that holds itself
    storage.Set("loop", node);
    LogCapture capture;
    EXPECT_THROW(storage.Save(), std::exception);
    EXPECT_TRUE(capture.Contains("Saving " + MainPath() + " error a node holds itself", LogLevel::Error));
    // The shared pointer inside the node keeps the node alive; clearing it breaks the cycle so
    // that the memory can be freed.
    node->Clear();

    storage.Remove("loop");
    capture.Clear();
    // The write failed after the main file had been moved to the backup, so the last saved value,
    // 1, comes from there.
    EXPECT_EQ(DataStorage("data.dat").Get<int>("k", 0), 1);  // recovered from the backup
    EXPECT_TRUE(capture.Contains("Recover "));
}

TEST_F(DataStorageTest, BytesAfterTheEndOfTheStreamAreIgnoredAndLogged) {
    std::vector<std::uint8_t> bytes = StoreWith(6);
    // Taken before the second stream is appended, as the size expected after a clean save.
    const std::size_t length = bytes.size();
    std::vector<std::uint8_t> second = StoreWith(7);  // the runtime reads only the first of two graphs
    bytes.insert(bytes.end(), second.begin(), second.end());
    WriteFile(MainPath(), bytes);
    LogCapture capture;
    DataStorage storage("data.dat");
    EXPECT_EQ(storage.Get<int>("k", 0), 6);
    EXPECT_TRUE(capture.Contains("Ignored " + std::to_string(second.size()) + " bytes after the end of " + MainPath(),
                                 LogLevel::Info));
    EXPECT_FALSE(capture.Contains("Exception deserialize"));
    EXPECT_FALSE(Exists(CorruptPath()));
    // Writes the one graph held in memory, so the extra bytes disappear and the file returns to
    // its first length.
    storage.Save();
    EXPECT_EQ(ReadFile(MainPath()).size(), length);
}

TEST_F(DataStorageTest, ANodeHeldUnderTwoKeysStaysOneNode) {
    {
        DataStorage storage("data.dat");
        auto node = std::make_shared<PersistentData>();
        node->Set("x", 1);
        storage.Set("first", node);
        storage.Set("second", node);
        auto holder = std::make_shared<PersistentData>();
        // A third reference, one level deeper, shows that sharing holds across nested nodes and
        // not just among the keys of one node.
        holder->Set("inner", node);
        storage.Set("holder", holder);
        storage.Save();
    }
    DataStorage storage("data.dat");
    const auto first = storage.Get<PersistentDataPtr>("first", nullptr);
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: separate copies would hold equal values and still fail
    // here.
    EXPECT_EQ(first, storage.Get<PersistentDataPtr>("second", nullptr));
    EXPECT_EQ(first, storage.Get<PersistentDataPtr>("holder", nullptr)->Get<PersistentDataPtr>("inner", nullptr));
    EXPECT_EQ(first->Get<int>("x", 0), 1);
}

TEST_F(DataStorageTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    {
        DataStorage storage("data.dat");
        // The last byte is no valid UTF-8 sequence and is replaced by U+FFFD, which takes three
        // bytes: EF BF BD.
        storage.Set("name", "Zo\xeb");          // Latin-1, not UTF-8
        // The key ends in a lead byte without its continuation and is changed, while the value is
        // valid and stays as it is. The entry is therefore found under the changed key.
        storage.Set("caf\xc3", "caf\xc3\xa9");  // a cut sequence in the key
        storage.Save();
    }
    LogCapture capture;
    DataStorage storage("data.dat");
    // The file itself holds valid text, so reading it gives nothing to log.
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(storage.Get<std::string>("name", ""), "Zo\xef\xbf\xbd");
    EXPECT_EQ(storage.Get<std::string>("caf\xef\xbf\xbd", ""), "caf\xc3\xa9");
}

enum class Mode { First, Second, Third };
// Chosen by the type of its argument; the value is ignored. The name is stored with the number, so
// Mode::Third becomes "Kelvane.Tests.Mode" and 2.
constexpr std::string_view SavedTypeName(Mode) {
    return "Kelvane.Tests.Mode";
}

TEST_F(DataStorageTest, EveryKindSurvivesTheFile) {
    {
        DataStorage storage("data.dat");
        storage.Set("bool", true);
        storage.Set("int", -7);
        // Needs more than 32 bits, so a value cut to int would not compare equal.
        storage.Set("long", std::int64_t{1} << 40);
        // Neither 0.1f nor 1.0 / 3.0 is exact in binary, so the exact comparisons below would show
        // a loss of precision, such as a detour through short decimal text.
        storage.Set("float", 0.1f);
        storage.Set("double", 1.0 / 3.0);
        storage.Set("string", "caf\xc3\xa9");
        storage.Set("bits", std::vector<bool>{true, false});
        storage.Set("mode", Mode::Third);
        storage.Set("gold", DataType::ShortDouble(1.5e15));
        storage.Set("v2", DataType::SVector2(1, 2));
        // Stored as the serialisable type but read back below as an engine vector, which covers
        // the conversion between the two.
        storage.Set("v3", DataType::SVector3(Engine::Vector3(1, 2, 3)));
        storage.Set("vector", Engine::Vector3(4, 5, 6));
        storage.Set("rect", Engine::Rect(1, 2, 3, 4));
        // The second argument is the full size, so (2, 4, 6) comes back as extents of (1, 2, 3).
        storage.Set("bounds", Engine::Bounds(Engine::Vector3(1, 2, 3), Engine::Vector3(2, 4, 6)));
        storage.Set("null", Value());
        auto node = std::make_shared<PersistentData>();
        // An empty node inside a node has to come back as a node, not as null.
        node->Set("inner", std::make_shared<PersistentData>());
        node->Set("x", 1);
        storage.Set("node", node);
        storage.Save();
    }
    LogCapture capture;
    DataStorage storage("data.dat");
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(storage.Get<bool>("bool", false), true);
    EXPECT_EQ(storage.Get<int>("int", 0), -7);
    EXPECT_EQ(storage.Get<std::int64_t>("long", 0), std::int64_t{1} << 40);
    EXPECT_EQ(storage.Get<float>("float", 0), 0.1f);
    EXPECT_EQ(storage.Get<double>("double", 0), 1.0 / 3.0);
    EXPECT_EQ(storage.Get<std::string>("string", ""), "caf\xc3\xa9");
    EXPECT_EQ(storage.Get<std::vector<bool>>("bits", {}), (std::vector<bool>{true, false}));
    EXPECT_EQ(storage.Get<Mode>("mode", Mode::First), Mode::Third);
    // Looks at the stored form beneath the typed read: the type name and the number 2.
    EXPECT_EQ(std::get<EnumValue>(storage["mode"]), (EnumValue{"Kelvane.Tests.Mode", 2}));
    EXPECT_EQ(storage.Get<DataType::ShortDouble>("gold", 0).Value(), 1.5e15);
    EXPECT_EQ(storage.Get<DataType::SVector2>("v2", {}), DataType::SVector2(1, 2));
    EXPECT_EQ(storage.Get<Engine::Vector3>("v3", {}), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(storage.Get<Engine::Vector3>("vector", {}), Engine::Vector3(4, 5, 6));
    const auto rect = storage.Get<Engine::Rect>("rect", {});
    EXPECT_EQ(rect.x, 1);
    EXPECT_EQ(rect.height, 4);
    const auto bounds = storage.Get<Engine::Bounds>("bounds", {});
    EXPECT_EQ(bounds.center, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(bounds.extents, Engine::Vector3(1, 2, 3));
    // A stored null and an absent key both read as an empty value through the index operator;
    // ContainsKey is what tells them apart.
    EXPECT_TRUE(storage.ContainsKey("null"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(storage["null"]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(storage["absent"]));
    const auto node = storage.Get<PersistentDataPtr>("node", nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get<int>("x", 0), 1);
    EXPECT_NE(node->Get<PersistentDataPtr>("inner", nullptr), nullptr);
}

}  // namespace
}  // namespace Kelvane::DataStorage
