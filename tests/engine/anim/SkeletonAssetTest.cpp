/*
 * Checks how skeleton JSON becomes an asset and how unusable input is turned down. The first test
 * reads the fixture and looks at defaults, ordering and lookups. The second breaks one detail of
 * that document at a time and expects a null result with an error that names the path of the
 * problem. The last goes through files on disk, where reading and JSON syntax can fail before the
 * skeleton itself is examined.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAsset.h"
#include "tests/engine/anim/SkeletonFixture.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

using Engine::SkeletonAsset;
using nlohmann::json;

TEST(SkeletonAssetTest, ReadsBonesSlotsSkinsAndAnimations) {
    auto asset = ParseSkeleton(kTestSkeleton);
    ASSERT_TRUE(asset);
    ASSERT_EQ(asset->bones().size(), 3u);
    // Parents are stored as indices into the bone list, with -1 for none. The arm's parent 1 is
    // the body, which has to be listed before it.
    EXPECT_EQ(asset->bones()[0].parent, -1);
    EXPECT_EQ(asset->bones()[2].parent, 1);
    EXPECT_FLOAT_EQ(asset->bones()[2].rotation, 90.0f);
    EXPECT_FLOAT_EQ(asset->bones()[1].scaleX, 1.0f) << "unset scales are 1";

    EXPECT_EQ(asset->slots()[0].color, Engine::Color(1, 0, 0, 1));
    // A slot without a colour is white, which changes nothing when multiplied with the
    // attachment's colour.
    EXPECT_EQ(asset->slots()[1].color, Engine::Color::white());
    EXPECT_EQ(asset->defaultSkin().name(), "default");
    const Engine::Attachment* hand = asset->defaultSkin().Find(1, "hand");
    ASSERT_NE(hand, nullptr);
    // Whether an attachment counts as textured depends on its "texture" entry; the torso has none
    // and is drawn as a flat quad.
    EXPECT_TRUE(hand->textured());
    EXPECT_FALSE(asset->defaultSkin().Find(0, "torso")->textured());
    ASSERT_NE(asset->FindSkin("big"), nullptr);
    EXPECT_EQ(asset->FindSkin("big")->Find(0, "torso")->color, Engine::Color::blue());
    // A skin's own lookup does not fall back to the default skin; that happens only when a
    // Skeleton fills its slots.
    EXPECT_EQ(asset->FindSkin("big")->Find(1, "hand"), nullptr);

    const Engine::SkeletalClip* walk = asset->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->duration, 1.0f);
    // The fixture lists them as end (1), left (0), right (0.5), so this order can only come from
    // sorting.
    ASSERT_EQ(walk->events.size(), 3u);
    EXPECT_EQ(walk->events[0].name, "left") << "events are kept in time order";
    EXPECT_EQ(walk->events[2].name, "end");
    // The curve belongs to the key that starts the stretch, and a key without one is linear.
    EXPECT_TRUE(walk->timelines[0].translate[0].stepped);
    EXPECT_FALSE(walk->timelines[0].rotate[0].stepped);
    const auto& scale = asset->FindAnimation("jump")->timelines[0].scale;
    // The first "jump" key has only a time. Scale defaults to 1, not 0, so that the bone keeps its
    // size.
    EXPECT_FLOAT_EQ(scale[0].x, 1.0f) << "a scale key without values is 1";
    EXPECT_FLOAT_EQ(scale[1].y, 3.0f);
    EXPECT_EQ(asset->FindAnimation("run"), nullptr);
}

TEST(SkeletonAssetTest, RejectsBadDocumentsWithThePathOfTheProblem) {
    // The last two flags make the parser throw on bad syntax and skip comments; the fixture
    // contains a comment, so it would not parse without the second.
    const auto base = [] { return json::parse(kTestSkeleton, nullptr, true, true); };
    struct Case {
        const char* what;
        void (*edit)(json&);
        const char* expected;
    };
    // Each entry makes one edit to a valid document. The expected text is a fragment: some give
    // the whole message, others just the path. Paths point at the item that breaks the rule:
    // moving the first translate key to 0.75 puts it after the second at 0.5, so the error names
    // index 1. The duration cases surround the floor: 0.0009 is below 0.001 and refused, while the
    // fixture's "empty" shows that exactly 0 is accepted.
    const Case cases[] = {
        {"no bones", [](json& d) { d["bones"] = json::array(); }, "bones: a non-empty array"},
        {"unknown member", [](json& d) { d["bones"][0]["colour"] = 1; }, "bones[0].colour: unknown member"},
        {"duplicate bone", [](json& d) { d["bones"][2]["name"] = "body"; }, "bones[2].name"},
        {"parent listed later", [](json& d) { d["bones"][1]["parent"] = "arm"; }, "bones[1].parent"},
        {"number as text", [](json& d) { d["bones"][1]["x"] = "1"; }, "bones[1].x: must be a number"},
        {"slot on no bone", [](json& d) { d["slots"][0]["bone"] = "leg"; }, "slots[0].bone"},
        {"bad colour", [](json& d) { d["slots"][0]["color"] = "#12"; }, "slots[0].color"},
        {"setup attachment in no skin", [](json& d) { d["slots"][1]["attachment"] = "fist"; }, "slots[1].attachment"},
        {"skin of an unknown slot", [](json& d) { d["skins"]["big"]["leg"] = json::object(); }, "skins.big.leg"},
        {"attachment without size", [](json& d) { d["skins"]["big"]["body"]["torso"].erase("width"); },
         "skins.big.body.torso.width: is required"},
        {"no duration", [](json& d) { d["animations"]["hit"].erase("duration"); }, "animations.hit.duration"},
        {"duration of nearly nothing", [](json& d) { d["animations"]["hit"]["duration"] = 1e-15; },
         "animations.hit.duration: must be 0 or at least 0.001 seconds"},
        {"duration under the floor", [](json& d) { d["animations"]["hit"]["duration"] = 0.0009; },
         "animations.hit.duration: must be 0 or at least 0.001 seconds"},
        {"negative duration", [](json& d) { d["animations"]["hit"]["duration"] = -1; }, "animations.hit.duration"},
        {"key after the end", [](json& d) { d["animations"]["walk"]["bones"]["body"]["rotate"][1]["time"] = 2; },
         "animations.walk.bones.body.rotate[1].time"},
        {"keys out of order", [](json& d) { d["animations"]["walk"]["bones"]["body"]["translate"][0]["time"] = 0.75; },
         "animations.walk.bones.body.translate[1].time: keys must be in time order"},
        {"unknown curve", [](json& d) { d["animations"]["hit"]["bones"]["arm"]["rotate"][0]["curve"] = "bezier"; },
         "animations.hit.bones.arm.rotate[0].curve"},
        {"keys of an unknown bone", [](json& d) { d["animations"]["hit"]["bones"]["leg"] = json::object(); },
         "animations.hit.bones.leg"},
        {"event after the end", [](json& d) { d["animations"]["walk"]["events"][0]["time"] = 1.5; },
         "animations.walk.events[0].time"},
        {"event without a name", [](json& d) { d["animations"]["walk"]["events"][1]["name"] = ""; },
         "animations.walk.events[1].name"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case keeps the edits from piling up, so an error can only come
        // from the current one.
        json document = base();
        c.edit(document);
        std::string error;
        EXPECT_EQ(SkeletonAsset::Parse(document, "bad", error), nullptr) << c.what;
        // Searches for the fragment anywhere in the message, and prints the whole message if it is
        // absent.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SkeletonAssetTest, LoadReportsUnreadableAndMalformedFiles) {
    const std::filesystem::path folder = Engine::Testing::FreshTempFolder("skeleton_load");
    std::filesystem::create_directories(folder);
    // The temporary streams close at the end of their statements, so Load finds complete files.
    // This one contains a comment, which Load therefore has to accept as well.
    std::ofstream(folder / "good.json") << kTestSkeleton;
    // The array is never closed, so this fails as JSON before any skeleton rule is applied.
    std::ofstream(folder / "broken.json") << "{ \"bones\": [ ";

    // Shared by all three loads. Each failing call must put its own message here, since the checks
    // look for the file name of that call.
    std::string error;
    auto good = SkeletonAsset::Load((folder / "good.json").string(), "good", error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->name(), "good");

    EXPECT_EQ(SkeletonAsset::Load((folder / "broken.json").string(), "broken", error), nullptr);
    EXPECT_NE(error.find("broken.json: malformed JSON: "), std::string::npos) << error;
    // This file was never written, and the message must differ from the one for bad syntax.
    EXPECT_EQ(SkeletonAsset::Load((folder / "missing.json").string(), "missing", error), nullptr);
    EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace Test
