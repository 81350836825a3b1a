/*
 * Gives the content loader input it has to turn down: malformed JSON, objects and prefabs nested
 * too deep, links that leave the content folder, pipes, and oversized images. Most tests write a
 * content tree to a temporary folder, load it into the fixture's errors list and look up each
 * file's error there; the first one loads a prepared folder, and the image test calls the texture
 * directly. Each test also checks that sound content beside the bad still loads, or that a value
 * right at the limit is accepted. Problems with picture and sound files are looked for in the log
 * instead of the errors list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

namespace fs = std::filesystem;
using Engine::Content;
using Engine::ContentError;
using Engine::LogLevel;

class HostileContentTest : public ContentTest {
protected:
    // Compares the whole path as text, so callers must spell it as the loader does: the root with
    // forward slashes, then the relative path. The result points into errors and holds only until
    // that list is next changed; it is null when the file has no error.
    const ContentError* FindError(const std::string& file) const {
        const auto found =
            std::find_if(errors.begin(), errors.end(), [&](const ContentError& error) { return error.file == file; });
        return found == errors.end() ? nullptr : &*found;
    }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before any load begins. Binary mode writes the text byte for byte.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

// A number the parser cannot hold and a NUL byte (after which the parser would read nothing) are each one error of
// their file; the other files load.
TEST_F(HostileContentTest, MalformedFilesAreOneErrorEachAndLoadingGoesOn) {
    Load("hostile");
    const std::string root = ContentRoot("hostile");
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"/assets/number-overflow.json", "malformed JSON: [json.exception.out_of_range.406] number overflow"},
        {"/assets/nul-byte.json", "malformed JSON: a NUL byte at offset 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ContentError* error = FindError(root + c.file);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->pointer, "");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: whatever the parser adds after the expected words is left open.
        EXPECT_EQ(error->reason.rfind(c.reason, 0), 0u) << error->reason;
    }
    // Equal counts mean that no file beyond the two listed has an error, and neither of them has a
    // second one.
    EXPECT_EQ(errors.size(), std::size(cases));
    EXPECT_EQ(Content::FindAsset("hidden"), nullptr);
    ASSERT_NE(Content::Find<Settings>("plain"), nullptr);
    EXPECT_EQ(Content::Find<Settings>("plain")->count, 3);

    // Layers::Load reports to the log and by its result, not through errors. Clearing first makes
    // sure that the match below comes from this call and not from the content load above.
    log.Clear();
    EXPECT_FALSE(Engine::Layers::Load(root + "/settings.json"));
    EXPECT_TRUE(log.Contains("malformed JSON: [json.exception.out_of_range.406]", LogLevel::Error));
}

// Objects nested `levels` deep, written out as children of children; `innermost` is the deepest object.
std::string Nested(int levels, const std::string& innermost = "{}") {
    // Wraps the innermost object in levels - 1 parents, so Nested(1) is "{}" and Nested(3) has two
    // parents around it. Loops rather than recursion build the text, so 10000 levels cost no stack
    // here. An innermost object that brings levels of its own adds them on top.
    std::string text;
    for (int i = 1; i < levels; ++i)
        text += "{ \"children\": [ ";
    text += innermost;
    for (int i = 1; i < levels; ++i)
        text += " ] }";
    return text;
}

// An object without children has height 1; otherwise it is one more than its tallest child. This
// recurses as well, but is called only for prefabs that were accepted, which are at most 256 high.
int HeightOf(const Engine::Transform& transform) {
    int height = 0;
    for (const Engine::Transform* child : transform.children())
        height = std::max(height, HeightOf(*child));
    return height + 1;
}

// Building, copying and enabling walk objects recursively, so content may nest them at most 256 levels deep, prefab
// instances counted with what they bring.
TEST_F(HostileContentTest, ObjectsNestAtMost256LevelsDeep) {
    // This object is one level and the instance below it brings the 200 of Tall. Nested(56,
    // holdsTall) therefore has 55 wrappers + 1 + 200 = 256 levels and is accepted, while one more
    // wrapper makes 257. The text of that file alone is far below the limit, so only a count that
    // includes the instance can refuse it.
    const std::string holdsTall = R"({ "children": [ { "$prefab": "Tall" } ] })";
    struct Case {
        const char* name;
        std::string prefab;
        int height;  // of the built prefab; 0 when it is refused
    };
    const Case cases[] = {
        {"Tall", Nested(200), 200},
        {"Deepest", Nested(256), 256},
        {"TooDeep", Nested(257), 0},
        {"FarTooDeep", Nested(10000), 0},
        {"HoldsTall", Nested(56, holdsTall), 256},
        {"HoldsTallTooDeep", Nested(57, holdsTall), 0},
    };
    const fs::path root = Engine::Testing::FreshTempFolder("deep-content");
    // All files are written before the load, because two of them refer to Tall by name.
    for (const Case& c : cases)
        Write(root / "prefabs" / (std::string(c.name) + ".json"), c.prefab);
    Engine::RegisterTypes(Engine::Registry::Instance());
    errors = Content::Load(root);

    size_t refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentError* error = FindError((root / "prefabs" / (std::string(c.name) + ".json")).generic_string());
        if (c.height > 0) {
            EXPECT_EQ(error, nullptr);
            ASSERT_NE(Content::FindPrefab(c.name), nullptr);
            // Measures the built objects, not the text, so for HoldsTall it also shows that the
            // whole instance was put in place.
            EXPECT_EQ(HeightOf(Content::FindPrefab(c.name)->transform()), c.height);
        } else {
            // Counted so that the total below can rule out further errors, such as one for each
            // level beyond the limit. Three of the six cases are refused.
            ++refused;
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->reason, "objects nest deeper than 256 levels");
        }
    }
    EXPECT_EQ(errors.size(), refused) << "one error for each refused prefab";
    fs::remove_all(root);
}

// Prefabs built on the way while building another recurse too: a chain of 300 files, each holding the next, stops at
// 256 with one error; each file still loads on its own.
TEST_F(HostileContentTest, PrefabsReferToOneAnotherAtMost256Deep) {
    const fs::path root = Engine::Testing::FreshTempFolder("chained-content");
    for (int i = 0; i < 300; ++i) {
        // For i = 0 this gives a children list holding an instance of Link1. The last file,
        // Link299, gets no children and so ends the chain.
        const std::string next =
            i + 1 < 300 ? R"(, "children": [ { "$prefab": "Link)" + std::to_string(i + 1) + R"(" } ])" : "";
        // Every root object has the same name, "Link"; the prefabs are told apart by their file
        // names, which is what FindPrefab is asked for below.
        Write(root / "prefabs" / ("Link" + std::to_string(i) + ".json"), "{ \"name\": \"Link\"" + next + " }");
    }
    Engine::RegisterTypes(Engine::Registry::Instance());
    errors = Content::Load(root);
    // An ASSERT, because the next line reads errors[0] and must not run on an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].reason, "prefabs refer to one another more than 256 deep");
    for (int i = 0; i < 300; ++i)
        EXPECT_NE(Content::FindPrefab("Link" + std::to_string(i)), nullptr) << i;
    fs::remove_all(root);
}

// Every file content names is read only when its real path lies inside the content folder, and only when it is a
// regular file: a link may lead anywhere and a FIFO would block the loader for ever.
TEST_F(HostileContentTest, FilesOutsideTheContentFolderOrNotRegularAreRefused) {
    // The content folder and its outside neighbour share one parent: the links really leave the
    // content root, and a single remove_all at the end clears both.
    const fs::path scratch = Engine::Testing::FreshTempFolder("linked-content");
    const fs::path root = scratch / "content";
    const fs::path outside = scratch / "outside";
    // The three outside files are well-formed content, so where they lie is the only ground for
    // refusing them.
    Write(outside / "asset.json", R"({ "assets": [ { "$type": "Test::Settings", "$name": "smuggled" } ] })");
    Write(outside / "object.json", R"({ "name": "Smuggled" })");
    Write(outside / "scene.json", R"({ "objects": [ { "name": "Smuggled" } ] })");
    Write(root / "prefabs/Inside.json", R"({ "name": "Inside" })");
    Write(root / "assets/files.json", R"({ "assets": [
        { "$type": "Engine::Texture2D", "$name": "PasswordFile", "file": "art/passwd.png" },
        { "$type": "Engine::Texture2D", "$name": "Pipe", "file": "art/pipe.png" },
        { "$type": "Engine::AudioClip", "$name": "Zeros", "file": "sounds/zero.wav" },
        { "$type": "Engine::AudioClip", "$name": "PipeSound", "file": "sounds/pipe.wav" }
    ] })");
    // Neither create_symlink nor mkfifo makes missing parent folders. Write has already made
    // prefabs and assets, but not these three.
    fs::create_directories(root / "art");
    fs::create_directories(root / "sounds");
    fs::create_directories(root / "scenes");
    fs::create_symlink(outside / "asset.json", root / "assets/linked.json");
    fs::create_symlink(outside / "object.json", root / "prefabs/Linked.json");
    // The counterpart to the refused links: its target is inside the root, so it must load as a
    // prefab of its own name.
    fs::create_symlink(root / "prefabs/Inside.json", root / "prefabs/Alias.json");
    fs::create_symlink(outside / "scene.json", root / "scenes/Linked.json");
    fs::create_symlink("/etc/passwd", root / "art/passwd.png");
    // This target is outside the folder and also not a regular file. The message expected below
    // names the place, so that is the ground reported when both apply. Reading it would never
    // reach an end.
    fs::create_symlink("/dev/zero", root / "sounds/zero.wav");
    // Nothing writes to these pipes, so a loader that opened one for reading would hang the test
    // instead of failing it. Mode 0600 lets the owner read them, which rules out permissions as
    // the cause of the refusal.
    ASSERT_EQ(::mkfifo((root / "art/pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "sounds/pipe.wav").c_str(), 0600), 0);

    Engine::RegisterTypes(Engine::Registry::Instance());
    // Makes Test::Settings a known type, so that the smuggled asset could not be turned down
    // merely for its type.
    RegisterTestTypes(Engine::Registry::Instance());
    errors = Content::Load(root);
    Engine::Scene& scratchScene = Engine::Scenes::Create("Scratch");
    // BuildScene returns its errors separately; they are joined to the others so that FindError
    // covers the scene file too.
    const auto sceneErrors = Content::BuildScene("Linked", scratchScene);
    errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());

    const std::string outsideReason = "lies outside " + root.generic_string();
    for (const char* file : {"assets/linked.json", "prefabs/Linked.json", "scenes/Linked.json"}) {
        SCOPED_TRACE(file);
        const ContentError* error = FindError((root / file).generic_string());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->reason, outsideReason);
    }
    EXPECT_EQ(Content::FindAsset("smuggled"), nullptr);
    EXPECT_EQ(Content::FindPrefab("Linked"), nullptr);
    EXPECT_TRUE(scratchScene.rootObjects().empty());
    ASSERT_NE(Content::FindPrefab("Alias"), nullptr) << "a link that stays inside the folder is followed";

    // The first and third texts stop after "outside" because the log match needs only a part of
    // the message; the pipe messages are given up to the closing bracket.
    const struct {
        const char* logged;
    } files[] = {
        {"Texture2D 'PasswordFile': cannot read \"art/passwd.png\" (it lies outside"},
        {"Texture2D 'Pipe': cannot read \"art/pipe.png\" (it is not a regular file)"},
        {"AudioClip 'Zeros': cannot read \"sounds/zero.wav\" (it lies outside"},
        {"AudioClip 'PipeSound': cannot read \"sounds/pipe.wav\" (it is not a regular file)"},
    };
    for (const auto& file : files)
        EXPECT_TRUE(log.Contains(file.logged, LogLevel::Error)) << file.logged;
    // The asset itself still exists under its name, only without a picture, so its width is 0.
    EXPECT_EQ(Content::Find<Engine::Texture2D>("PasswordFile")->width(), 0);
    fs::remove_all(scratch);
}

// The image header is read before anything is decoded: a small file of a huge picture is refused.
TEST_F(HostileContentTest, ImagesOfMoreThan8192PixelsASideAreRefusedBeforeDecoding) {
    struct Case {
        int width;
        int height;
        bool loads;
    };
    // One side is kept at 1 so that the picture stays tiny in memory while the other side is just
    // at or past the limit. The 0 by 0 case is no picture at all: it passes an empty byte list to
    // LoadImage.
    const Case cases[] = {{8192, 1, true}, {8193, 1, false}, {1, 8193, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The cast comes before the multiplication, so the pixel count is worked out in size_t and
        // not in int.
        const auto png =
            c.width > 0 ? Engine::EncodePNG(c.width, c.height, std::vector<Engine::Color32>(size_t(c.width) * c.height))
                        : std::vector<uint8_t>{};
        Engine::Texture2D texture;
        EXPECT_EQ(texture.LoadImage(png), c.loads);
        EXPECT_EQ(texture.width(), c.loads ? c.width : 0);
    }
}

}  // namespace
}  // namespace Test
