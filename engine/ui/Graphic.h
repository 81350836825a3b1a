#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;

// Something a canvas draws in a rectangle: a colour, an optional material override and whether pointer raycasts can
// hit it. The base draws its rectangle in its colour.
class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Null draws with the interface's default material.
    Material* material() const { return material_; }
    void SetMaterial(Material* material) { material_ = material; }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas at or above the graphic, and the camera its screen points go through.
    Canvas* canvas() const;
    Camera* eventCamera() const;
    // The alpha of the canvas groups above, and the colour with it applied.
    float inheritedAlpha() const;
    Color drawColor() const;
    // The screen rectangle that clipping masks above leave visible; false when nothing clips.
    bool clipRect(Rect& clip) const;

    // The triangles to draw, in the rectangle's space.
    virtual void PopulateMesh(UiMesh& mesh) const;
    virtual const Texture* mainTexture() const { return nullptr; }
    // Whether a screen point hits it: inside its rectangle and inside every clipping mask above it.
    virtual bool Raycast(Vector2 screenPoint) const;
    // Sizes the rectangle to the graphic's natural size (a sprite's pixels); the base has none.
    virtual void SetNativeSize() {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Tells the layout system that the graphic's preferred size may have changed.
    void MarkLayoutDirty();

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Material* material_ = nullptr;
};

}  // namespace Engine
