#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

namespace {

bool Enabled(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    float values[3] = {0.0f, 0.0f, 0.0f};
    int priorities[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const auto& component : rect.gameObject().components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (element == nullptr || !component->IsAlive() || !Enabled(*component)) {
            continue;
        }
        const float opinions[3] = {
            horizontal ? element->minWidth() : element->minHeight(),
            horizontal ? element->preferredWidth() : element->preferredHeight(),
            horizontal ? element->flexibleWidth() : element->flexibleHeight(),
        };
        const int priority = element->layoutPriority();
        for (int i = 0; i < 3; ++i) {
            if (opinions[i] < 0.0f) {
                continue;
            }
            if (priority > priorities[i]) {
                priorities[i] = priority;
                values[i] = opinions[i];
            } else if (priority == priorities[i]) {
                values[i] = std::max(values[i], opinions[i]);
            }
        }
    }
    return {values[0], std::max(values[0], values[1]), values[2]};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& component : rect.gameObject().components()) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get());
        if (ignorer != nullptr && component->IsAlive() && Enabled(*component) && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
