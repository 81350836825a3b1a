/*
 * Answers a drawable's questions about its rectangle, canvas, camera, alpha and clipping by asking
 * static helpers on each call and caching nothing. The mesh and hit test are built on those
 * answers, so a changed parent or group shows at the next call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

RectTransform& Graphic::rectTransform() const {
    return RectUtility::RectOf(*this);
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(*this);
}

Camera* Graphic::eventCamera() const {
    return Canvas::EventCameraOf(*this);
}

float Graphic::inheritedAlpha() const {
    return CanvasGroup::AlphaOf(gameObject());
}

Color Graphic::drawColor() const {
    Color color = color_;
    // Group alpha scales the colour's own alpha: 0.5 under groups giving 0.5 draws at 0.25.
    color.a *= inheritedAlpha();
    return color;
}

bool Graphic::clipRect(Rect& clip) const {
    return RectMask::ClipOf(gameObject(), eventCamera(), clip);
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    const Rect r = rectTransform().rect();
    mesh.AddQuad(Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax()), Vector2(0, 0), Vector2(1, 1), drawColor());
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!RectUtility::ContainsScreenPoint(rectTransform(), screenPoint, eventCamera())) {
        return false;
    }
    Rect clip;
    // The clip is in screen space, so it is compared with the raw point; its edges count as hits.
    if (clipRect(clip)) {
        return screenPoint.x >= clip.xMin() && screenPoint.x <= clip.xMax() && screenPoint.y >= clip.yMin() &&
               screenPoint.y <= clip.yMax();
    }
    return true;
}

void Graphic::OnEnable() {
    // A graphic that appears or disappears can change what its layout parents measure.
    MarkLayoutDirty();
}

void Graphic::OnDisable() {
    MarkLayoutDirty();
}

void Graphic::MarkLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace Engine
