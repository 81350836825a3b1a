/*
 * Draws the baked crowd scene off-screen and judges it by the pixels read back. The fixture
 * registers the types, loads the content, opens the GL context and loads the scene, in that order.
 * Each test then finds players by transform name, changes their state, steps frames so that the
 * change is drawn, and reads the picture. One test counts colours inside projected world boxes,
 * the other compares a baked bar pixel by pixel with the same model skinned on the CPU.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BakedSkinMesh/BakedAnimator.h"
#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/BuiltinShaders.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseLauncher.h"
#include "screens/GameTypes.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/OffscreenGL.h"
#include "tools/animbake/ModelImport.h"

namespace Test {
namespace {

using namespace Engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The baked crowd test scene of the game's content (baked by the build), drawn by OpenGL off-screen.
class BakedCrowdTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Screen::SetSize(kWidth, kHeight);
        RegisterTypes(Registry::Instance());
        Kelvane::RegisterTypes(Registry::Instance());
        Torvask::RegisterTypes(Registry::Instance());
        RegisterBakedSkinMeshTypes(Registry::Instance());
        // Every content error becomes a failure of its own, but loading goes on, so one run lists
        // them all.
        for (const ContentError& error : Content::Load(std::string(TORVASK_SOURCE_DIR) + "/content"))
            ADD_FAILURE() << error.ToString();
        gl_ = std::make_unique<Testing::OffscreenGL>("crowd", kWidth, kHeight);
        ASSERT_TRUE(gl_->ok()) << "no OpenGL 3.3 context";
        auto load = SceneManager::LoadSceneAsync("test/BakedCrowd");
        // The load advances as frames are stepped; the limit of ten makes a stuck load fail at the
        // assertion below instead of hanging the run.
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        // Launchers are looked for on root objects only, and are started by hand here before a
        // test steps its own frames.
        for (GameObject* root : Scenes::active().rootObjects()) {
            if (auto* launcher = root->GetComponent<Kelvane::Core::BaseLauncher>())
                launcher->Initialize();
        }
    }
    // Undoes SetUp in reverse: the context opened last goes first, then the content, then the base
    // fixture.
    void TearDown() override {
        gl_.reset();
        Content::Release();
        RenderTest::TearDown();
    }

    // Asks the roots in order, and the first one with a transform of that name decides the result.
    // A name found under none of them is recorded as a failure and gives null.
    static BakedAnimator* Player(const std::string& name) {
        for (GameObject* root : Scenes::active().rootObjects()) {
            if (Transform* found = root->transform().Find(name))
                return found->GetComponent<BakedAnimator>();
        }
        ADD_FAILURE() << "no player " << name;
        return nullptr;
    }
    // Pixels come row by row, kWidth to a row, so (x, y) is at y * kWidth + x; Count and isBar
    // index the picture this way with screen coordinates.
    static std::vector<Color32> Picture() { return Graphics::backend().ReadPixels(nullptr); }
    // Pictures are saved for people to look at. No check reads them, so a file that cannot be
    // opened is passed over.
    static void Save(const std::vector<Color32>& pixels, const std::string& name) {
        const std::vector<uint8_t> png = EncodePNG(kWidth, kHeight, pixels);
        if (FILE* file = std::fopen((std::string(TORVASK_BINARY_DIR) + "/" + name).c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
    }

    std::unique_ptr<Testing::OffscreenGL> gl_;
};

// Counts, inside the screen box around a world rectangle, the pixels of each colour.
struct Census {
    // The key packs red, green and blue into the upper three bytes and leaves the lowest zero:
    // (120, 170, 230) becomes 0x78AAE600. Alpha is dropped.
    std::map<uint32_t, int> colors;
    // Each channel must lie within the tolerance by itself, limits included: for a wanted red of
    // 120 and a tolerance of 3, reds from 117 to 123 count.
    int Near(const Color32& wanted, int tolerance) const {
        int hits = 0;
        for (const auto& [key, count] : colors) {
            const Color32 c(key >> 24, (key >> 16) & 255, (key >> 8) & 255, 255);
            if (std::abs(c.r - wanted.r) <= tolerance && std::abs(c.g - wanted.g) <= tolerance &&
                std::abs(c.b - wanted.b) <= tolerance)
                hits += count;
        }
        return hits;
    }
};

Census Count(const std::vector<Color32>& pixels, const Vector3& worldMin, const Vector3& worldMax) {
    const Vector3 a = Camera::main()->WorldToScreenPoint(worldMin);
    const Vector3 b = Camera::main()->WorldToScreenPoint(worldMax);
    Census census;
    // Either corner may project to the larger coordinate, so both axes are sorted first. The upper
    // bounds are exclusive.
    for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y) {
        for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
            // A box may reach past the picture; without this test x = -1 would read the last pixel
            // of the row before.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                continue;
            const Color32 c = pixels[static_cast<size_t>(y * kWidth + x)];
            ++census.colors[uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8];
        }
    }
    return census;
}

// The look of a player without a tint: the base that the tints blend from, and the colour by which
// bars are recognised.
const Color32 kNormal(120, 170, 230, 255);

TEST_F(BakedCrowdTest, PlayersMoveAndShowTheirTints) {
    StepFrames(30);
    const std::vector<Color32> before = Picture();
    Save(before, "baked_crowd.png");
    StepFrames(15);
    const std::vector<Color32> later = Picture();
    int moved = 0;
    // Any difference in colour counts, so a pixel that a player left and one that it entered both
    // add to the sum.
    for (size_t i = 0; i < later.size(); ++i)
        moved += !(later[i] == before[i]);
    EXPECT_GT(moved, 500) << "a quarter second later the players have moved";
    Player("Strip Left")->SetPowerUp(true);
    Player("Strip Middle")->SetToxic(true);
    // Switching power-up off must not take the toxic tint with it: this player is still expected
    // to be green below.
    Player("Strip Middle")->SetPowerUp(false);
    Player("Strip Right")->SetAngry(true);
    StepFrames(1);
    const std::vector<Color32> pixels = Picture();
    Save(pixels, "baked_crowd_tinted.png");
    // Tints blend 0.8 of the way from the texture to yellow (power-up) or green (toxic); angry is its own texture.
    auto blend = [](const Color32& tint) {
        // Yellow gives about (228, 222, 49): red is 0.2 * 120 + 0.8 * 255 = 228. The cast cuts off
        // fractions, which the tolerance of 3 used below absorbs.
        return Color32(static_cast<uint8_t>(0.2f * kNormal.r + 0.8f * tint.r),
                       static_cast<uint8_t>(0.2f * kNormal.g + 0.8f * tint.g),
                       static_cast<uint8_t>(0.2f * kNormal.b + 0.8f * tint.b), 255);
    };
    struct Case {
        const char* player;
        float x;
        Color32 expected;
    };
    // Neighbouring boxes overlap: the left one spans x from -3.4 to -1.0, the middle one from -1.4
    // to 1.0. That does no harm, since each case counts its own colour and none of the three
    // players may show the normal one.
    for (const Case& c :
         {Case{"Strip Left", -2.2f, blend({255, 235, 4, 255})}, Case{"Strip Middle", -0.2f, blend({0, 255, 0, 255})},
          Case{"Strip Right", 1.8f, Color32(220, 60, 50, 255)}}) {
        const Census census = Count(pixels, {c.x - 1.2f, 1.0f, 0}, {c.x + 1.2f, 3.4f, 0});
        EXPECT_GT(census.Near(c.expected, 3), 2000) << c.player;
        EXPECT_EQ(census.Near(kNormal, 3), 0) << c.player;
    }
    // The bars were given no tint, so a tint that spread beyond its own player would show up here.
    EXPECT_GT(Count(pixels, {-3, -2.5f, 0}, {3, -0.5f, 0}).Near(kNormal, 3), 1000) << "the bars keep their look";
}

// The bar at row r of its bend against the pose the bake sampled for that row, skinned on the CPU and drawn unlit
// at the same place: the same pixels, edges aside (the texture keeps 256 levels a coordinate).
TEST_F(BakedCrowdTest, ABarAtRowRMatchesThatSamplesPoseDrawnUnlit) {
    std::string error;
    // The reference pose comes straight from the FBX file through the importer, so it does not
    // depend on the baked data under test.
    std::optional<ImportedModel> model =
        ImportModel(std::string(TORVASK_TEST_MODELS_DIR) + "/FBX/animation_with_skeleton.fbx", error);
    ASSERT_TRUE(model) << error;
    SkinnedMesh* skin = model->root->GetComponentInChildren<SkinnedMesh>();
    const ModelClip& bend = *model->clips.at(0);
    BakedAnimator* bar = Player("Bar Upper");
    const ClipData* clip = bar->bakedData->GetClipData("bend");
    ASSERT_NE(clip, nullptr);
    // Rows run from 0 to 50; the division by 50 that turns a row into a clip time relies on this.
    ASSERT_EQ(clip->frameEnd(), 50);

    Material unlit(BuiltinShader::Unlit);
    unlit.SetTexture("_MainTex", Content::Find<Texture2D>("CrowdNormalTexture"));
    GameObject* reference = GameObject::Create("Reference");
    Transform& placed = bar->transform();
    reference->transform().SetPositionAndRotation(placed.position(), placed.rotation());
    reference->transform().SetLocalScale(placed.lossyScale());
    Mesh posed;
    reference->AddComponent<MeshFilter>()->SetMesh(&posed);
    auto* referenceRenderer = reference->AddComponent<MeshRenderer>();
    referenceRenderer->SetSharedMaterial(&unlit);
    // Stops game time, so that stepping frames does not carry the bar past the row set by hand.
    Time::SetTimeScale(0);

    for (const int row : {0, 20, 37, 50}) {
        // Row 0 is the start of the clip, row 50 its end, and row 20 lies at two fifths of its
        // length.
        bend.Pose(model->root->transform(), bend.length / 50 * static_cast<float>(row));
        skin->BakePose(posed);
        std::vector<Vector3> vertices = posed.vertices();
        for (Vector3& v : vertices)
            v *= 100;  // the bake file's scale
        posed.SetVertices(std::move(vertices));

        // With no previous clip and no transition there is nothing to blend in, so the picture
        // shows this row alone.
        bar->prevClipData = nullptr;
        bar->transitionTime = 0;
        bar->currentFrame = static_cast<float>(row);
        bar->GetComponent<MeshRenderer>()->SetEnabled(true);
        // Both objects stand at the same place, so only one renderer is on for each picture.
        referenceRenderer->SetEnabled(false);
        // A player writes while its renderer is seen: the first frame sees it, the second shows the row.
        StepFrames(2);
        const std::vector<Color32> baked = Picture();
        bar->GetComponent<MeshRenderer>()->SetEnabled(false);
        referenceRenderer->SetEnabled(true);
        StepFrames(1);
        const std::vector<Color32> skinned = Picture();
        if (row == 37) {
            Save(baked, "baked_bar_row37.png");
            Save(skinned, "skinned_bar_row37.png");
        }

        // Does no bounds check; the loops below stay one pixel inside the picture because they
        // also ask for neighbours.
        auto isBar = [&](const std::vector<Color32>& pixels, int x, int y) {
            const Color32 c = pixels[static_cast<size_t>(y * kWidth + x)];
            return std::abs(c.r - kNormal.r) < 8 && std::abs(c.g - kNormal.g) < 8 && std::abs(c.b - kNormal.b) < 8;
        };
        int covered = 0;
        int differing = 0;
        const Vector3 screen = Camera::main()->WorldToScreenPoint(placed.position());
        // Compares a band of 90 pixels to either side of the bar's position, clamped so that y - 1
        // and y + 1 remain valid rows.
        const int top = std::min(kHeight - 2, static_cast<int>(screen.y) + 90);
        for (int y = std::max(1, static_cast<int>(screen.y) - 90); y < top; ++y) {
            for (int x = 1; x < kWidth - 1; ++x) {
                const bool inBaked = isBar(baked, x, y);
                covered += inBaked;
                if (inBaked == isBar(skinned, x, y))
                    continue;
                // Edges aside: a pixel next to the other picture's outline.
                bool edge = false;
                // A mismatch is forgiven if the skinned picture changes between bar and background
                // within one pixel of it. A baked outline one pixel too wide passes; at two pixels
                // the outer ones count as differing.
                for (int dy = -1; dy <= 1 && !edge; ++dy) {
                    for (int dx = -1; dx <= 1 && !edge; ++dx)
                        edge = isBar(skinned, x + dx, y + dy) != isBar(skinned, x, y);
                }
                differing += !edge;
            }
        }
        // Keeps two empty pictures from passing as equal.
        EXPECT_GT(covered, 2000) << "row " << row;
        EXPECT_EQ(differing, 0) << "row " << row;
    }
}

}  // namespace
}  // namespace Test
