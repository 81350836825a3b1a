/*
 * Keeps a registry of enabled canvases, decides which of them order drawing, and fits root
 * screen-space canvases to the screen or to a camera's view. OnEnable and OnDisable maintain the
 * registry that DrawOrder and UpdateCanvases walk. Parent and root lookups climb the transform
 * hierarchy on each call and cache nothing. UpdateCanvases applies a canvas's scaler before its
 * geometry, which divides by the scale factor, and rebuilds marked layouts last, once the root
 * rectangles are settled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Holds canvases in the order they were enabled, which DrawOrder keeps between equal sorting
// orders.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Collects the graphics under `at` that draw with `root`, skipping nested canvases that sort on their own.
void CollectGraphics(const Transform& at, const Canvas& root, std::vector<Graphic*>& out) {
    const GameObject& object = at.gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    // The root itself must pass this test, or the walk would end where it starts. A disabled
    // nested canvas does not stop the walk either, so graphics below it draw with the surrounding
    // canvas.
    if (auto* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas != &root && canvas->isActiveAndEnabled() && canvas->isSortingRoot()) {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled()) {
            out.push_back(graphic);
        }
    }
    for (Transform* child : at.children()) {
        CollectGraphics(*child, root, out);
    }
}

// Pins both anchors to the same corner, so that the size delta stands for the whole size. Each
// value is compared before it is written, so a canvas that already fits gets no setter calls.
void SetIfChanged(RectTransform& rect, Vector2 pivot, Vector2 size) {
    if (!(rect.anchorMin() == Vector2::zero()) || !(rect.anchorMax() == Vector2::zero())) {
        rect.SetAnchorMin(Vector2::zero());
        rect.SetAnchorMax(Vector2::zero());
    }
    if (!(rect.pivot() == pivot)) {
        rect.SetPivot(pivot);
    }
    if (!(rect.sizeDelta() == size)) {
        rect.SetSizeDelta(size);
    }
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateGeometry();
}

// Zero, negative and NaN factors become 1, since UpdateGeometry divides the pixel size by this
// value.
void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
    UpdateGeometry();
}

Canvas* Canvas::parentCanvas() const {
    for (Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (auto* canvas = at->gameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->isActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    auto* root = const_cast<Canvas*>(this);
    while (Canvas* parent = root->parentCanvas()) {
        root = parent;
    }
    return root;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* at = this;
    // The climb ends at the root at the latest, because a canvas without a parent counts as a
    // sorting root; parentCanvas is therefore not null here.
    while (!at->isSortingRoot()) {
        at = at->parentCanvas();
    }
    return at->sortingOrder_;
}

std::vector<Graphic*> Canvas::DrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvases()) {
        if (canvas->isSortingRoot()) {
            roots.push_back(canvas);
        }
    }
    // A nested canvas's own render mode plays no part; the mode of its root decides.
    const auto overlay = [](const Canvas* canvas) {
        return canvas->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay;
    };
    // Overlays sort last and so draw on top. The sort must be stable to keep enabling order
    // between equals: A, B and C enabled in that order with sorting orders 1, 0 and 1 come out as
    // B, A, C.
    std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) {
        if (overlay(a) != overlay(b)) {
            return !overlay(a);
        }
        return a->sortingOrder() < b->sortingOrder();
    });
    std::vector<Graphic*> graphics;
    for (Canvas* root : roots) {
        CollectGraphics(root->transform(), *root, graphics);
    }
    return graphics;
}

void Canvas::UpdateCanvases() {
    // A scaler may enable or disable canvases through callbacks of others; work on a copy.
    const std::vector<Canvas*> canvases = Canvases();
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        if (auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
            scaler->Apply();
        }
        // Runs even when the scaler left the factor alone, because the screen size or the camera
        // may have changed since the last call.
        canvas->UpdateGeometry();
    }
    LayoutRebuilder::RebuildMarked();
}

void Canvas::Reset() {
    // Canvases enabled before this call are no longer drawn or updated until their OnEnable runs
    // again.
    Canvases().clear();
}

void Canvas::OnEnable() {
    Canvases().push_back(this);
    UpdateGeometry();
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
}

Canvas* Canvas::Of(const Component& component) {
    for (Transform* at = &component.transform(); at != nullptr; at = at->parent()) {
        if (auto* found = at->gameObject().GetComponent<Canvas>(); found != nullptr && found->isActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

Camera* Canvas::EventCameraOf(const Component& component) {
    const Canvas* canvas = Of(component);
    return canvas != nullptr ? canvas->eventCamera() : nullptr;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.Get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

void Canvas::UpdateGeometry() {
    if (renderMode_ == RenderMode::WorldSpace || !isActiveAndEnabled() || !isRootCanvas()) {
        return;
    }
    RectTransform& rect = RectUtility::RectOf(*this);
    const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector2 pixels(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Vector3 position(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f);
    Quaternion rotation = Quaternion::identity();
    float worldPerPixel = 1.0f;
    if (camera != nullptr) {
        pixels = Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
        const Transform& eye = camera->transform();
        position = eye.position() + eye.forward() * planeDistance;
        rotation = eye.rotation();
        const float viewHeight = camera->orthographic()
                                     ? 2.0f * camera->orthographicSize()
                                     : 2.0f * planeDistance * std::tan(camera->fieldOfView() * 0.5f * kDegToRad);
        worldPerPixel = pixels.y > 0.0f ? viewHeight / pixels.y : 1.0f;
    }
    // Scale and size multiply out to the full view. With an orthographic size of 5, a camera 1000
    // pixels high and a scale factor of 2, the view is 10 units high, a pixel is 0.01 units, the
    // scale is 0.02 and the rectangle is 500 high: 500 * 0.02 = 10.
    const float scale = scaleFactor_ * worldPerPixel;
    const Vector3 scales(scale, scale, camera != nullptr ? scale : 1.0f);
    if (!(rect.localScale() == scales)) {
        rect.SetLocalScale(scales);
    }
    if (!(rect.rotation() == rotation)) {
        rect.SetRotation(rotation);
    }
    SetIfChanged(rect, Vector2(0.5f, 0.5f), pixels / scaleFactor_);
    // Compared and written after the anchors, pivot and size, so that the centre point holds for
    // the final rectangle.
    if (!(rect.position() == position)) {
        rect.SetPosition(position);
    }
}

}  // namespace Engine
