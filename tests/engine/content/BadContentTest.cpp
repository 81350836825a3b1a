/*
 * Loads deliberately broken content and compares the errors with an exact table, then checks which
 * paths the resource lookup serves or refuses. In the first test, load errors and scene-building
 * errors end up in one list, which is matched entry by entry and then by total size. The resource
 * tests use the valid content first and then a scratch folder with symbolic links, which is
 * indexed in its place. Refusals are read from the captured log, because the lookup itself only
 * returns an empty result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

namespace Test {
namespace {

using Engine::Content;
using Engine::ContentError;

// Each bad input gives one error naming the file, the JSON pointer inside it and the reason; loading goes on.
class BadContentTest : public ContentTest {};

TEST_F(BadContentTest, EachBadInputIsOneErrorWithFilePointerAndReason) {
    Load("invalid");
    const std::string root = ContentRoot("invalid");
    Engine::Scene& scratch = Engine::Scenes::Create("Scratch");
    const auto sceneErrors = Content::BuildScene("Broken", scratch);
    // The fixture's list holds only what loading returned. Scene errors come back from the build
    // call, so they are appended here for the table and the final count to cover both.
    errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());

    const std::string bad = root + "/assets/bad.json";
    const std::string refs = root + "/prefabs/BadRefs.json";
    const std::string scene = root + "/scenes/Broken.json";
    // The pointers count from zero, so "/assets/4/$name" is the fifth entry of the file. An entry
    // may appear twice: assets/10 has two bad fields and gives one error for each.
    const std::vector<ContentError> expected = {
        {bad, "/assets/0/$type", "unknown type \"Test::Nope\""},
        {bad, "/assets/1/speeed", "unknown field \"speeed\" on Test::Settings"},
        {bad, "/assets/2/count", "expected an integer, found a string"},
        {bad, "/assets/3/next", "unknown asset \"missing\""},
        {bad, "/assets/4/$name", "duplicate asset name \"s1\" (first defined in " + bad + ")"},
        {bad, "/assets/5/onChanged/0/method", "\"channel\" has no operation \"Explode\""},
        {bad, "/assets/6/onChanged/0/method",
         "operation \"SetText\" takes string, but the list raises int32 and the binding has no \"arg\""},
        {bad, "/assets/7/onChanged/0/method", "operation \"Raise\" takes no argument, but the binding gives one"},
        {bad, "/assets/8/onChanged/0/arg", "expected an integer, found a string"},
        // assets/9 names the broken "ghost": already reported, so no second error.
        {bad, "/assets/10/next", "asset \"channel\" is a Test::Channel, not a Test::Settings"},
        {bad, "/assets/10/prefab", "unknown prefab \"Missing\""},
        {refs, "/components/0/label", "\"./Plain\" has no Test::Marker"},
        {refs, "/components/0/target", "no object \"./Nope\" in this file"},
        {refs, "/components/0/anchor", "the path \"../Up\" leaves the file"},
        {refs, "/components/1/$type", "unknown type \"Test::Missing\""},
        {refs, "/children/1/$prefab", "unknown prefab \"Absent\""},
        {refs, "/children/2/$prefab", "prefab \"BadRefs\" includes itself"},
        {scene, "/objects/0/colour", "unknown object member \"colour\""},
        {scene, "/objects/0/components/0/onPing/0/target", "no object \"/Y\" in this file"},
    };
    // Each entry may sit anywhere in the list, so the order of reporting is not fixed by this
    // test. An extra or repeated error would pass this loop, and only the size check further down
    // catches it.
    for (const ContentError& want : expected) {
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const ContentError& got) {
            return got.file == want.file && got.pointer == want.pointer && got.reason == want.reason;
        });
        EXPECT_TRUE(found) << want.ToString();
        // Errors are both returned and logged, and the log line has to contain the same text that
        // ToString gives.
        EXPECT_TRUE(log.Contains(want.ToString(), Engine::LogLevel::Error)) << want.ToString();
    }
    // Plus the malformed file, whose reason carries the parser's position.
    const auto malformed = std::find_if(errors.begin(), errors.end(), [&](const ContentError& got) {
        return got.file == root + "/assets/malformed.json";
    });
    // This has to stop the test on failure, since the next lines dereference the iterator.
    ASSERT_NE(malformed, errors.end());
    EXPECT_EQ(malformed->pointer, "");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(malformed->reason.rfind("malformed JSON: ", 0), 0u) << malformed->reason;
    EXPECT_NE(malformed->reason.find("line 3"), std::string::npos) << malformed->reason;
    // The table has 19 entries and the malformed file adds one, so exactly 20 errors are accepted.
    EXPECT_EQ(errors.size(), expected.size() + 1) << "no error is reported twice or as a follow-on";

    // What could be loaded was loaded.
    auto* s10 = Content::Find<Settings>("s10");
    ASSERT_NE(s10, nullptr);
    // The asset can be found although its reference stayed null, so one bad field does not discard
    // the whole entry.
    EXPECT_EQ(s10->next, nullptr);
    EXPECT_NE(Content::FindPrefab("BadRefs"), nullptr);
    EXPECT_EQ(Content::FindAsset("ghost"), nullptr);
}

class ResourcesTest : public ContentTest {};

TEST_F(ResourcesTest, ServesPackagedFilesByPathWithoutExtensionAndRefusesPathsOutOfTheTree) {
    Load("valid");
    EXPECT_EQ(Engine::Resources::LoadBytes("Paths/Path_3"), (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(Engine::Resources::LoadText("greeting"), std::string("hello\n"));
    // A well-formed path with no file behind it gives an empty result without an error, unlike the
    // refused paths below.
    EXPECT_FALSE(Engine::Resources::LoadText("Paths/Path_4"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "a missing resource is the caller's to report";

    // The second path first goes down and then climbs two levels, ending at "../assets/settings".
    // "./greeting" would stay inside the tree and is refused all the same, so the form of the path
    // counts and not only where it leads.
    for (const char* path : {"../assets/settings", "Paths/../../assets/settings", "/etc/hostname", "./greeting", ""}) {
        SCOPED_TRACE(path);
        // Clearing for each path means the message must come from this call.
        log.Clear();
        EXPECT_FALSE(Engine::Resources::LoadBytes(path));
        EXPECT_TRUE(
            log.Contains("Resources: refused \"" + std::string(path) + "\": not a path inside content/resources",
                         Engine::LogLevel::Error));
    }
}

TEST_F(ResourcesTest, LinkToAFileOutsideTheTreeIsLeftOutOfTheTable) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    // Leftovers under the same name are removed first, because creating a link that already exists
    // throws.
    const fs::path scratch = fs::temp_directory_path() / ("torvask-resources-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "resources");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything is indexed or read.
    std::ofstream(scratch / "secret.txt") << "secret";
    std::ofstream(scratch / "resources" / "inside.txt") << "inside";
    fs::create_symlink(scratch / "secret.txt", scratch / "resources" / "outside.txt");
    fs::create_symlink(scratch / "resources" / "inside.txt", scratch / "resources" / "alias.txt");

    Engine::Resources::Index(scratch / "resources");
    EXPECT_TRUE(
        log.Contains("Resources: left out \"outside\": it points outside content/resources", Engine::LogLevel::Error));
    EXPECT_FALSE(Engine::Resources::LoadText("outside"));
    EXPECT_EQ(Engine::Resources::LoadText("alias"), std::string("inside")) << "a link within the tree is served";
    EXPECT_EQ(Engine::Resources::LoadText("inside"), std::string("inside"));
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace Test
