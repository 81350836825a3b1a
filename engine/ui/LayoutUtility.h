#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutCalculator.h"

namespace Engine {

class LayoutGroup;

// The layout roles of one running component; null where it has none.
struct LayoutFacets {
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    bool selfController = false;
    LayoutGroup* group = nullptr;
    const ILayoutIgnorer* ignorer = nullptr;
};

// What the enabled layout elements of an object say about its size along an axis: per value, the opinion of the
// highest priority (the largest among equals); no opinion is 0; the preferred size is at least the minimum.
class LayoutUtility {
public:
    // The layout roles of every active object of a tree, gathered once for a layout pass (whose callbacks add,
    // remove, enable and disable no components). While it lives, size queries about its objects are answered from
    // it; the innermost live one serves.
    class TreeRoles {
    public:
        explicit TreeRoles(RectTransform& root);
        ~TreeRoles();
        TreeRoles(const TreeRoles&) = delete;
        TreeRoles& operator=(const TreeRoles&) = delete;

        // Objects parents first; the facets of object i are facets()[starts()[i] .. starts()[i + 1]).
        size_t objectCount() const { return starts_.size() - 1; }
        const std::vector<LayoutFacets>& facets() const { return facets_; }
        const std::vector<size_t>& starts() const { return starts_; }
        // The facets of an object of the tree, or false when it is not one.
        bool Find(const GameObject& object, const LayoutFacets*& begin, const LayoutFacets*& end) const;

    private:
        void Collect(RectTransform& rect);

        std::vector<LayoutFacets> facets_;
        std::vector<size_t> starts_;
        std::vector<std::pair<const GameObject*, size_t>> index_;  // sorted by object
        TreeRoles* outer_;
    };

    // Calls `visit(const LayoutFacets&)` for every enabled component of the object that has a layout role, in
    // component order. Which roles a component type has is worked out once per type.
    template <class Visit>
    static void ForEachFacet(const GameObject& object, Visit visit);

    static LayoutSizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    // Whether an enabled element of the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);

private:
    // The roles of a running component, or false when it has none or is not running.
    static bool FacetsOf(Component& component, LayoutFacets& facets);
};

template <class Visit>
void LayoutUtility::ForEachFacet(const GameObject& object, Visit visit) {
    for (const auto& component : object.components()) {
        LayoutFacets facets;
        if (FacetsOf(*component, facets)) {
            visit(facets);
        }
    }
}

}  // namespace Engine
