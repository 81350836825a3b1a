/*
 * Checks the meshes that Image and RawImage produce, using vertex positions, texture coordinates
 * and colours without drawing anything. Each test puts a graphic under the fixture's canvas, sets
 * it up, has PopulateMesh fill a fresh mesh and compares the result with values worked out by
 * hand. Simple, sliced and raw images are checked at chosen vertices. Filled images change shape
 * with method and amount, so they are compared by covered area and centroid instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

class GraphicTest : public Testing::UiTest {
protected:
    void SetUp() override {
        // The base fixture is set up before MakeCanvas is called, and the canvas must exist before
        // MakeImage, which parents its image to it.
        UiTest::SetUp();
        canvas_ = &MakeCanvas();
        // The sides differ, so dividing by the wrong one would show: a sprite edge at x = 64 gives
        // 64/256 = 0.25, not 64/128 = 0.5.
        texture_ = std::make_unique<Texture2D>(256, 128);
    }

    Image& MakeImage(Vector2 size) {
        return *MakeRect("Image", canvas_->transform(), size).gameObject().AddComponent<Image>();
    }

    static UiMesh Mesh(const Graphic& graphic) {
        UiMesh mesh;
        graphic.PopulateMesh(mesh);
        return mesh;
    }

    // Area covered by the mesh's triangles.
    static float Area(const UiMesh& mesh) {
        float area = 0.0f;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector3& a = mesh.vertices[mesh.indices[i]].position;
            const Vector3& b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vector3& c = mesh.vertices[mesh.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. The absolute value makes
            // winding irrelevant, but overlapping triangles would count twice, so an overlap shows
            // up as too large a sum.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    // Mean of the triangle centroids, weighted by area.
    static Vector2 Centroid(const UiMesh& mesh) {
        Vector2 sum;
        float total = 0.0f;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector3& a = mesh.vertices[mesh.indices[i]].position;
            const Vector3& b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vector3& c = mesh.vertices[mesh.indices[i + 2]].position;
            const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            sum = sum + Vector2((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f) * area;
            total += area;
        }
        // A mesh without area has nothing to divide by; zero is also the centroid the "empty" case
        // expects.
        return total > 0.0f ? sum / total : Vector2::zero();
    }

    Canvas* canvas_ = nullptr;
    std::unique_ptr<Texture2D> texture_;
};

TEST_F(GraphicTest, SimpleImageDrawsItsSpriteAndKnowsItsNativeSize) {
    auto sprite = Sprite::Create(texture_.get(), Rect(64, 32, 128, 64), {0.5f, 0.5f}, 200.0f);
    Image& image = MakeImage({300, 300});
    image.SetSprite(sprite.get());
    image.SetColor(Color(1, 0, 0, 0.5f));
    // The group sits on the image's own object and its alpha multiplies the colour's, 0.5 * 0.5 =
    // 0.25, leaving red, green and blue alone.
    image.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    const UiMesh mesh = Mesh(image);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so they fix the whole quad. In texture coordinates
    // the sprite runs from 64/256 and 32/128, both 0.25, to 192/256 and 96/128, both 0.75.
    EXPECT_EQ(mesh.vertices[0].position, Vector3(-150, -150, 0));
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.25f, 0.25f));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(0.75f, 0.75f));
    EXPECT_EQ(mesh.vertices[0].color, Color(1, 0, 0, 0.25f)) << "tinted, with the group's alpha";
    EXPECT_EQ(image.mainTexture(), texture_.get());
    // 200 sprite pixels per unit against the canvas's 100: half size.
    EXPECT_FLOAT_EQ(image.preferredWidth(), 64);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().size(), Vector2(64, 32));
}

TEST_F(GraphicTest, SlicedImageKeepsItsBorders) {
    auto sprite = Sprite::Create(texture_.get(), Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f, Vector4(16, 8, 16, 8));
    Image& image = MakeImage({200, 100});
    image.SetSprite(sprite.get());
    image.SetType(ImageType::Sliced);
    UiMesh mesh = Mesh(image);
    // Three columns by three rows, each slice with four vertices of its own, so quad n starts at
    // vertex 4 * n and the centre is quad 4.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The lower-left slice: 16x8 units at the corner, showing the sprite's 16x8 corner pixels.
    EXPECT_EQ(mesh.vertices[0].position, Vector3(-100, -50, 0));
    EXPECT_EQ(mesh.vertices[2].position, Vector3(-84, -42, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(16.0f / 256.0f, 8.0f / 128.0f));
    // The centre stretches between the borders.
    EXPECT_EQ(mesh.vertices[4 * 4].position, Vector3(-84, -42, 0));
    EXPECT_EQ(mesh.vertices[4 * 4 + 2].position, Vector3(84, 42, 0));
    EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2f);

    image.SetFillCenter(false);
    EXPECT_EQ(Mesh(image).vertices.size(), 8u * 4u);
    // Too narrow for both borders: they share what there is.
    image.rectTransform().SetSizeDelta({20, 100});
    // The two 16-unit borders want 32 units but only 20 exist, so each shrinks to 10 and the left
    // one ends at -10 + 10 = 0. The centre is still switched off, yet the area is complete because
    // the centre has no width left.
    mesh = Mesh(image);
    EXPECT_EQ(mesh.vertices[2].position.x, 0.0f);
    EXPECT_NEAR(Area(mesh), 20 * 100, 1e-2f);
}

TEST_F(GraphicTest, FilledImageCoversTheFilledShare) {
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning depends on the method: 0 is left for Horizontal but bottom for Radial360,
        // where 2 is top and 3 is right.
        int origin;
        bool clockwise;
        float amount;
        float share;       // of the rectangle's area
        Vector2 centroid;  // of the covered part, in the 200x200 rectangle centred on 0
    };
    // Three quarters clockwise from the right sweep down, left and up, leaving out the upper-right
    // quadrant centred on (50, 50). The rest balances at -(0.25 * 50) / 0.75 = -50/3 on both axes.
    // Half of a radial 90 is the triangle between the left edge and the diagonal, whose centroid
    // is the mean of its three corners.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-75, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {75, 0}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 50}},
        {"radial 360 from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {50, 50}},
        {"radial 360 from the top, anticlockwise", FillMethod::Radial360, 2, false, 0.25f, 0.25f, {-50, 50}},
        {"radial 360 from the bottom, half", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {-50, 0}},
        {"radial 360 from the right, three quarters",
         FillMethod::Radial360,
         3,
         true,
         0.75f,
         0.75f,
         {-50.0f / 3, -50.0f / 3}},
        {"radial 360 full", FillMethod::Radial360, 1, true, 1.0f, 1.0f, {0, 0}},
        {"radial 180 from the bottom, half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-50, 0}},
        {"radial 90 from the lower left, half",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {-100 + 200.0f / 3.0f, -100 + 400.0f / 3.0f}},
        {"empty", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
    };
    // One image serves the whole table, so each case sets all four fill properties; one left out
    // would carry over from the case before.
    Image& image = MakeImage({200, 200});
    image.SetType(ImageType::Filled);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const UiMesh mesh = Mesh(image);
        EXPECT_NEAR(Area(mesh), c.share * 200 * 200, 1.0f) << c.name;
        // Area alone cannot tell which side is filled: the left and right quarters both cover
        // 10000 units, but their centroids lie at x = -75 and x = 75.
        const Vector2 centroid = Centroid(mesh);
        EXPECT_NEAR(centroid.x, c.centroid.x, 0.1f) << c.name;
        EXPECT_NEAR(centroid.y, c.centroid.y, 0.1f) << c.name;
        for (const UiVertex& vertex : mesh.vertices) {
            // Texture coordinates follow the positions across the whole sprite (here the full texture).
            EXPECT_NEAR(vertex.uv.x, (vertex.position.x + 100) / 200, 1e-4f) << c.name;
            EXPECT_NEAR(vertex.uv.y, (vertex.position.y + 100) / 200, 1e-4f) << c.name;
        }
    }
    // An amount above 1 is clamped when it is set, so the getter already returns the limited
    // value.
    image.SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(GraphicTest, RawImageShowsPartOfItsTexture) {
    auto* raw = MakeRect("Raw", canvas_->transform()).gameObject().AddComponent<RawImage>();
    raw->SetTexture(texture_.get());
    raw->SetUvRect(Rect(0.5f, 0, 0.5f, 0.25f));
    raw->SetNativeSize();
    // The native size counts only the part shown: 256 * 0.5 = 128 by 128 * 0.25 = 32.
    EXPECT_EQ(raw->rectTransform().rect().size(), Vector2(128, 32));
    const UiMesh mesh = Mesh(*raw);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.5f, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(1.0f, 0.25f));
}

}  // namespace
}  // namespace Engine
