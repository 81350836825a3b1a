#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a drawn interface. A root overlay canvas covers the screen: its rectangle is the screen size divided by
// the scale factor and its world space is screen pixels (origin lower left). A root camera canvas is the same
// rectangle placed `planeDistance` in front of its camera, filling the camera's view; without a camera it acts as an
// overlay. A world-space canvas keeps its authored placement. A canvas inside another is nested: it draws with its
// parent in hierarchy order unless it overrides the sorting order.
class Canvas : public Behaviour {
public:
    // The camera of a camera canvas, and the camera a world-space canvas is seen through (the main camera when unset).
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // The nearest enabled canvas above this one, or null.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // A root, or a nested canvas with its own sorting order: the canvases that order drawing among themselves.
    bool isSortingRoot() const { return overrideSorting_ || isRootCanvas(); }
    // The order this canvas draws at: its own when it is a sorting root, else its parent's.
    int effectiveSortingOrder() const;
    // The camera that turns screen points into this canvas's world space: none for overlays.
    Camera* eventCamera() const;
    // The nearest enabled canvas at or above a component's object, and that canvas's event camera.
    static Canvas* Of(const Component& component);
    static Camera* EventCameraOf(const Component& component);

    // Every enabled graphic, bottom to top: sorting roots by order (overlay canvases over the others, then sorting
    // order, then enabling order), and within one, the hierarchy in depth-first order.
    static std::vector<Graphic*> DrawOrder();
    // Fits root canvases to the screen (through their scalers) and rebuilds layouts marked for rebuilding.
    static void UpdateCanvases();
    static void Reset();

    void OnEnable() override;
    void OnDisable() override;

    // Fits a root screen-space canvas's rectangle to the screen (or its camera's view) at its scale factor.
    void UpdateGeometry();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace Engine
