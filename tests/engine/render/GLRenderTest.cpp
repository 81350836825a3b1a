/*
 * Draws small scenes through OpenGL off screen and checks the colours of chosen pixels, so
 * shaders, blending and clipping are tested along with the scene code. GLRenderTest sets up the
 * context around every test; a test then builds its scene, steps a frame and reads the screen or a
 * render texture back. Sample points are worked out by hand from the window size and the camera,
 * with y counted from the bottom. ExpectNear allows a small difference for rounding.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/OffscreenGL.h"

namespace Engine::Testing {
namespace {

// The tests rely on this size: the default view is 10 units high, so 120 pixels give 12 a unit,
// and the world origin falls on pixel (80, 60). Those numbers are written out in the tests and
// have to change with these constants.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Draws through OpenGL into a hidden window (SDL's off-screen driver unless a display driver is chosen).
class GLRenderTest : public RenderTest {
protected:
    // The base fixture comes up first and the GL context is laid over it. A fatal failure here
    // makes the test framework skip the test body, so no test draws without a context.
    void SetUp() override {
        RenderTest::SetUp();
        gl_ = std::make_unique<Testing::OffscreenGL>("test", kWidth, kHeight);
        ASSERT_TRUE(gl_->ok()) << "no OpenGL 3.3 context";
    }
    // Goes in the reverse order of SetUp. Without the reset the context would last until the
    // fixture is destructed, after the base had already been torn down.
    void TearDown() override {
        gl_.reset();
        RenderTest::TearDown();
    }

    // Reads the whole screen back for one pixel, which is slow but simple; a test that needs many
    // pixels should call ReadPixels once. Rows run from the bottom, so at 160 wide (44, 60) is
    // entry 60 * 160 + 44 = 9644. A point beyond the end of the data makes at() throw.
    Color32 ScreenPixel(int x, int y) {
        const std::vector<Color32> pixels = Graphics::backend().ReadPixels(nullptr);
        return pixels.at(static_cast<size_t>(y) * static_cast<size_t>(Screen::width()) + static_cast<size_t>(x));
    }
    // The picture is for a person to look at and is compared with nothing. If the file cannot be
    // opened the method just returns, so the result of the test does not depend on the disk.
    void SaveScreenshot(const std::string& name) {
        const std::vector<Color32> pixels = Graphics::backend().ReadPixels(nullptr);
        const std::vector<uint8_t> png = EncodePNG(Screen::width(), Screen::height(), pixels);
        const std::string path = std::string(TORVASK_BINARY_DIR) + "/" + name + ".png";
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return;
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    std::unique_ptr<Testing::OffscreenGL> gl_;
};

// Alpha is not compared, so the alpha in the expected colours has no effect. The where text names
// the spot in the failure message, as the line reported is the one in here.
void ExpectNear(const Color32& actual, const Color32& expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST_F(GLRenderTest, DrawsMeshesSpritesAndLinesWhereTheCameraSeesThem) {
    Camera* camera = MakeCamera();
    // A blue background differs from the red, green and white objects, so a missed object shows up
    // as blue.
    camera->SetBackgroundColor({0, 0, 1, 1});
    Material red;
    red.SetColor(Color::red());
    MakeCube({-3, 0, 0}, &red);
    Texture2D green(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x)
            green.SetPixel(x, y, Color::green());
    }
    SpriteRenderer* sprite = MakeSprite({3, 0, 0}, &green);
    sprite->transform().SetLocalScale({2, 2, 1});
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{-6, 3.5f, 0}, {6, 3.5f, 0}});
    // Half a unit is 6 pixels, so the line covers about 3 rows on either side of row 102, and the
    // sample at its middle is clear of the edges.
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color::white();

    StepFrames(1);
    // Saved before the checks, so there is a picture to look at when one of them fails.
    SaveScreenshot("gl_scene");
    // 10 units high over 120 pixels: 12 pixels per unit, the origin at the centre.
    auto at = [](float x, float y) {
        return std::pair<int, int>{static_cast<int>(80 + x * 12), static_cast<int>(60 + y * 12)};
    };
    const auto [cubeX, cubeY] = at(-3, 0);
    ExpectNear(ScreenPixel(cubeX, cubeY), {255, 0, 0, 255}, 2, "cube");
    const auto [spriteX, spriteY] = at(3, 0);
    ExpectNear(ScreenPixel(spriteX, spriteY), {0, 255, 0, 255}, 2, "sprite");
    const auto [lineX, lineY] = at(0, 3.5f);
    ExpectNear(ScreenPixel(lineX, lineY), {255, 255, 255, 255}, 2, "line");
    // (0, -3) is pixel (80, 24), below the line and between the cube and the sprite.
    const auto [emptyX, emptyY] = at(0, -3);
    ExpectNear(ScreenPixel(emptyX, emptyY), {0, 0, 255, 255}, 2, "background");
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(GLRenderTest, CharacterFillFromMaterialOrPropertyBlock) {
    MakeCamera()->SetBackgroundColor(Color::black());
    Material character(BuiltinShader::Character);
    character.SetColor({0.2f, 0.2f, 0.2f, 1});
    character.SetColor("_FillColor", Color::yellow());
    // Both cubes use the same material, so any difference between them has to come from the
    // property block.
    MakeCube({-3, 0, 0}, &character, "Plain");
    MeshRenderer* flashed = MakeCube({3, 0, 0}, &character, "Flashed");
    MaterialPropertyBlock block;
    block.SetFloat("_FillPhase", 1.0f);
    flashed->SetPropertyBlock(block);
    StepFrames(1);
    // 0.2 of 255 is 51, the plain colour with no fill. The 36 pixels are the cube's 3 units from
    // the centre.
    ExpectNear(ScreenPixel(80 - 36, 60), {51, 51, 51, 255}, 3, "no fill");
    ExpectNear(ScreenPixel(80 + 36, 60), Color32(Color::yellow()), 3, "full fill");
    character.SetFloat("_FillPhase", 0.5f);
    // An empty block takes the renderer's own fill away, so it no longer overrides the material.
    flashed->SetPropertyBlock(MaterialPropertyBlock());
    StepFrames(1);
    // Half fill is the mean of the base and the fill: red is (51 + 255) / 2 = 153. The expected
    // 143 and 27 likewise come from a yellow near (255, 235, 3), not from pure (255, 255, 0).
    ExpectNear(ScreenPixel(80 - 36, 60), {153, 143, 27, 255}, 3, "half fill");
}

TEST_F(GLRenderTest, NormalsCameraFillsTheGlobalNormalsTexture) {
    // A ground quad facing up seen by a camera looking straight down.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    // At 20 by 20 units the ground fills the view from 10 units up, so the middle pixel is sure to
    // hit it.
    ground->transform().SetLocalScale({20, 20, 1});
    ground->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Quad));
    Material opaque;
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(&opaque);
    Camera* main = MakeCamera({0, 10, 0}, "Main");
    main->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    main->gameObject().SetTag("MainCamera");

    RenderTexture normals(main->pixelWidth(), main->pixelHeight(), 24);
    Shader::SetGlobalTexture("_CameraNormalsTexture", &normals);
    GameObject* normalsObject = GameObject::Create("Normals camera", &main->transform());
    auto* normalsCamera = normalsObject->AddComponent<Camera>();
    // The copy comes before the other settings, which would otherwise be overwritten by those of
    // the main camera. As a child with no offset of its own, this camera also shares the main
    // camera's pose.
    normalsCamera->CopyFrom(*main);
    normalsCamera->SetTargetTexture(&normals);
    normalsCamera->SetReplacementShader(Shader::Find(BuiltinShader::Normals), "RenderType");
    // One less than the main depth draws this camera first, so the normals texture is filled
    // before the main camera's pass could sample it.
    normalsCamera->SetDepth(main->depth() - 1);
    normalsCamera->SetBackgroundColor(Color::clear());
    StepFrames(1);

    // A normal is stored as n * 0.5 + 0.5, so (0, 0, -1) becomes (0.5, 0.5, 0), or 128, 128, 0.
    // Half the pixel count is the start of the middle row, and half the width more is its centre:
    // 9600 + 80 at 160 by 120.
    const std::vector<Color32> pixels = normals.ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(normals.width() * normals.height()));
    // The ground faces the camera: camera-space normal (0, 0, -1).
    ExpectNear(pixels[pixels.size() / 2 + static_cast<size_t>(normals.width() / 2)], {128, 128, 0, 255}, 2, "normal");
    // The second camera copies the main one's settings but not its tag, so it must not take its
    // place as the main camera.
    EXPECT_EQ(Camera::main(), main);
}

TEST_F(GLRenderTest, VertexAnimationPlacesVerticesFromTheBakedRows) {
    MakeCamera()->SetBackgroundColor(Color::black());
    // Two rows of three columns: each column a vertex of one triangle, row 0 on the left, row 1 on the right.
    // Encoded as colour = position / magnitude + 0.5 with magnitude 10.
    Texture2D baked(3, 2);
    // Linear filtering would mix neighbouring columns and rows, which are different vertices and
    // different poses.
    baked.SetFilterMode(FilterMode::Point);
    const Vector3 left[3] = {{-4, -1, 0}, {-4, 1, 0}, {-2, -1, 0}};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            // For the first vertex, x = -4 is stored as -0.4 + 0.5 = 0.1 in row 0, and x = 1 as
            // 0.6 in row 1. Positions have to stay within 5 units of zero to fit the 0 to 1 range
            // of a colour.
            const Vector3 p = left[column] + Vector3(row == 0 ? 0.0f : 5.0f, 0, 0);
            baked.SetPixel(column, row, {p.x / 10 + 0.5f, p.y / 10 + 0.5f, p.z / 10 + 0.5f, 1});
        }
    }
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // The u values are the centres of the three columns, (column + 0.5) / 3, so a vertex reads its
    // own column. The v of 0 starts at row 0, and the offsets set later move it to another row.
    mesh.SetUV2({{0.5f / 3, 0}, {1.5f / 3, 0}, {2.5f / 3, 0}});
    mesh.SetTriangles({0, 1, 2});
    Material material(BuiltinShader::VertexAnimation);
    material.SetTexture("_AnimTex", &baked);
    material.SetFloat("_Magnitude", 10);
    material.SetColor({1, 0, 0, 1});
    material.SetFloat("_ColorStrength", 1);
    GameObject* object = GameObject::Create("Baked");
    object->AddComponent<MeshFilter>()->SetMesh(&mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(&material);
    // Culling works on the mesh's own bounds; give it room.
    mesh.SetVertices({{-5, -5, 0}, {5, 5, 0}, {0, 0, 0}});

    auto pixelAt = [&](float x, float y) {
        return ScreenPixel(static_cast<int>(80 + x * 12), static_cast<int>(60 + y * 12));
    };
    StepFrames(1);
    // (-3.5, -0.5) lies inside the triangle of row 0. Its counterpart in row 1 is 5 units to the
    // right, at 1.5, so checking both points tells which pose was drawn.
    ExpectNear(pixelAt(-3.5f, -0.5f), {255, 0, 0, 255}, 2, "row 0, left");
    ExpectNear(pixelAt(1.5f, -0.5f), {0, 0, 0, 255}, 2, "row 0, right empty");
    MaterialPropertyBlock block;
    // Two rows make one row half the texture's height, so 0.5 moves the lookup from row 0 to row
    // 1.
    block.SetFloat("_OffsetY1", 0.5f);  // row 1 of 2
    block.SetFloat("_OffsetY2", 0.0f);
    block.SetFloat("_OffsetYLerp", 0.0f);
    renderer->SetPropertyBlock(block);
    StepFrames(1);
    ExpectNear(pixelAt(-3.5f, -0.5f), {0, 0, 0, 255}, 2, "row 1, left empty");
    ExpectNear(pixelAt(1.5f, -0.5f), {255, 0, 0, 255}, 2, "row 1, right");
    // The lerp goes from the pose at _OffsetY1 for 0 to the one at _OffsetY2 for 1, so 1 brings
    // back row 0 although _OffsetY1 still points to row 1.
    block.SetFloat("_OffsetYLerp", 1.0f);  // all previous pose (row 0)
    // The renderer holds a copy of the block, so a change reaches it only when the block is set
    // again.
    renderer->SetPropertyBlock(block);
    StepFrames(1);
    ExpectNear(pixelAt(-3.5f, -0.5f), {255, 0, 0, 255}, 2, "blended to row 0");
}

TEST_F(GLRenderTest, WobbleFillsUpToItsLevelTiltedByTheWobble) {
    MakeCamera()->SetBackgroundColor(Color::black());
    Material liquid(BuiltinShader::Wobble);
    liquid.SetColor(Color::cyan());
    MeshRenderer* glass = MakeCube({0, 0, 0}, &liquid);
    // Six units are 72 pixels, from 36 below the centre to 36 above. The samples 24 pixels up and
    // down are therefore both inside the cube, and black at the upper one means no liquid, not a
    // miss.
    glass->transform().SetLocalScale({6, 6, 6});
    StepFrames(1);
    ExpectNear(ScreenPixel(80, 60 - 24), {0, 255, 255, 255}, 2, "below the level");
    ExpectNear(ScreenPixel(80, 60 + 24), {0, 0, 0, 255}, 2, "above the level");
    glass->material()->SetFloat("_WobbleX", 1.0f);  // level falls with x: the right side empties
    StepFrames(1);
    // The samples lie 2.5 units to a side and half a unit below or above the centre. Untilted, the
    // lower one would be full and the upper one empty; the tilt turns both round, so neither
    // passes without it.
    ExpectNear(ScreenPixel(80 + 30, 60 - 6), {0, 0, 0, 255}, 2, "right, tilted");
    ExpectNear(ScreenPixel(80 - 30, 60 + 6), {0, 255, 255, 255}, 2, "left, tilted");
}

TEST_F(GLRenderTest, InterfaceTextAndClippedPanelsOnScreen) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // Places a rectangle by its corners, counted from the parent's lower-left corner. With both
    // anchors and the pivot there, the anchored position is the min corner, and the size is max -
    // min because the anchors coincide and add nothing.
    auto place = [&](const char* name, Transform& parent, Vector2 min, Vector2 max) {
        GameObject* object = GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(min);
        rect->SetSizeDelta(max - min);
        return object;
    };
    // A clipping viewport over the right half, with a panel reaching past it.
    GameObject* viewport = place("Viewport", root->transform(), {80, 0}, {160, 60});
    viewport->AddComponent<RectMask>();
    // Counted from the viewport at x = 80, the panel covers 40 to 200 on screen. The viewport
    // starts at 80, so (100, 30) must show blue, while (60, 30) is inside the panel but clipped
    // away.
    place("Panel", viewport->transform(), {-40, 10}, {120, 50})->AddComponent<Graphic>()->SetColor(Color::blue());
    auto* text = place("Title", root->transform(), {0, 70}, {160, 120})->AddComponent<Text>();
    text->SetFontSize(36);
    text->SetColor(Color::white());
    text->SetText("Torvask");
    StepFrames(1);
    SaveScreenshot("gl_interface");

    ExpectNear(ScreenPixel(100, 30), {0, 0, 255, 255}, 2, "panel inside the viewport");
    ExpectNear(ScreenPixel(60, 30), {0, 0, 0, 255}, 2, "panel left of the viewport: clipped");
    // The text is there: bright pixels inside its rectangle, none below it.
    const std::vector<Color32> pixels = Graphics::backend().ReadPixels(nullptr);
    int inside = 0;
    int below = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // White text has a high red value, while the blue panel and the black background have
            // none, so the red channel alone picks out the text.
            if (pixels[static_cast<size_t>(y * kWidth + x)].r < 200)
                continue;
            (y >= 70 ? inside : below) += 1;
        }
    }
    // 150 of the text rectangle's 8000 pixels is a low bar on purpose: it proves that glyphs were
    // drawn without depending on their exact shape.
    EXPECT_GT(inside, 150);
    EXPECT_EQ(below, 0);
}

TEST_F(GLRenderTest, TheGreyInterfaceShaderDrawsTheLuminanceOfTheTintedColour) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Material grey(Shader::Find(BuiltinShader::UIGrayscale));
    // A null material leaves the graphic on its default shader. The same brown is drawn with and
    // without the grey material, so the change comes from the shader and not from the colour.
    struct Swatch {
        const char* name;
        Color color;
        Material* material;
        Color32 expected;
    };
    // 0.3 r + 0.59 g + 0.11 b of (0.95, 0.7, 0.15) is 0.7145: the brown of a price button, greyed.
    const Swatch swatches[] = {
        {"Brown", {0.95f, 0.7f, 0.15f, 1}, &grey, {182, 182, 182, 255}},
        {"Blue", {0, 0, 1, 1}, &grey, {28, 28, 28, 255}},
        {"Plain", {0.95f, 0.7f, 0.15f, 1}, nullptr, {242, 179, 38, 255}},
    };
    // Squares of 40 pixels start at 0, 50 and 100, so they do not touch and the last ends at 140,
    // inside the 160 pixel window.
    for (int i = 0; i < 3; ++i) {
        GameObject* object = GameObject::Create(swatches[i].name, &root->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({static_cast<float>(i * 50), 0});
        rect->SetSizeDelta({40, 40});
        auto* graphic = object->AddComponent<Graphic>();
        graphic->SetColor(swatches[i].color);
        graphic->SetMaterial(swatches[i].material);
    }
    StepFrames(1);
    // Samples the squares at their centres, x = 20, 70 and 120. Pure blue gives 0.11 * 255 = 28,
    // and the brown 0.7145 * 255 = 182.
    for (int i = 0; i < 3; ++i)
        ExpectNear(ScreenPixel(i * 50 + 20, 20), swatches[i].expected, 2, swatches[i].name);
}

}  // namespace
}  // namespace Engine::Testing
