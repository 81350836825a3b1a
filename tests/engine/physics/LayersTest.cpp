/*
 * Checks that layer names and the layer collision matrix are taken from JSON settings, and that
 * bad settings are refused as a whole. Tests apply a settings object or load a file, then read the
 * outcome back through Layers and Physics. That state is global, so the fixture puts a plain
 * "Default" set back after each test.
 */
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"

namespace Engine {
namespace {

// Pads the names with empty strings up to Layers::kCount, so a case spells out just the layers it
// needs.
nlohmann::json Settings(std::vector<std::string> named, nlohmann::json matrix = nlohmann::json::object()) {
    named.resize(Layers::kCount);
    return {{"layers", named}, {"layerCollisionMatrix", matrix}};
}

class LayersTest : public Testing::EngineTest {
protected:
    // Without this the names of one test would leak into the next, and the checks that "Ground" is
    // unknown would fail.
    void TearDown() override {
        std::string error;
        Layers::Apply(Settings({"Default"}), error);
        EngineTest::TearDown();
    }
};

TEST_F(LayersTest, NamesMasksAndMatrixFromSettings) {
    std::string error;
    ASSERT_TRUE(Layers::Apply(Settings({"Default", "Ground", "Player", "Enemy", "Cover"},
                                       {{"Cover", nlohmann::json::array()}, {"Player", {"Enemy", "Ground"}}}),
                              error))
        << error;
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 3);
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(2), "Player");
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
    // An unknown name adds no bit: 2 | 8 = 10.
    EXPECT_EQ(Layers::GetMask({"Ground", "Enemy", "Nothing"}), (1 << 1) | (1 << 3));

    // Cover (4) has an empty row, so it meets nothing, itself included. Player (2) meets 3 and 1
    // alone, in both directions. Default and Enemy have no row and still meet each other.
    const struct {
        int a, b;
        bool ignored;
    } pairs[] = {
        {2, 3, false}, {3, 2, false}, {2, 1, false}, {2, 0, true},  {2, 2, true},
        {4, 0, true},  {0, 4, true},  {4, 4, true},  {0, 3, false}, {3, 3, false},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(p.a, p.b), p.ignored) << p.a << " " << p.b;
    }
    // A reset of the runtime returns to the settings' matrix, not to "everything meets".
    Physics::IgnoreLayerCollision(0, 3);
    Runtime::Reset();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 3));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 0));
}

TEST_F(LayersTest, BadSettingsChangeNothing) {
    const nlohmann::json cases[] = {
        nlohmann::json::array(),
        {{"layers", {"Default", "Ground"}}},
        Settings({"Default", "Ground", "Ground"}),
        Settings({"Default", "Ground"}, {{"Wall", nlohmann::json::array()}}),
        Settings({"Default", "Ground"}, {{"Ground", {"Wall"}}}),
        Settings({"Default", "Ground"}, {{"Ground", "Default"}}),
    };
    for (const nlohmann::json& settings : cases) {
        SCOPED_TRACE(settings.dump());
        // Fresh for each case, so an earlier message cannot pass for this one.
        std::string error;
        EXPECT_FALSE(Layers::Apply(settings, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
    }
    // Load has no error string to fill; its failure shows in the log, with the path.
    LogCapture log;
    EXPECT_FALSE(Layers::Load("no/such/settings.json"));
    EXPECT_TRUE(log.Contains("no/such/settings.json", LogLevel::Error));
}

TEST_F(LayersTest, TheGamesSettingsFileLoads) {
    ASSERT_TRUE(Layers::Load(TORVASK_SOURCE_DIR "/content/settings.json"));
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    // -1 means unknown, so these check that the name exists and leave its index free.
    EXPECT_GE(Layers::NameToLayer("Cover"), 0);
    EXPECT_GE(Layers::NameToLayer("Ground"), 0);
    EXPECT_GE(Layers::NameToLayer("Wall"), 0);
}

}  // namespace
}  // namespace Engine
