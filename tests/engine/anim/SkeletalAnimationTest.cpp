/*
 * Plays the small fixture skeleton through the scene component, the canvas graphic and the shared
 * atlas, then reads back meshes, track times and texels. SetUp writes a throwaway content folder,
 * registers the reflected types, loads the content and parses the same skeleton directly. Tests
 * then create objects, advance simulated frames with StepFrames and compare the results with
 * numbers worked out from the fixture's keys. A frame of zero seconds is used where the drawing
 * must refresh without the animation moving on.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/anim/SkeletonAtlas.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/anim/SkeletonFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

using namespace Engine;

// Flat quads reach this far beyond their attachment on each side (the atlas's transparent border).
constexpr float kGrow = 1.0f + 2.0f * SkeletonAtlas::kFlatBorder / SkeletonAtlas::kFlatCore;

// The test skeleton with its hand image (2x1 pixels: red, green) in a content folder of its own.
class SkeletalAnimationTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path root = Engine::Testing::FreshTempFolder("skeleton_content");
        std::filesystem::create_directories(root / "art");
        const std::vector<uint8_t> png = EncodePNG(2, 1, {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255)});
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Content::Load reads the folder. Binary mode keeps the PNG bytes from
        // newline translation on platforms that do it.
        std::ofstream(root / "art" / "hand.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::filesystem::create_directories(root / "skeletons");
        std::filesystem::create_directories(root / "prefabs");
        std::ofstream(root / "skeletons" / "test.json") << kTestSkeleton;
        // Every setting here differs from a plain component, so the prefab test can tell that
        // skin, animation and time scale really came from the file.
        std::ofstream(root / "prefabs" / "Walker.json") << R"({ "components": [ {
            "$type": "Engine::SkeletalAnimation", "skeleton": "test", "animation": "walk", "loop": true,
            "initialSkin": "big", "timeScale": 2 } ] })";
        // This prefab is meant to fail: its skeleton name steps out of the skeletons folder. It
        // must yield the single entry expected in contentErrors.
        std::ofstream(root / "prefabs" / "Lost.json")
            << R"({ "components": [ { "$type": "Engine::SkeletalAnimation", "skeleton": "../test" } ] })";
        RegisterTypes(Registry::Instance());
        // One prefab is broken on purpose, so the log is captured from here until SetUp returns.
        LogCapture quiet;
        // The errors are stored instead of asserted here because one is expected; the prefab test
        // examines them.
        contentErrors = Content::Load(root);
        asset = ParseSkeleton(kTestSkeleton);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can dereference
        // asset without checking it.
        ASSERT_TRUE(asset);
    }

    // Hands the component a raw pointer to the fixture's asset. Ownership stays with the fixture,
    // so the asset has to outlive every use the component makes of it.
    SkeletalAnimation* Make(const char* name = "Hero") {
        auto* animation = GameObject::Create(name)->AddComponent<SkeletalAnimation>();
        animation->skeletonData = asset.get();
        return animation;
    }

    std::unique_ptr<SkeletonAsset> asset;
    std::vector<ContentError> contentErrors;
};

TEST_F(SkeletalAnimationTest, DrawsThePoseAsAMeshThatFollowsAnimationAndFacing) {
    SkeletalAnimation* hero = Make();
    hero->startingAnimation = "jump";
    // A frame of no length starts the animation and builds the mesh while the pose stays at time
    // 0.
    StepFrames(1, 0.0f);
    MeshRenderer* renderer = hero->meshRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), BuiltinShader::Character);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), hero->atlasTexture());
    EXPECT_EQ(hero->gameObject().GetComponentInChildren<MeshRenderer>(), renderer);

    // Held by reference across the later frames: the checks further down rely on the component
    // rewriting this same mesh instead of replacing it.
    const Mesh& mesh = *hero->mesh();
    ASSERT_EQ(mesh.vertexCount(), 8) << "two slots, one quad each";
    // Two quads of two triangles with three indices each make 12.
    EXPECT_EQ(mesh.GetTriangles(0).size(), 12u);
    // The torso (2 x 1 around the body bone at (0, 1)) at the start of "jump"; the hand a step nearer the viewer.
    EXPECT_EQ(mesh.vertices()[0], Vector3(-1.0f * kGrow, 1.0f - 0.5f * kGrow, 0.0f));
    // Vertices 0 and 2 are opposite corners. Without the border the torso would span x -1 to 1 and
    // y 0.5 to 1.5; kGrow widens it about its centre (0, 1).
    EXPECT_EQ(mesh.vertices()[2], Vector3(1.0f * kGrow, 1.0f + 0.5f * kGrow, 0.0f));
    // Vertices 4 to 7 belong to the hand, the second slot. Smaller z is nearer the viewer, so
    // later slots cover earlier ones.
    EXPECT_FLOAT_EQ(mesh.vertices()[4].z, -SkeletalAnimation::kSlotDepth);
    EXPECT_EQ(mesh.colors()[0], Color(1, 0, 0, 1)) << "slot colour times attachment colour";

    StepFrames(15, 1.0f / 60.0f);  // a quarter second into "jump": the body is 1.5 x 2 times as large
    // The scale keys run from 1 to (2, 3) over 0.5 s, so at 0.25 s they give 1.5 and 2. Half the
    // width becomes 1 x 1.5 and half the height 0.5 x 2, both before kGrow.
    EXPECT_NEAR(mesh.vertices()[2].x, 1.5f * kGrow, 1e-3f);
    EXPECT_NEAR(mesh.vertices()[2].y, 1.0f + 1.0f * kGrow, 1e-3f);

    // Facing the other way mirrors the drawing in the same frame.
    hero->skeleton()->scaleX = -1;
    // No time passes, so the scale stays at 1.5 and only the sign of x changes.
    StepFrames(1, 0.0f);
    EXPECT_NEAR(mesh.vertices()[2].x, -1.5f * kGrow, 1e-3f);
}

TEST_F(SkeletalAnimationTest, PlaysOnGameTimeOrRealTimeTimesItsTimeScale) {
    SkeletalAnimation* scaled = Make("Scaled");
    SkeletalAnimation* unscaled = Make("Unscaled");
    unscaled->unscaledTime = true;
    unscaled->timeScale = 2;
    scaled->SetAnimationName("walk");
    unscaled->SetAnimationName("walk");
    // Six frames of 0.05 s are 0.3 s; the second component's time scale of 2 makes that 0.6 s.
    StepFrames(6, 0.05f);
    EXPECT_NEAR(scaled->tracks()->GetCurrent(0)->trackTime, 0.3f, 1e-4f);
    EXPECT_NEAR(unscaled->tracks()->GetCurrent(0)->trackTime, 0.6f, 1e-4f);
    // Stopping game time freezes the first track, while the second gains another 0.6 s. Its 1.2 s
    // lies beyond the 1 s clip, so track time is not cut off at the duration.
    Time::SetTimeScale(0);
    StepFrames(6, 0.05f);
    EXPECT_NEAR(scaled->tracks()->GetCurrent(0)->trackTime, 0.3f, 1e-4f) << "paused with the game";
    EXPECT_NEAR(unscaled->tracks()->GetCurrent(0)->trackTime, 1.2f, 1e-4f);
}

TEST_F(SkeletalAnimationTest, TheAnimationNameRestartsOnlyWhatChanges) {
    SkeletalAnimation* hero = Make();
    hero->loop = true;
    hero->SetAnimationName("walk");
    StepFrames(3, 0.1f);
    hero->SetAnimationName("walk");
    EXPECT_NEAR(hero->tracks()->GetCurrent(0)->trackTime, 0.3f, 1e-4f)
        << "the same animation with the same loop flag keeps running";
    // Changing the flag alone leaves the running track as it is; naming the animation again
    // compares both and starts a fresh entry at time 0.
    hero->loop = false;
    hero->SetAnimationName("walk");
    EXPECT_FALSE(hero->tracks()->GetCurrent(0)->loop);
    EXPECT_FLOAT_EQ(hero->tracks()->GetCurrent(0)->trackTime, 0.0f);
    {
        LogCapture log;
        // An unknown name is logged and otherwise ignored, so "walk" is still current afterwards.
        hero->SetAnimationName("fly");
        EXPECT_TRUE(log.Contains("no animation \"fly\""));
    }
    EXPECT_EQ(hero->animationName(), "walk");
    // The empty name is the way to stop: it clears track 0 instead of being looked up and
    // reported.
    hero->SetAnimationName("");
    EXPECT_EQ(hero->animationName(), "");
    EXPECT_EQ(hero->tracks()->GetCurrent(0), nullptr);

    EXPECT_FLOAT_EQ(hero->GetAnimationDuration("jump"), 0.5f);
    EXPECT_FLOAT_EQ(hero->GetAnimationDuration("fly"), 0.0f);
    // A component without data must tolerate every call: naming an animation, asking for a
    // duration and stepping a frame. Its mesh still exists but stays empty.
    SkeletalAnimation* empty = GameObject::Create("Empty")->AddComponent<SkeletalAnimation>();
    empty->SetAnimationName("walk");
    EXPECT_EQ(empty->skeleton(), nullptr) << "without skeleton data nothing happens";
    EXPECT_FLOAT_EQ(empty->GetAnimationDuration("walk"), 0.0f);
    StepFrames(1);
    EXPECT_EQ(empty->mesh()->vertexCount(), 0);
}

TEST_F(SkeletalAnimationTest, CopiesTakeTheAuthoredSettingsAndPlayOnTheirOwn) {
    GameObject* prototype = GameObject::Create("Enemy");
    // Switched off before the component is added, so nothing plays while the settings are still
    // being filled in. The copies are activated one by one below.
    prototype->SetActive(false);
    auto* original = prototype->AddComponent<SkeletalAnimation>();
    original->skeletonData = asset.get();
    original->initialSkin = "big";
    original->initialFlipX = true;
    original->startingAnimation = "walk";
    original->loop = true;

    GameObject* first = Instantiate(*prototype);
    GameObject* second = Instantiate(*prototype);
    first->SetActive(true);
    second->SetActive(true);
    auto* a = first->GetComponent<SkeletalAnimation>();
    auto* b = second->GetComponent<SkeletalAnimation>();
    StepFrames(2, 0.1f);
    // Changes the track directly instead of through SetAnimationName; animationName must still
    // report it, and the other copy must not notice.
    b->tracks()->SetAnimation(0, "jump", false);
    EXPECT_EQ(a->animationName(), "walk");
    EXPECT_EQ(b->animationName(), "jump");
    EXPECT_NE(a->mesh(), b->mesh());
    EXPECT_FLOAT_EQ(a->skeleton()->scaleX, -1.0f) << "a skeleton drawn flipped starts mirrored";
    EXPECT_EQ(a->skeleton()->skin().name(), "big");
    // The torso is 4 wide in "big" and 2 in the default skin, so this shows the slots were
    // refreshed after the skin was chosen.
    EXPECT_FLOAT_EQ(a->skeleton()->slots()[0].attachment->width, 4.0f);
}

TEST_F(SkeletalAnimationTest, PrefabsNameTheirSkeletonFile) {
    // Exactly one error also proves that Walker.json loaded cleanly.
    ASSERT_EQ(contentErrors.size(), 1u);
    EXPECT_NE(contentErrors[0].ToString().find("Lost"), std::string::npos) << contentErrors[0].ToString();
    EXPECT_NE(contentErrors[0].reason.find("no readable skeleton \"../test\""), std::string::npos)
        << contentErrors[0].reason;

    GameObject* walker = Instantiate(*Content::FindPrefab("Walker"));
    auto* animation = walker->GetComponent<SkeletalAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->skeletonData, nullptr);
    EXPECT_EQ(animation->skeletonData->name(), "test");
    // Checked before any frame is stepped: the initial skin must already be in place by then.
    EXPECT_EQ(animation->skeleton()->skin().name(), "big");
    StepFrames(3, 0.1f);
    EXPECT_EQ(animation->animationName(), "walk");
    // Three frames of 0.1 s at the prefab's time scale of 2 give 0.6 s.
    EXPECT_NEAR(animation->tracks()->GetCurrent(0)->trackTime, 0.6f, 1e-4f);
}

TEST_F(SkeletalAnimationTest, TheAtlasHoldsAWhiteBlockAndEveryImage) {
    const SkeletonAtlas& atlas = SkeletonAtlas::For(*asset);
    const Texture2D& texture = *atlas.texture();
    const SkeletonAtlas::Region& flat = atlas.RegionOf(*asset->defaultSkin().Find(0, "torso"));
    const SkeletonAtlas::Region& hand = atlas.RegionOf(*asset->defaultSkin().Find(1, "hand"));
    // Turns a UV position into a pixel by truncation, so callers aim at texel centres to stay
    // clear of rounding at the edges.
    const auto texel = [&](Vector2 uv) {
        return texture.GetPixel(static_cast<int>(uv.x * texture.width()), static_cast<int>(uv.y * texture.height()));
    };
    // Untextured attachments sample this white, which leaves their vertex colour unchanged when
    // multiplied.
    EXPECT_EQ(texel((flat.uvMin + flat.uvMax) * 0.5f), Color::white());
    // Half a texel in from the corner is the centre of the outermost border texel.
    EXPECT_FLOAT_EQ(texel(flat.uvMin + Vector2(0.5f / texture.width(), 0.5f / texture.height())).a, 0.0f)
        << "flat quads have a transparent border to outline into";
    EXPECT_FLOAT_EQ(hand.margin, 0.0f);
    // The hand image is two pixels wide, so half a texel in from either side hits the middle of
    // the red and of the green pixel.
    const float halfTexel = 0.5f / texture.width();
    EXPECT_EQ(texel({hand.uvMin.x + halfTexel, hand.uvMin.y}), Color::red());
    EXPECT_EQ(texel({hand.uvMax.x - halfTexel, hand.uvMin.y}), Color::green());
    // Compares addresses, not contents: a second request must return the same atlas object.
    EXPECT_EQ(&SkeletonAtlas::For(*asset), &atlas) << "built once per skeleton";
}

TEST_F(SkeletalAnimationTest, TheInterfaceSkeletonDrawsInCanvasUnitsWithItsColour) {
    GameObject* object = GameObject::Create("Figure");
    object->AddComponent<RectTransform>();
    auto* figure = object->AddComponent<SkeletalGraphic>();
    figure->skeletonData = asset.get();
    figure->pixelsPerUnit = 10;
    figure->SetColor(Color(1, 1, 1, 0.5f));
    figure->unscaledTime = true;
    figure->SetAnimationName("walk");
    // With game time stopped, only the unscaled clock can bring the track to 5 x 0.1 = 0.5 s.
    Time::SetTimeScale(0);
    StepFrames(5, 0.1f);
    EXPECT_NEAR(figure->tracks()->GetCurrent(0)->trackTime, 0.5f, 1e-4f);

    UiMesh mesh;
    figure->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    // The torso's red is multiplied by the graphic's colour, so only the alpha drops to a half.
    EXPECT_EQ(mesh.vertices[0].color, Color(1, 0, 0, 0.5f));
    // Halfway through "walk" the body has stepped one unit right of its setup place (0, 1).
    const Vector3 centre = (mesh.vertices[0].position + mesh.vertices[2].position) * 0.5f;
    // The midpoint of opposite corners is the torso's centre whatever its rotation, here 45
    // degrees. The body stands at (1, 1), which 10 pixels per unit turns into (10, 10).
    EXPECT_NEAR(centre.x, 10.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 10.0f, 1e-3f);
    EXPECT_EQ(figure->mainTexture(), SkeletonAtlas::For(*asset).texture());
}

}  // namespace
}  // namespace Test
