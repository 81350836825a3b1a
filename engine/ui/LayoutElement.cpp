/*
 * Stores an object's size opinions and asks the rebuilder for a new layout when they are set.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    ignoreLayout_ = value;
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int value) {
    layoutPriority_ = value;
    MarkDirty();
}

// `field` refers to the member being set; writing an equal value requests no layout.
void LayoutElement::Set(float& field, float value) {
    if (field != value) {
        field = value;
        MarkDirty();
    }
}

void LayoutElement::MarkDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectUtility::RectOf(*this));
}

}  // namespace Engine
