#pragma once

namespace Engine {

// Something with an opinion about the size of its rectangle. Sizes below zero mean "no opinion". The layout system
// first asks every element of a tree to calculate its horizontal input (children before parents), lays the tree out
// horizontally, then does the same vertically, so heights may depend on final widths (wrapped text).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among the elements of one object, opinions of a higher priority win.
    virtual int layoutPriority() const { return 0; }
};

// Sets rectangle sizes and places during a layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle; it runs before the controllers that place the object's children.
class ILayoutSelfController : public ILayoutController {};

// An element that asks its parent's layout group to leave it out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine
