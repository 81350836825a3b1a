/*
 * Collects the roots of trees that need layout and lays each out in one go. Marking climbs from a
 * changed rectangle to the topmost group that its size can affect, and RebuildMarked later works
 * through the collected roots. Each rebuild settles widths completely before heights, with inputs
 * flowing from children to parents and placement from parents to children.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

namespace {

// Handles rather than pointers, because an object may be destroyed between being marked and being
// rebuilt.
std::vector<Handle<RectTransform>>& Marked() {
    static std::vector<Handle<RectTransform>> marked;
    return marked;
}

bool HasEnabledGroup(const GameObject& object) {
    bool found = false;
    LayoutUtility::ForEachFacet(object, [&](const LayoutFacets& facets) { found = found || facets.group; });
    return found;
}

// Walks the nodes parents first; the facets of a node occupy the range from starts()[node] up to
// starts()[node + 1]. On each object the self controllers run before the others, so the object's
// own size is set before a group divides it among children.
void SetLayout(const LayoutUtility::TreeRoles& tree, bool horizontal) {
    const auto run = [horizontal](ILayoutController* controller) {
        if (horizontal) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    };
    for (size_t node = 0; node < tree.objectCount(); ++node) {
        for (bool self : {true, false}) {
            for (size_t i = tree.starts()[node]; i < tree.starts()[node + 1]; ++i) {
                const LayoutFacets& facets = tree.facets()[i];
                if (facets.controller != nullptr && facets.selfController == self) {
                    run(facets.controller);
                }
            }
        }
    }
}

void CalculateInputs(const LayoutUtility::TreeRoles& tree, bool horizontal) {
    // Counts down with an unsigned index: the test comes before the decrement, so the loop ends
    // correctly at 0 and does nothing for an empty tree.
    for (size_t i = tree.facets().size(); i-- > 0;) {
        if (ILayoutElement* element = tree.facets()[i].element) {
            if (horizontal) {
                element->CalculateLayoutInputHorizontal();
            } else {
                element->CalculateLayoutInputVertical();
            }
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    const LayoutUtility::TreeRoles tree(root);
    // Inputs children first (the reverse of parents-first order), then sizes and places parents first.
    CalculateInputs(tree, true);
    SetLayout(tree, true);
    // Vertical inputs wait until widths are applied, because a height can depend on the width, as
    // with a flexible grid that wraps its cells.
    CalculateInputs(tree, false);
    SetLayout(tree, false);
    // Snapshots come last, so that the sizes and anchors just written count as the known state and
    // do not trigger another rebuild.
    for (const LayoutFacets& facets : tree.facets()) {
        if (facets.group != nullptr) {
            facets.group->RememberInputs();
        }
    }
}

// Climbs while the direct parent has a group and stops at the first one without. In a chain of
// group A, group B and element C, marking C records A.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (auto* parent = dynamic_cast<RectTransform*>(root->parent());
         parent != nullptr && HasEnabledGroup(parent->gameObject());
         parent = dynamic_cast<RectTransform*>(parent->parent())) {
        root = parent;
    }
    bool controlled = false;
    LayoutUtility::ForEachFacet(root->gameObject(),
                                [&](const LayoutFacets& facets) { controlled = controlled || facets.controller; });
    // With no controller on the root there is nothing to size or place, so the request is dropped.
    if (!controlled) {
        return;
    }
    auto& marked = Marked();
    if (std::find(marked.begin(), marked.end(), root) == marked.end()) {
        marked.emplace_back(root);
    }
}

void LayoutRebuilder::RebuildMarked() {
    // Polling catches changes that nobody marked, such as a child resized directly.
    for (LayoutGroup* group : LayoutGroup::all()) {
        if (group->InputsChanged()) {
            MarkLayoutForRebuild(group->rectTransform());
        }
    }
    std::vector<RectTransform*> roots;
    for (const Handle<RectTransform>& handle : Marked()) {
        if (RectTransform* rect = handle.Get()) {
            roots.push_back(rect);
        }
    }
    // Cleared before any layout runs, so a mark made during the rebuild is kept for the next call.
    Marked().clear();
    // A root inside another root's tree is laid out with it.
    std::erase_if(roots, [&](RectTransform* rect) {
        return std::any_of(roots.begin(), roots.end(),
                           [&](RectTransform* other) { return other != rect && rect->IsChildOf(*other); });
    });
    for (RectTransform* root : roots) {
        ForceRebuildLayoutImmediate(*root);
    }
}

void LayoutRebuilder::Reset() {
    Marked().clear();
}

}  // namespace Engine
