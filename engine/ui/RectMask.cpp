/*
 * Finds the screen area that the masks above an object leave visible, by walking up its ancestors.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

// The walk starts at the parent, so a mask does not clip its own object. `clip` is left untouched
// when the result is false.
bool RectMask::ClipOf(const GameObject& object, const Camera* camera, Rect& clip) {
    bool clipped = false;
    for (const Transform* at = object.transform().parent(); at != nullptr; at = at->parent()) {
        auto* mask = at->gameObject().GetComponent<RectMask>();
        if (mask == nullptr || !mask->isActiveAndEnabled()) {
            continue;
        }
        const auto* rect = dynamic_cast<const RectTransform*>(at);
        if (rect == nullptr) {
            continue;
        }
        const Rect screen = RectUtility::ScreenRect(*rect, camera);
        if (!clipped) {
            clip = screen;
            clipped = true;
        } else {
            // Masks spanning x 0..10 and 20..30 give xMin 20 and xMax max(20, 10) = 20, a width of
            // zero.
            const float xMin = std::max(clip.xMin(), screen.xMin());
            const float yMin = std::max(clip.yMin(), screen.yMin());
            // Disjoint masks leave an empty rectangle, not a flipped one.
            clip = Rect::MinMaxRect(xMin, yMin, std::max(xMin, std::min(clip.xMax(), screen.xMax())),
                                    std::max(yMin, std::min(clip.yMax(), screen.yMax())));
        }
    }
    return clipped;
}

}  // namespace Engine
