/*
 * Renders the game's own character skeletons with OpenGL and compares sampled pixels with the
 * colours expected for torso and legs. SetUp copies the skeletons into a temporary content root,
 * loads it and opens the off-screen context. The test places each character once idle and once
 * running, steps a single frame, reads the picture back and saves it. It then asks each posed
 * skeleton where a body part should be and looks at that pixel, so pose, transforms, camera and
 * drawing have to agree.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/Skeletons.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/HtmlColor.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenGL.h"
#include "tests/support/TempFolder.h"

namespace Test {
namespace {

using namespace Engine;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The content's character skeletons drawn through OpenGL in a hidden window (SDL's off-screen driver unless a
// display driver is chosen, e.g. SDL_VIDEODRIVER=x11 under Xvfb). The frame is saved as skeletons.png in the build
// folder.
class SkeletonDrawTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A content root with a copy of the game's skeletons (a link would lead out of the content folder).
        const std::filesystem::path root = Engine::Testing::FreshTempFolder("skeleton_draw_content");
        std::filesystem::copy(std::filesystem::path(TORVASK_SOURCE_DIR) / "content/skeletons", root / "skeletons",
                              std::filesystem::copy_options::recursive);
        Content::Load(root);

        gl_ = std::make_unique<Testing::OffscreenGL>("skeletons", kWidth, kHeight);
        // Without a suitable context the test fails here and its body is not run, instead of being
        // skipped quietly.
        ASSERT_TRUE(gl_->ok()) << "no OpenGL 3.3 context";
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the window and its context go first, and the base fixture is
        // taken down last.
        gl_.reset();
        Screen::Reset();
        EngineTest::TearDown();
    }

    // Pixels are stored row by row, so (100.7, 2.2) in a frame 960 wide is cut to (100, 2) and
    // read at 2 x 960 + 100 = 2020. The point must lie inside the frame; an index past the end
    // makes at() throw.
    Color32 Pixel(const std::vector<Color32>& pixels, Vector3 screen) {
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        return pixels.at(static_cast<size_t>(y) * static_cast<size_t>(Screen::width()) + static_cast<size_t>(x));
    }

    std::unique_ptr<Testing::OffscreenGL> gl_;
};

// Compares red, green and blue with a tolerance of 6 steps out of 255, and leaves alpha out. The
// ASSERT ends only this function, so the caller carries on with its next sample.
void ExpectColour(Color32 actual, const char* html, const std::string& where) {
    Color expected;
    ASSERT_TRUE(ParseHtmlColor(html, expected));
    const Color32 e(expected);
    EXPECT_NEAR(actual.r, e.r, 6) << where;
    EXPECT_NEAR(actual.g, e.g, 6) << where;
    EXPECT_NEAR(actual.b, e.b, 6) << where;
}

TEST_F(SkeletonDrawTest, CharactersDrawInTheirIdleAndRunPoses) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The size is half the visible height: 6.4 units over 540 pixels. The half width is 3.2 x 960
    // / 540, about 5.7 units, which leaves room for the outermost characters at -4.6 and 4.3.
    camera->SetOrthographicSize(3.2f);
    camera->SetBackgroundColor(Color(0.93f, 0.91f, 0.85f, 1));

    struct Character {
        const char* skeleton;
        float x;
        const char* body;  // torso colour
        const char* legs;
    };
    // The colours repeat those in the skeleton files, so recolouring a character there means
    // changing its row here too.
    const Character characters[] = {
        {"hero", -4.6f, "#3E7CB1", "#2B3A67"},   {"zombie", -2.9f, "#5D7A3A", "#4A3B2A"},
        {"bomber", -1.2f, "#E67E22", "#6E2C00"}, {"slasher", 0.5f, "#4A235A", "#1B2631"},
        {"gunner", 2.2f, "#7D6E4E", "#3D3522"},  {"boss", 4.3f, "#922B21", "#512E5F"},
    };
    struct Row {
        const char* animation;
        float y;
    };
    const Row rows[] = {{"idle", 0.2f}, {"run", -3.0f}};

    // Filled row by row, then character by character. The checking loops below count through it in
    // the same order, so both pairs of loops must stay nested alike.
    std::vector<SkeletalAnimation*> drawn;
    for (const Row& row : rows) {
        for (const Character& character : characters) {
            GameObject* object = GameObject::Create(std::string(character.skeleton) + " " + row.animation);
            object->transform().SetPosition({character.x, row.y, 0});
            auto* animation = object->AddComponent<SkeletalAnimation>();
            // The data has to be set before the animation is named, because naming one without
            // data does nothing.
            animation->skeletonData = Skeletons::Load(character.skeleton);
            ASSERT_NE(animation->skeletonData, nullptr) << character.skeleton;
            animation->loop = true;
            animation->SetAnimationName(row.animation);
            drawn.push_back(animation);
        }
    }
    // The start of each loop: legs and arms furthest out in the run.
    StepFrames(1, 0.0f);

    const std::vector<Color32> pixels = Graphics::backend().ReadPixels(nullptr);
    const std::vector<uint8_t> png = EncodePNG(Screen::width(), Screen::height(), pixels);
    // Saved before any colour is compared, so the picture is there to look at when a check fails.
    // If the file cannot be opened, the test simply goes on.
    if (FILE* file = std::fopen((std::string(TORVASK_BINARY_DIR) + "/skeletons.png").c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    // Where the pose puts the torso's middle and a foot, the drawing shows their colours.
    size_t index = 0;
    for (const Row& row : rows) {
        for (const Character& character : characters) {
            SkeletalAnimation& animation = *drawn[index++];
            const Transform& transform = animation.transform();
            const std::string where = std::string(character.skeleton) + " " + row.animation;
            // Carries a point from the bone's space to the skeleton's, then through the object's
            // transform to the world, and finally through the camera to the screen.
            const auto screenOf = [&](const char* bone, Vector2 local) {
                const Vector2 point = animation.skeleton()->FindBone(bone)->LocalToWorld(local);
                return camera->WorldToScreenPoint(transform.TransformPoint({point.x, point.y, 0}));
            };
            const SkeletonAsset& data = *animation.skeletonData;
            // Sizes and offsets come from the asset, so the sample points follow when the artwork
            // is resized.
            const Attachment& torso = *data.defaultSkin().Find(data.FindSlot("body"), "body");
            const Attachment& leg = *data.defaultSkin().Find(data.FindSlot("legL"), "leg");
            ExpectColour(Pixel(pixels, screenOf("body", {torso.x, torso.y})), character.body, where + " torso");
            // The sample lies 35% of the leg's height below its middle, towards the foot but short
            // of the lower edge at 50%.
            ExpectColour(Pixel(pixels, screenOf("legL", {leg.x, leg.y - leg.height * 0.35f})), character.legs,
                         where + " foot");
        }
    }
}

}  // namespace
}  // namespace Test
