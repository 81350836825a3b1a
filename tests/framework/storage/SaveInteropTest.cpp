/*
 * Passes save files between DataStorage and the .NET binary formatter in both directions. The
 * fixture compiles the checker into the test's own directory, and each test then runs it with one
 * command: check reads a file saved here, write produces a file for DataStorage to open. The
 * saving and the loading test go through the same 26 keys, so a value added to one belongs in the
 * other and in the checker program. The last test damages a saved string and expects both readers
 * to refuse it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "tests/framework/storage/SaveChecker.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace Kelvane::DataStorage {
namespace {

// Third has the number 2; the tests also store 99, which names no member.
enum class Mode { First, Second, Third };
// The argument picks the overload by its type and its value is ignored, so every Mode is saved
// under the same type name.
constexpr std::string_view SavedTypeName(Mode) {
    return "Kelvane.Tests.Mode";
}

// The .NET binary formatter under Mono reads what we save and writes what we load. The checker program is
// compiled here; without the Mono compiler the test fails.
class SaveInteropTest : public Testing::StorageTest {
protected:
    // The base set-up must run first, because it creates the directory the checker is compiled
    // into. A failed ASSERT here makes GoogleTest skip the test body, so no test runs a checker
    // that did not compile.
    void SetUp() override {
        StorageTest::SetUp();
        checker_ = std::make_unique<Testing::SaveChecker>(directory);
        const auto [status, output] = checker_->Compile();
        ASSERT_EQ(status, 0) << "compiling the checker with mcs (package mono-mcs) failed:\n" << output;
    }

    // Held by pointer because the directory it needs is known only once SetUp has run.
    std::unique_ptr<Testing::SaveChecker> checker_;
};

TEST_F(SaveInteropTest, TheRuntimeFormatterReadsOurFile) {
    DataStorage storage("data.dat");
    storage.Set("bool", true);
    storage.Set("int", -7);
    // 2 to the power 40 does not fit in 32 bits, so a reader that narrowed the long would show up.
    storage.Set("long", std::int64_t{1} << 40);
    storage.Set("float", 0.1f);
    storage.Set("double", 1.0 / 3.0);
    storage.Set("string", "caf\xc3\xa9");
    // The same text under a second key, so the file holds a repeated string.
    storage.Set("again", "caf\xc3\xa9");
    storage.Set("empty", "");
    storage.Set("bits", std::vector<bool>{true, false, true});
    storage.Set("mode", Mode::Third);
    storage.Set("unnamed", static_cast<Mode>(99));
    storage.Set("gold", DataType::ShortDouble(1.5e15));
    storage.Set("debt", DataType::ShortDouble(-0.25));
    storage.Set("v2", DataType::SVector2(1, 2));
    // The serializable twin and, on the next line, the engine's own vector are two different
    // stored types.
    storage.Set("v3", DataType::SVector3(Engine::Vector3(1, 2, 3)));
    storage.Set("vector", Engine::Vector3(4, 5, 6));
    storage.Set("rect", Engine::Rect(1, 2, 3, 4));
    // The second argument is the full size: the loading test expects extents of (0.5, 1, 1.5) for
    // a size of (1, 2, 3).
    storage.Set("bounds", Engine::Bounds(Engine::Vector3(1, 2, 3), Engine::Vector3(1, 2, 3)));
    storage.Set("null", Value());
    auto node = std::make_shared<PersistentData>();
    node->Set("inner", std::make_shared<PersistentData>());
    node->Set("x", 1);
    storage.Set("node", node);
    auto shared = std::make_shared<PersistentData>();
    shared->Set("y", 2);
    storage.Set("shared", shared);
    // One node under two keys. The loading test expects a single object back for such a pair, not
    // two equal copies.
    storage.Set("sharedAgain", shared);
    storage.Set("coins", DataType::ShortDouble(7.25));
    storage.Set("coinsAgain", DataType::ShortDouble(7.25));
    // Holds characters of two, three and four bytes in UTF-8; the four-byte one takes two units in
    // .NET's UTF-16 strings.
    storage.Set("text", "Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80 \xe7\x8c\xab");
    // The byte 0xff cannot occur in UTF-8. The literal is split because b is a hex digit and would
    // otherwise be read as part of the escape.
    storage.Set("mended",
                "a\xff"
                "b");
    Engine::LogCapture quiet;
    storage.Save();
    // The formatter stops at the end record, whatever follows.
    std::vector<std::uint8_t> bytes = ReadFile(MainPath());
    bytes.insert(bytes.end(), {0x00, 0xde, 0xad});
    WriteFile(MainPath(), bytes);

    const auto [status, output] = checker_->Run("check", MainPath());
    EXPECT_EQ(status, 0) << output;
}

TEST_F(SaveInteropTest, WeLoadTheRuntimeFormattersFile) {
    const auto [status, output] = checker_->Run("write", MainPath());
    ASSERT_EQ(status, 0) << output;

    // The capture has to exist before the storage, since opening the file is what logs the ignored
    // bytes.
    Engine::LogCapture capture;
    DataStorage storage("data.dat");
    ASSERT_EQ(capture.entries().size(), 1u);  // the second graph is left unread
    EXPECT_TRUE(capture.entries()[0].text.starts_with("Ignored "));
    EXPECT_TRUE(capture.entries()[0].text.ends_with(" bytes after the end of " + MainPath()));
    EXPECT_EQ(storage.data().data.size(), 26u);
    // The fallbacks passed to Get mostly differ from the expected values, so a missing key does
    // not pass for a loaded one.
    EXPECT_EQ(storage.Get("bool", false), true);
    EXPECT_EQ(storage.Get("int", 0), -7);
    EXPECT_EQ(storage.Get<std::int64_t>("long", 0), std::int64_t{1} << 40);
    EXPECT_EQ(storage.Get("float", 0.0f), 0.1f);
    EXPECT_EQ(storage.Get("double", 0.0), 1.0 / 3.0);
    EXPECT_EQ(storage.Get<std::string>("string", ""), "caf\xc3\xa9");
    EXPECT_EQ(storage.Get<std::string>("again", ""), "caf\xc3\xa9");
    EXPECT_EQ(storage.Get<std::string>("empty", "x"), "");
    EXPECT_EQ(storage.Get<std::vector<bool>>("bits", {}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(storage.Get("mode", Mode::First), Mode::Third);
    EXPECT_EQ(std::get<EnumValue>(storage["mode"]).typeName, "Kelvane.Tests.Mode");
    EXPECT_EQ(storage.Get("unnamed", Mode::First), static_cast<Mode>(99));
    EXPECT_EQ(storage.Get("gold", DataType::ShortDouble()).Value(), 1.5e15);
    EXPECT_EQ(storage.Get("debt", DataType::ShortDouble()).Value(), -0.25);
    EXPECT_EQ(storage.Get("v2", DataType::SVector2()), DataType::SVector2(1, 2));
    // Read as an engine vector, although the saving test stores v3 as the twin; the conversion
    // between the two is part of the check.
    EXPECT_EQ(storage.Get("v3", Engine::Vector3()), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(storage.Get("vector", Engine::Vector3()), Engine::Vector3(4, 5, 6));
    const Engine::Rect rect = storage.Get("rect", Engine::Rect());
    EXPECT_EQ(rect.x, 1);
    EXPECT_EQ(rect.y, 2);
    EXPECT_EQ(rect.width, 3);
    EXPECT_EQ(rect.height, 4);
    const Engine::Bounds bounds = storage.Get("bounds", Engine::Bounds());
    EXPECT_EQ(bounds.center, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(bounds.extents, Engine::Vector3(0.5f, 1, 1.5f));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(storage["null"]));
    const PersistentDataPtr node = storage.Get<PersistentDataPtr>("node", nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Get("x", 0), 1);
    const PersistentDataPtr inner = node->Get<PersistentDataPtr>("inner", nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->data.empty());
    const PersistentDataPtr shared = storage.Get<PersistentDataPtr>("shared", nullptr);
    ASSERT_NE(shared, nullptr);
    // Compares pointers: both keys must lead to the same node object.
    EXPECT_EQ(shared, storage.Get<PersistentDataPtr>("sharedAgain", nullptr));
    EXPECT_EQ(shared->Get("y", 0), 2);
    EXPECT_EQ(storage.Get("coins", DataType::ShortDouble()).Value(), 7.25);
    EXPECT_EQ(storage.Get("coinsAgain", DataType::ShortDouble()).Value(), 7.25);
    EXPECT_EQ(storage.Get<std::string>("text", ""), "Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x98\x80 \xe7\x8c\xab");
    // EF BF BD is U+FFFD, the replacement character, standing where the saving test has the byte
    // 0xff.
    EXPECT_EQ(storage.Get<std::string>("mended", ""),
              "a\xef\xbf\xbd"
              "b");
}

// The runtime's reader refuses text that is not UTF-8, as ours does, so our writer never leaves such text in a file.
TEST_F(SaveInteropTest, TheRuntimeFormatterRefusesTextThatIsNotUtf8AsWeDo) {
    DataStorage storage("data.dat");
    storage.Set("text", "Zoe");
    Engine::LogCapture quiet;
    storage.Save();
    std::vector<std::uint8_t> bytes = ReadFile(MainPath());
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t at = all.find("Zoe");
    ASSERT_NE(at, std::string_view::npos);
    // Overwrites the e of Zoe in place. The string keeps its length, so the file's structure stays
    // intact and only the text is wrong.
    bytes[at + 2] = 0xff;  // never part of UTF-8
    WriteFile(MainPath(), bytes);

    const auto [status, output] = checker_->Run("check", MainPath());
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("DecoderFallbackException"), std::string::npos) << output;
    // Deserialize gets the damaged bytes directly, so the exception reaches the test without going
    // through the opening of a store.
    EXPECT_THROW(DataStorage::Deserialize(bytes), std::exception);
}

}  // namespace
}  // namespace Kelvane::DataStorage
