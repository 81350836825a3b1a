/*
 * Loads one content folder twice, once keeping developer-only content and once dropping it, and
 * checks both results with a single test body. The parameter sets the switch before loading, and
 * most checks compare "is it there" with that parameter. Scene errors join the load errors, and
 * the names of the scene's root objects are kept for the test. The error list must be the same in
 * both runs, so dropped content may not cause errors of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

namespace Test {
namespace {

using Engine::Content;
using Engine::ContentError;
using Engine::GameObject;

// The same content loaded as a development build keeps it and as a release build drops it.
class DeveloperContentTest : public ContentTest, public ::testing::WithParamInterface<bool> {
protected:
    // The switch has to be set before Load so that loading and the scene build both run under it.
    void SetUp() override {
        ContentTest::SetUp();
        Content::SetDeveloperContent(GetParam());
        Load("developer");
        Engine::Scene& scene = Engine::Scenes::Create("Scratch");
        const auto sceneErrors = Content::BuildScene("Main", scene);
        errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
        for (GameObject* root : scene.rootObjects())
            sceneRoots.push_back(root->name());
    }
    // The switch is static and outlives the fixture, so it is put back to the value of this build.
    // Otherwise the last parameter would carry over into later tests in the same process.
    void TearDown() override {
        Content::SetDeveloperContent(kDevelopmentBuild);
        ContentTest::TearDown();
    }

    // Searches direct children only and returns the first with that name, or null when there is
    // none, which is how a dropped object shows up.
    static GameObject* Child(GameObject& parent, const std::string& name) {
        for (Engine::Transform* child : parent.transform().children()) {
            if (child->gameObject().name() == name)
                return &child->gameObject();
        }
        return nullptr;
    }

#ifdef TORVASK_DEVELOPER_TOOLS
    static constexpr bool kDevelopmentBuild = true;
#else
    static constexpr bool kDevelopmentBuild = false;
#endif
    std::vector<std::string> sceneRoots;
};

TEST_P(DeveloperContentTest, DevelopmentBuildsKeepItReleaseBuildsDropItAndItsReferencesReadEmpty) {
    const bool keep = GetParam();
    auto* plain = Content::Find<Settings>("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Content::FindAsset("devSettings") != nullptr, keep) << "asset files under a developer folder";
    EXPECT_EQ(Content::FindAsset("inlineDev") != nullptr, keep) << "an asset entry marked developer-only";
    // The null check is needed for the dropping run: both sides are then null and would compare
    // equal, giving true where false is expected.
    EXPECT_EQ(plain->next == Content::FindAsset("devSettings") && plain->next != nullptr, keep);
    EXPECT_EQ(plain->prefab != nullptr, keep) << "a prefab reference into a developer folder";
    EXPECT_EQ(Content::Find<Settings>("pointsAtInline")->next != nullptr, keep);
    // Only the marked binding goes and the other stays, so the list shrinks from two to one
    // instead of being emptied.
    EXPECT_EQ(plain->onChanged.size(), keep ? 2u : 1u) << "a developer-only binding";
    EXPECT_EQ(Content::FindPrefab("developer/Panel") != nullptr, keep);

    GameObject* screen = Content::FindPrefab("Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(Child(*screen, "Kept"), nullptr);
    EXPECT_EQ(Child(*screen, "Cheats") != nullptr, keep) << "a developer-only object with its subtree";
    EXPECT_EQ(Child(*screen, "Panel") != nullptr, keep) << "an instance of a developer prefab";
    EXPECT_EQ(screen->GetComponent<DevTool>() != nullptr, keep) << "a developer-only component";
    auto* relay = screen->GetComponent<Relay>();
    ASSERT_NE(relay, nullptr);
    // These three fields hold different kinds of reference: an object, a transform and a
    // component. All of them must read null when their target was dropped.
    EXPECT_EQ(relay->target.Get() != nullptr, keep);
    EXPECT_EQ(relay->anchor.Get() != nullptr, keep);
    EXPECT_EQ(relay->label.Get() != nullptr, keep);
    EXPECT_EQ(relay->onPing.size(), keep ? 2u : 1u);

    const auto scenes = Content::sceneNames();
    // When content is kept, the name must be listed exactly once, so a duplicate fails too.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "developer/Tools") == 1, keep);
    EXPECT_EQ(Content::HasScene("developer/Tools"), keep);
    EXPECT_EQ(std::count(sceneRoots.begin(), sceneRoots.end(), "Tools") == 1, keep);

    // The only errors, in either build: a developer type outside developer content and a mark that is no switch.
    // Nothing dropped is reported as unresolved.
    const std::string root = ContentRoot("developer");
    // DevTool is reported here even in the run that keeps developer content, since what counts is
    // that the content around it is not marked developer-only.
    const std::vector<ContentError> expected = {
        {root + "/assets/misplaced.json", "/assets/0/$type", "Test::DevTool exists only in development builds"},
        {root + "/assets/misplaced.json", "/assets/1/developerOnly", "expected true or false, found a string"},
        {root + "/prefabs/Misplaced.json", "/components/0/$type", "Test::DevTool exists only in development builds"},
    };
    // The comparison below goes by index, so the sizes must match first. Unlike a search, it also
    // fixes the order: asset errors come before prefab errors.
    ASSERT_EQ(errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(errors[i].ToString(), expected[i].ToString());
    EXPECT_EQ(Content::FindAsset("strayTool"), nullptr);
    EXPECT_NE(Content::FindAsset("oddMark"), nullptr) << "a bad mark is reported, the entry still loads";
    GameObject* misplaced = Content::FindPrefab("Misplaced");
    ASSERT_NE(misplaced, nullptr);
    // Only the component with the error is left out; the prefab and its Marker still load.
    EXPECT_EQ(misplaced->GetComponent<DevTool>(), nullptr);
    EXPECT_NE(misplaced->GetComponent<Marker>(), nullptr);
}

// The names replace the default index, so a failing run ends in "/Development" or "/Release"
// instead of "/0" or "/1".
INSTANTIATE_TEST_SUITE_P(Builds, DeveloperContentTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Development" : "Release"; });

}  // namespace
}  // namespace Test
