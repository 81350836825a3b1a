/*
 * Answers what the groups at and above an object add up to by climbing from that object towards
 * the root at each query. Nothing is cached, so a changed group or a moved object counts from the
 * next query on.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; `visit` returns false to stop.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) {
                continue;
            }
            // The group is visited before its ignore flag is tested, so a group that ignores its
            // parents still contributes its own values.
            if (!visit(*group) || group->ignoreParentGroups()) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups of 0.5 give 0.25; with no group the result stays 1.
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // The first group that is switched off settles the answer and ends the climb.
        interactable = group.interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        blocks = group.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

}  // namespace Engine
