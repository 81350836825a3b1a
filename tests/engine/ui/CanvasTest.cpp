/*
 * Builds canvases through the shared UI fixture and checks how they scale, lay out, fade, sort,
 * clip and receive hits. Most tests set up a hierarchy with MakeCanvas and MakeRect, step a frame
 * where screen or canvas settings must take effect, then read the result back through RectUtility,
 * Canvas::DrawOrder, CanvasGroup or EventSystem::RaycastAll. Expected values are screen pixels
 * measured from the lower left corner, with y pointing up. Table-driven cases share one canvas and
 * pass their name into the assertions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

class CanvasTest : public Testing::UiTest {};

// Compares position and size to a hundredth of a unit, which absorbs float rounding from scaling
// and projection. The checks are non-fatal, so a table loop still reports its remaining cases.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << name;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << name;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << name;
}

TEST_F(CanvasTest, ScalerFitsTheCanvasToTheScreen) {
    struct Case {
        int width;
        int height;
        ScaleMode mode;
        float match;
        float expected;
    };
    // Expected scales follow from a 1080x1920 reference: match 0 takes the width ratio, match 1
    // the height ratio, and values between blend them geometrically. For 1080x2400 the ratios are
    // 1 and 1.25, so match 0.5 gives sqrt(1 * 1.25), about 1.118, not the average 1.125. Landscape
    // 1920x1080 has ratios 1.778 and 0.5625, whose product is 1, so its scale is 1.
    const Case cases[] = {
        {1080, 1920, ScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},
        {540, 960, ScaleMode::ScaleWithScreenSize, 0.0f, 0.5f},
        {1080, 2400, ScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},
        {1080, 2400, ScaleMode::ScaleWithScreenSize, 1.0f, 1.25f},
        {1080, 2400, ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(1.25f)},
        {1440, 2560, ScaleMode::ScaleWithScreenSize, 0.5f, 4.0f / 3.0f},
        {720, 1280, ScaleMode::ScaleWithScreenSize, 1.0f, 2.0f / 3.0f},
        {1920, 1080, ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt((1920.0f / 1080.0f) * (1080.0f / 1920.0f))},
        {800, 600, ScaleMode::ConstantPixelSize, 0.0f, 2.0f},
    };
    Canvas& canvas = MakeCanvas();
    auto& scaler = *canvas.gameObject().GetComponent<CanvasScaler>();
    // Set once for the whole table, but it shows only in the ConstantPixelSize row; the
    // ScaleWithScreenSize rows must not be affected by it.
    scaler.SetScaleFactor(2.0f);
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        Screen::SetSize(c.width, c.height);
        scaler.SetUiScaleMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        StepFrames(1);
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f) << name;
        const auto& rect = static_cast<const RectTransform&>(canvas.transform());
        // The canvas size in units is the screen size divided by the scale: 540 pixels at 0.5 make
        // 1080 units, and 800 pixels at 2 make 400.
        EXPECT_NEAR(rect.rect().width, static_cast<float>(c.width) / c.expected, 1e-2f) << name;
        ExpectRect(RectUtility::ScreenRect(rect, nullptr),
                   Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height)), name);
    }
}

TEST_F(CanvasTest, AnchorsAndPivotsPlaceRectanglesOnScreen) {
    Screen::SetSize(540, 960);  // scale 0.5: the canvas is 1080x1920 units
    Screen::SetSafeArea(Rect(0, 40, 540, 880));
    const Rect safe = Screen::safeArea();
    struct Case {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 position;
        Vector2 size;
        Rect expected;
    };
    // Positions and sizes are in canvas units, expected rectangles in pixels at half that scale.
    // For "top left" the anchor is pixel (0, 960); the offset (10, -20) becomes (5, -10), putting
    // the top edge at 950, and the 50 pixel height puts the bottom at 900. When anchors are
    // stretched, the size is added to the anchored span: -100 units take 50 pixels off 540,
    // leaving 490 with 25 on either side.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {245, 455, 50, 50}},
        {"pivot at lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {270, 480, 50, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {5, 900, 100, 50}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {485, 5, 50, 25}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 860, 540, 100}},
        {"safe area",
         {safe.x / 540, safe.y / 960},
         {(safe.x + safe.width) / 540, (safe.y + safe.height) / 960},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 40, 540, 880}},
    };
    Canvas& canvas = MakeCanvas();
    StepFrames(1);
    for (const Case& c : cases) {
        RectTransform& rect = MakeRect(c.name, canvas.transform());
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        // No frame is stepped after the setters, so the screen rectangle must reflect them at
        // once.
        ExpectRect(RectUtility::ScreenRect(rect, nullptr), c.expected, c.name);
        // A screen point maps back into the rectangle's own space.
        Vector2 local;
        ASSERT_TRUE(RectUtility::ScreenPointToLocalPoint(rect, c.expected.center(), nullptr, local)) << c.name;
        EXPECT_NEAR(local.x, rect.rect().center().x, 1e-2f) << c.name;
        EXPECT_NEAR(local.y, rect.rect().center().y, 1e-2f) << c.name;
        EXPECT_TRUE(RectUtility::ContainsScreenPoint(rect, c.expected.center(), nullptr)) << c.name;
        // One pixel beyond the upper right corner on both axes, which must already count as
        // outside.
        EXPECT_FALSE(RectUtility::ContainsScreenPoint(rect, {c.expected.xMax() + 1, c.expected.yMax() + 1}, nullptr))
            << c.name;
    }
}

TEST_F(CanvasTest, CanvasGroupsCombineDownTheHierarchy) {
    struct Group {
        float alpha;
        bool interactable;
        bool blocks;
        bool ignoreParents;
        bool enabled = true;
    };
    struct Case {
        const char* name;
        std::vector<Group> chain;  // outermost first; the last sits on the leaf itself
        float alpha;
        bool interactable;
        bool blocks;
    };
    // A switch that is off in an enabled group turns the leaf off, whichever level it sits on,
    // while alphas multiply: 0.5 * 0.5 = 0.25. A group that ignores its parents still applies its
    // own values, hence 0.8 rather than 0.5 * 0.8 = 0.4. In the last case the disabled outer group
    // contributes neither its 0.1 alpha nor its switches.
    const Case cases[] = {
        {"none", {}, 1.0f, true, true},
        {"alphas multiply", {{0.5f, true, true, false}, {0.5f, true, true, false}}, 0.25f, true, true},
        {"outer switch wins", {{1, false, false, false}, {1, true, true, false}}, 1.0f, false, false},
        {"inner switch wins", {{1, true, true, false}, {1, false, true, false}}, 1.0f, false, true},
        {"ignore parents", {{0.5f, false, false, false}, {0.8f, true, true, true}}, 0.8f, true, true},
        {"disabled group counts for nothing",
         {{0.1f, false, false, false, false}, {1, true, true, false}},
         1.0f,
         true,
         true},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        Transform* at = &canvas.transform();
        for (const Group& g : c.chain) {
            at = &MakeRect(c.name, *at);
            auto* group = at->gameObject().AddComponent<CanvasGroup>();
            group->SetAlpha(g.alpha);
            group->SetInteractable(g.interactable);
            group->SetBlocksRaycasts(g.blocks);
            group->SetIgnoreParentGroups(g.ignoreParents);
            group->SetEnabled(g.enabled);
        }
        // The innermost group's own object is the one queried, so a group has to affect the object
        // it sits on. An empty chain needs a plain rectangle instead.
        GameObject& leaf = c.chain.empty() ? MakeRect(c.name, *at).gameObject() : at->gameObject();
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), c.alpha) << c.name;
        EXPECT_EQ(CanvasGroup::InteractableOf(leaf), c.interactable) << c.name;
        EXPECT_EQ(CanvasGroup::BlocksRaycastsOf(leaf), c.blocks) << c.name;
    }
}

TEST_F(CanvasTest, DrawOrderFollowsSortingOrdersThenHierarchy) {
    Canvas& front = MakeCanvas("Front", 5);
    Canvas& back = MakeCanvas("Back", 0);
    const auto graphic = [](const std::string& name, Transform& parent) -> Graphic& {
        return *MakeRect(name, parent).gameObject().AddComponent<Graphic>();
    };
    graphic("front.a", front.transform());
    RectTransform& nested = MakeRect("front.nested", front.transform());
    nested.gameObject().AddComponent<Canvas>()->SetSortingOrder(-100);  // no override: draws with its parent
    graphic("front.nested.a", nested);
    graphic("front.b", front.transform());
    graphic("back.a", back.transform());
    RectTransform& popup = MakeRect("back.popup", back.transform());
    auto* popupCanvas = popup.gameObject().AddComponent<Canvas>();
    // With the override, this nested canvas leaves its parent's order 0 and sorts on its own at
    // 10, above the front canvas at 5.
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    graphic("back.popup.a", popup);
    graphic("back.b", back.transform()).SetEnabled(false);
    Graphic& hidden = graphic("back.c", back.transform());
    hidden.gameObject().SetActive(false);

    std::vector<std::string> names;
    for (Graphic* g : Canvas::DrawOrder()) {
        names.push_back(g->name());
    }
    // Back (0) comes first, then Front (5), then the popup (10). Within Front the nested canvas
    // keeps its place between its siblings despite its own -100. The disabled back.b and the
    // inactive back.c are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"back.a", "front.a", "front.nested.a", "front.b", "back.popup.a"}));
    EXPECT_EQ(popupCanvas->effectiveSortingOrder(), 10);
    EXPECT_EQ(nested.gameObject().GetComponent<Canvas>()->effectiveSortingOrder(), 5);
    EXPECT_EQ(nested.gameObject().GetComponent<Canvas>()->rootCanvas(), &front);
}

TEST_F(CanvasTest, MasksClipDrawingAndHits) {
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = MakeRect("Viewport", canvas.transform(), {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& inner = MakeRect("Inner", viewport, {100, 100});
    inner.SetAnchoredPosition({100, 0});  // half outside the viewport, to the right
    auto* graphic = inner.gameObject().AddComponent<Graphic>();
    Rect clip;
    ASSERT_TRUE(graphic->clipRect(clip));
    // The viewport is 200 square around the screen centre (540, 960), so it spans x 440 to 640.
    // The inner graphic is centred at x 640 and spans 590 to 690: x 600 lies in both, x 680 only
    // in the graphic.
    ExpectRect(clip, Rect(440, 860, 200, 200), "clip");
    EXPECT_TRUE(graphic->Raycast({600, 960}));
    EXPECT_FALSE(graphic->Raycast({680, 960})) << "inside the graphic but outside the mask";
    viewport.gameObject().GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_TRUE(graphic->Raycast({680, 960}));
}

TEST_F(CanvasTest, CameraCanvasesMapScreenPointsThroughTheirCamera) {
    for (bool orthographic : {false, true}) {
        // Both projections run in one test, and a box left from the first pass could add a second
        // hit where exactly one is expected.
        Runtime::Reset();
        GameObject* eye = GameObject::Create("Camera");
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        // The camera is moved and turned, so a mapping that ignored its pose would miss the
        // expected pixels.
        eye->transform().SetPosition(Vector3(3, 4, -20));
        eye->transform().SetEulerAngles(Vector3(10, 20, 0));
        Canvas& canvas = MakeCanvas();
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas.worldCamera = camera;
        canvas.planeDistance = 50;
        RectTransform& box = MakeRect("Box", canvas.transform(), {200, 100});
        // The box centre lands at (540 + 100, 960 - 300) = (640, 660), so the box spans x 540 to
        // 740 and y 610 to 710. The raycasts below use x 560, just inside, and x 530, just
        // outside.
        box.SetAnchoredPosition({100, -300});
        box.gameObject().AddComponent<Graphic>();
        StepFrames(1);

        const std::string name = orthographic ? "orthographic" : "perspective";
        // The canvas fills the view: canvas units are screen pixels again.
        ExpectRect(RectUtility::ScreenRect(box, camera), Rect(540, 610, 200, 100), name);
        EXPECT_EQ(Canvas::EventCameraOf(box), camera);
        const std::vector<RaycastResult> hits = EventSystem::RaycastAll({560, 620});
        ASSERT_EQ(hits.size(), 1u) << name;
        EXPECT_EQ(hits[0].gameObject.Get(), &box.gameObject());
        // The depth seen from the camera equals planeDistance, which shows that the hit point lies
        // on the canvas plane even though the camera is tilted.
        EXPECT_NEAR(camera->WorldToScreenPoint(hits[0].worldPosition).z, 50, 1e-2f) << name;
        EXPECT_TRUE(EventSystem::RaycastAll({530, 620}).empty()) << name;
    }
}

TEST_F(CanvasTest, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* board = GameObject::Create("Board");
    auto* canvas = board->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto& rect = RectUtility::RectOf(*canvas);
    rect.SetSizeDelta({400, 200});
    rect.SetPosition(Vector3(0, 0, 10));
    // At this scale 400x200 units cover 4x2 world units, while the rectangle itself still reports
    // 400x200.
    rect.SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    rect.gameObject().AddComponent<Graphic>();
    StepFrames(1);
    EXPECT_EQ(rect.rect().size(), Vector2(400, 200)) << "a world-space canvas keeps its authored size";
    const Vector2 centre = RectUtility::WorldToScreenPoint(Camera::main(), rect.position());
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, 960, 1e-2f);
    // The canvas has no worldCamera assigned, so this hit depends on the main camera being used in
    // its place.
    EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 1u);
    Vector2 local;
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPoint(rect, centre, Camera::main(), local));
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
}

}  // namespace
}  // namespace Engine
