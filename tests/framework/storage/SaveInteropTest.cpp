#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/framework/storage/StorageTestSupport.h"

namespace Kelvane::DataStorage {
namespace {

enum class Mode { First, Second, Third };
constexpr std::string_view SavedTypeName(Mode) {
    return "Kelvane.Tests.Mode";
}

// The .NET binary formatter under Mono reads what we save and writes what we load. The checker program is
// compiled here; without the Mono compiler the test fails.
class SaveInteropTest : public Testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        const std::string source = std::string(TORVASK_SOURCE_DIR) + "/tests/framework/storage/SaveInterop.cs";
        // The assembly is named after the library our files record, so the formatter finds the classes.
        checker_ = directory + "/Kelvane.exe";
        const auto [status, output] = Run("mcs -nologo -out:'" + checker_ + "' '" + source + "'");
        ASSERT_EQ(status, 0) << "compiling the checker with mcs (package mono-mcs) failed:\n" << output;
    }

    std::pair<int, std::string> Run(const std::string& command) const {
        const std::string log = directory + "/command.log";
        const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return {status, text.str()};
    }

    std::string checker_;
};

TEST_F(SaveInteropTest, TheRuntimeFormatterReadsOurFile) {
    DataStorage storage("data.dat");
    storage.Set("bool", true);
    storage.Set("int", -7);
    storage.Set("long", std::int64_t{1} << 40);
    storage.Set("float", 0.1f);
    storage.Set("double", 1.0 / 3.0);
    storage.Set("string", "caf\xc3\xa9");
    storage.Set("again", "caf\xc3\xa9");
    storage.Set("empty", "");
    storage.Set("bits", std::vector<bool>{true, false, true});
    storage.Set("mode", Mode::Third);
    storage.Set("unnamed", static_cast<Mode>(99));
    storage.Set("gold", DataType::ShortDouble(1.5e15));
    storage.Set("debt", DataType::ShortDouble(-0.25));
    storage.Set("v2", DataType::SVector2(1, 2));
    storage.Set("v3", DataType::SVector3(Engine::Vector3(1, 2, 3)));
    storage.Set("vector", Engine::Vector3(4, 5, 6));
    storage.Set("rect", Engine::Rect(1, 2, 3, 4));
    storage.Set("bounds", Engine::Bounds(Engine::Vector3(1, 2, 3), Engine::Vector3(1, 2, 3)));
    storage.Set("null", Value());
    auto node = std::make_shared<PersistentData>();
    node->Set("inner", std::make_shared<PersistentData>());
    node->Set("x", 1);
    storage.Set("node", node);
    Engine::LogCapture quiet;
    storage.Save();

    const auto [status, output] = Run("mono '" + checker_ + "' check '" + MainPath() + "'");
    EXPECT_EQ(status, 0) << output;
}

TEST_F(SaveInteropTest, WeLoadTheRuntimeFormattersFile) {
    const auto [status, output] = Run("mono '" + checker_ + "' write '" + MainPath() + "'");
    ASSERT_EQ(status, 0) << output;

    Engine::LogCapture capture;
    DataStorage storage("data.dat");
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(storage.data().data.size(), 20u);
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
}

}  // namespace
}  // namespace Kelvane::DataStorage
