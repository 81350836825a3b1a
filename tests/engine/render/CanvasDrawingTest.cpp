/*
 * Checks how canvases and their graphics turn into render passes and draw commands. Each test
 * builds canvases with rectangles at known pixels, steps a frame so that they are drawn, and then
 * reads the passes, commands, vertices and indices of that frame. A quad takes four vertices and
 * six indices, so an index count tells how many quads share a draw call, and the colour or
 * position of a vertex tells whose quad it is. The order of passes and commands is the order of
 * drawing, so it decides what lies on top.
 */
#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace Engine::Testing {
namespace {

class CanvasDrawingTest : public RenderTest {
protected:
    // A root overlay canvas over the whole screen.
    static Canvas* MakeCanvas(int sortingOrder, const char* name = "Canvas") {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // A child rectangle at `min`..`max` in screen pixels.
    template <class T>
    static T* Add(Transform& parent, Vector2 min, Vector2 max, const char* name = "Graphic") {
        GameObject* object = GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's minimum corner, the position is simply
        // `min` and the size delta is the full size. {20, 20}..{30, 40} becomes position (20, 20)
        // and size (10, 20).
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(min);
        rect->SetSizeDelta(max - min);
        return object->AddComponent<T>();
    }
    // The screen's pass comes after those of the cameras. A frame must have been stepped first,
    // since back() needs at least one pass, and the reference is meant for the current frame, so
    // fetch it again after another step.
    static const RenderPass& ScreenPass() { return Frame().passes.back(); }
};

TEST_F(CanvasDrawingTest, CanvasesDrawBySortingOrderOverTheCameras) {
    MakeCamera();
    // The canvas that belongs on top is made first, so that the order of creation cannot give the
    // expected result by chance.
    Canvas* top = MakeCanvas(5, "Top");
    Canvas* bottom = MakeCanvas(1, "Bottom");
    auto* upper = Add<Graphic>(top->transform(), {0, 0}, {10, 10});
    upper->SetColor(Color::red());
    auto* lower = Add<Graphic>(bottom->transform(), {0, 0}, {10, 10});
    lower->SetColor(Color::green());
    Add<Graphic>(bottom->transform(), {20, 20}, {30, 40})->SetColor(Color::green());
    StepFrames(1);
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.passes.size(), 2u);
    const RenderPass& pass = ScreenPass();
    EXPECT_EQ(pass.camera, nullptr);
    EXPECT_FALSE(pass.clearColor);  // the camera cleared the screen
    // Both canvases use the default interface material and no texture: one draw call, lower canvas first.
    ASSERT_EQ(pass.commands.size(), 1u);
    // Three quads of six indices: two from the lower canvas and one from the upper.
    EXPECT_EQ(pass.commands[0].indexCount, 18u);
    const uint32_t first = frame.indices[pass.commands[0].firstIndex];
    EXPECT_EQ(frame.vertices[first].color, Color32(0, 255, 0, 255));
    // Index 17 is the last of the 18 and so belongs to the last quad, the red one of the upper
    // canvas.
    const uint32_t last = frame.indices[pass.commands[0].firstIndex + 17];
    EXPECT_EQ(frame.vertices[last].color, Color32(255, 0, 0, 255));
    // Index 6 opens the second quad, the lower canvas's rectangle that starts at y = 20.
    EXPECT_EQ(frame.vertices[frame.indices[pass.commands[0].firstIndex + 6]].position.y, 20.0f);
}

TEST_F(CanvasDrawingTest, NeighboursShareDrawCallsOnlyWhereNothingLiesBetween) {
    Canvas* canvas = MakeCanvas(0);
    struct Case {
        const char* name;
        float labelLeft;
        float secondLeft;
        size_t drawCalls;
        std::vector<std::string> order;
    };
    // Two panels with a label drawn between them in the hierarchy.
    const std::vector<Case> cases = {
        {"apart", 20, 60, 2, {"First", "Second", "Label"}},
        {"each over the one before", 5, 30, 3, {"First", "Label", "Second"}},
    };
    // Apart, the spans in x are 0-10, 20-50 and 60-100. Nothing overlaps, so Second can be drawn
    // ahead of the label and share the call of First. In the other case they are 0-10, 5-35 and
    // 30-70: the label covers First and Second covers the label, so the order must hold and three
    // calls are needed.
    for (const Case& c : cases) {
        auto* first = Add<Graphic>(canvas->transform(), {0, 0}, {10, 10}, "First");
        auto* label = Add<Text>(canvas->transform(), {c.labelLeft, 0}, {c.labelLeft + 30, 10}, "Label");
        label->SetText("ab");
        label->SetFontSize(8);
        auto* second = Add<Graphic>(canvas->transform(), {c.secondLeft, 0}, {c.secondLeft + 40, 10}, "Second");
        StepFrames(1);
        const RenderPass& pass = ScreenPass();
        EXPECT_EQ(pass.commands.size(), c.drawCalls) << c.name;
        std::vector<std::string> drawn;
        const FrameData& frame = Frame();
        for (const DrawCommand& command : pass.commands) {
            // The panels have no texture, while text draws from the glyph atlas, so a texture
            // marks the label.
            if (command.mainTexture) {
                drawn.push_back("Label");
                continue;
            }
            // Steps from quad to quad, because one command may hold both panels. First starts at x
            // = 0 and Second at 30 or 60, so 10 separates them.
            for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
                drawn.push_back(frame.vertices[frame.indices[i]].position.x < 10 ? "First" : "Second");
            }
        }
        EXPECT_EQ(drawn, c.order) << c.name;
        // The cases share one canvas, so the graphics of this one must go before the next. The
        // casts give the braced list a single element type, which the loop needs.
        for (Graphic* graphic : {static_cast<Graphic*>(first), static_cast<Graphic*>(label), second}) {
            Destroy(&graphic->gameObject());
        }
        // Lets a frame pass after the destruction, so that the next case starts with an empty
        // canvas.
        StepFrames(1);
    }
}

TEST_F(CanvasDrawingTest, CameraAndWorldCanvasesDrawInCameraPasses) {
    Camera* camera = MakeCamera({0, 0, -10}, "Main");
    // Main sees every layer except 3, and Other sees layer 3 alone, so each world graphic can
    // appear in just one of the two camera passes.
    camera->SetCullingMask(~(1 << 3));
    Camera* other = MakeCamera({0, 0, -10}, "Other");
    // The greater depth puts Other's pass after Main's, which the indices below rely on.
    other->SetDepth(1);
    other->SetCullingMask(1 << 3);
    Canvas* screen = MakeCanvas(0, "Screen");
    Add<Graphic>(screen->transform(), {0, 0}, {10, 10});
    Canvas* placed = MakeCanvas(0, "Placed");
    placed->SetRenderMode(RenderMode::ScreenSpaceCamera);
    placed->worldCamera = Handle<Camera>(camera);
    Add<Graphic>(placed->transform(), {0, 0}, {10, 10});
    Canvas* world = MakeCanvas(0, "World");
    world->SetRenderMode(RenderMode::WorldSpace);
    world->gameObject().SetLayer(3);
    Graphic* sign = Add<Graphic>(world->transform(), {0, 0}, {1, 1});
    // The layer is set on the graphic's own object as well as on the canvas.
    sign->gameObject().SetLayer(3);
    StepFrames(1);
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.passes.size(), 3u);
    EXPECT_EQ(frame.passes[0].camera, camera);
    EXPECT_EQ(frame.passes[0].commands.size(), 1u);  // the camera canvas; the world sign's layer is not seen
    EXPECT_EQ(frame.passes[1].camera, other);
    EXPECT_EQ(frame.passes[1].commands.size(), 1u);  // the world sign
    EXPECT_EQ(frame.passes[2].camera, nullptr);
    EXPECT_EQ(frame.passes[2].commands.size(), 1u);  // the overlay
    // Without its camera a camera canvas draws on the screen.
    placed->worldCamera.Reset();
    StepFrames(1);
    EXPECT_EQ(Frame().passes[0].commands.size(), 0u);
    EXPECT_EQ(Frame().passes[2].commands.size(), 1u);
    // Two quads in one command: the canvas that lost its camera now shares the overlay's draw
    // call.
    EXPECT_EQ(Frame().passes[2].commands[0].indexCount, 12u);
}

TEST_F(CanvasDrawingTest, MasksClipAndGroupsFade) {
    Canvas* canvas = MakeCanvas(0);
    auto* viewport = Add<Graphic>(canvas->transform(), {10, 10}, {50, 30}, "Viewport");
    viewport->gameObject().AddComponent<RectMask>();
    viewport->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Add<Graphic>(viewport->transform(), {0, 0}, {100, 100}, "Content");
    StepFrames(1);
    const RenderPass& pass = ScreenPass();
    EXPECT_TRUE(pass.clearColor);  // no camera drew the screen
    // The viewport and its content cannot share a call, as the content is clipped.
    ASSERT_EQ(pass.commands.size(), 2u);
    EXPECT_TRUE(pass.commands[1].clipped);
    // The viewport's rectangle on the screen as position and size: from (10, 10) to (50, 30) is 40
    // by 20.
    EXPECT_EQ(pass.commands[1].clipRect, Rect(10, 10, 40, 20));
    const FrameData& frame = Frame();
    // The group sits on the parent and still fades the child: 0.5 * 255 is 127.5, rounded to 128.
    EXPECT_EQ(frame.vertices[frame.indices[pass.commands[1].firstIndex]].color.a, 128);
}

TEST_F(CanvasDrawingTest, GraphicsTheirMaskCutsAwayEntirelyAreLeftOut) {
    Canvas* canvas = MakeCanvas(0);
    auto* viewport = Add<Graphic>(canvas->transform(), {10, 10}, {50, 30}, "Viewport");
    viewport->gameObject().AddComponent<RectMask>();
    viewport->SetColor(Color::red());
    // Rows of a list in the viewport's space: inside, across the edge, wholly outside.
    struct Row {
        Vector2 min, max;
    };
    // The viewport is 40 by 20 in its own space. The first row lies inside; the second crosses the
    // edges at x = 40 and y = 20; the third starts at y = 40, above it; the fourth ends at x =
    // -10, left of it.
    for (const Row& row :
         {Row{{5, 5}, {15, 10}}, Row{{30, 15}, {60, 25}}, Row{{0, 40}, {40, 60}}, Row{{-60, 0}, {-10, 10}}}) {
        Add<Graphic>(viewport->transform(), row.min, row.max, "Row")->SetColor(Color::green());
    }
    StepFrames(1);
    const RenderPass& pass = ScreenPass();
    ASSERT_EQ(pass.commands.size(), 2u);
    EXPECT_EQ(pass.commands[0].indexCount, 6u);   // the viewport
    EXPECT_EQ(pass.commands[1].indexCount, 12u);  // the two rows it shows, clipped
    EXPECT_TRUE(pass.commands[1].clipped);
}

TEST_F(CanvasDrawingTest, TextDrawsGlyphsFromTheAtlasAndInlineSprites) {
    Canvas* canvas = MakeCanvas(0);
    auto* text = Add<Text>(canvas->transform(), {0, 0}, {100, 40});
    Texture2D icon(4, 4);
    sprites_.push_back(Sprite::Create(&icon));
    text->SetSprites({sprites_.back().get()});
    text->SetFontSize(20);
    // The tag colours the two letters alone. The number in the sprite tag is an index into the
    // list given to SetSprites.
    text->SetText("<color=red>Hi</color> <sprite=0>");
    StepFrames(1);
    const RenderPass& pass = ScreenPass();
    // Letters and sprite use different textures, so they need two commands.
    ASSERT_EQ(pass.commands.size(), 2u);
    EXPECT_EQ(pass.commands[0].mainTexture, &GlyphAtlas::Instance().texture());
    EXPECT_EQ(pass.commands[0].indexCount, 12u);  // two glyphs
    EXPECT_EQ(pass.commands[1].mainTexture, &icon);
    const FrameData& frame = Frame();
    EXPECT_EQ(frame.vertices[frame.indices[pass.commands[0].firstIndex]].color, Color32(255, 0, 0, 255));
    // Each glyph quad lies within its layout box, give or take a pixel of the bitmap's rounding.
    const TextLayoutResult& layout = text->layout();
    for (size_t g = 0; g < layout.glyphs.size(); ++g) {
        const Rect box = layout.glyphs[g].rect;
        for (size_t v = 0; v < 4; ++v) {
            // Turns the command's first index into its first vertex, at six indices and four
            // vertices a quad, then goes on by glyph and corner. With a first index of 0, corner 2
            // of glyph 1 is vertex 6.
            const Vector3 p = frame.vertices[pass.commands[0].firstIndex / 6 * 4 + g * 4 + v].position;
            EXPECT_GE(p.x, box.xMin() - 1.5f);
            EXPECT_LE(p.x, box.xMax() + 1.5f);
            EXPECT_GE(p.y, box.yMin() - 1.5f);
            EXPECT_LE(p.y, box.yMax() + 1.5f);
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
