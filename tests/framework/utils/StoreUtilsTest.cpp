/*
 * Checks that opening the store hands this application's market link to the URL handler.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "framework/utils/StoreUtils.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Utils {
namespace {

class StoreUtilsTest : public Engine::Testing::EngineTest {
protected:
    // The handler captures a local of the test by reference, so it has to be removed once the test
    // body has ended.
    void TearDown() override {
        Engine::Application::SetURLHandler(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(StoreUtilsTest, OpensTheStorePageOfThisApplication) {
    std::string handed;
    Engine::Application::SetURLHandler([&](const std::string& url) { handed = url; });
    StoreUtils::OpenStore();
    EXPECT_EQ(handed, "market://details?id=com.torvask.game");
    EXPECT_EQ(Engine::Application::lastOpenedURL(), handed);
}

}  // namespace
}  // namespace Kelvane::Utils
