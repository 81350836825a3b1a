/*
 * Finds which layout roles an object's running components play and what sizes they ask for. Roles
 * are worked out once per component type and kept as byte offsets, so later queries need a hash
 * lookup and pointer arithmetic instead of casts. A live TreeRoles holds the facets of a whole
 * tree, and size queries look there first, walking the object's components only when the tree does
 * not hold it. The type table and the active-tree pointer are unlocked statics, so calls must stay
 * on one thread.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {

// Where the layout roles of a component type sit inside its objects: the byte offset of each role's subobject from
// the component's address, or -1 for a role the type lacks. Within one most-derived type these offsets are the same
// for every object, so the casts run once per type rather than on every query of a layout pass.
struct TypeRoles {
    bool any = false;
    bool selfController = false;
    ptrdiff_t element = -1;
    ptrdiff_t controller = -1;
    ptrdiff_t group = -1;
    ptrdiff_t ignorer = -1;
};

template <class Role>
ptrdiff_t OffsetOf(Component& component) {
    // The cast can cross from Component to an interface unrelated to it. An offset of 0 is a valid
    // result, which is why absence is -1.
    auto* role = dynamic_cast<Role*>(&component);
    return role == nullptr ? -1 : reinterpret_cast<char*>(role) - reinterpret_cast<char*>(&component);
}

template <class Role>
Role* At(Component& component, ptrdiff_t offset) {
    return offset < 0 ? nullptr : reinterpret_cast<Role*>(reinterpret_cast<char*>(&component) + offset);
}

const TypeRoles& RolesOf(Component& component) {
    static std::unordered_map<const std::type_info*, TypeRoles> types;
    const std::type_info* type = &typeid(component);
    auto found = types.find(type);
    if (found != types.end()) {
        return found->second;
    }
    TypeRoles roles;
    // A type that is not a Behaviour is cached with its defaults. Its `any` stays false, which is
    // what lets FacetsOf cast to Behaviour statically.
    if (dynamic_cast<Behaviour*>(&component) != nullptr) {
        roles.element = OffsetOf<ILayoutElement>(component);
        roles.controller = OffsetOf<ILayoutController>(component);
        roles.selfController = dynamic_cast<ILayoutSelfController*>(&component) != nullptr;
        roles.group = OffsetOf<LayoutGroup>(component);
        roles.ignorer = OffsetOf<ILayoutIgnorer>(component);
        roles.any = roles.element >= 0 || roles.controller >= 0 || roles.group >= 0 || roles.ignorer >= 0;
    }
    // References to elements of an unordered_map survive rehashing, so the returned reference
    // stays valid as more types are added.
    return types.emplace(type, roles).first->second;
}

LayoutUtility::TreeRoles*& ActiveRoles() {
    static LayoutUtility::TreeRoles* roles = nullptr;
    return roles;
}

// Visits the facets of an object, from the active tree when it holds the object.
template <class Visit>
void VisitFacets(const GameObject& object, Visit visit) {
    const LayoutFacets* begin = nullptr;
    const LayoutFacets* end = nullptr;
    // An object of the tree without facets still counts as found, with an empty range, so it is
    // not walked again.
    if (const LayoutUtility::TreeRoles* roles = ActiveRoles(); roles != nullptr && roles->Find(object, begin, end)) {
        std::for_each(begin, end, visit);
    } else {
        LayoutUtility::ForEachFacet(object, visit);
    }
}

}  // namespace

// Becomes the active tree only once the tables are complete. The extra final start closes the last
// object's range: a root with 2 facets and a child with 1 give starts 0, 2, 3. Sorting `index_`
// leaves the parents-first order of `starts_` alone, because each entry carries its object's
// number.
LayoutUtility::TreeRoles::TreeRoles(RectTransform& root) : outer_(ActiveRoles()) {
    Collect(root);
    starts_.push_back(facets_.size());
    std::sort(index_.begin(), index_.end());
    ActiveRoles() = this;
}

// Restores the tree that was active before, so nested instances must be destroyed in reverse order
// of construction.
LayoutUtility::TreeRoles::~TreeRoles() {
    ActiveRoles() = outer_;
}

void LayoutUtility::TreeRoles::Collect(RectTransform& rect) {
    // An inactive object drops out together with everything below it.
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    index_.emplace_back(&rect.gameObject(), starts_.size());
    starts_.push_back(facets_.size());
    ForEachFacet(rect.gameObject(), [&](const LayoutFacets& facets) { facets_.push_back(facets); });
    for (Transform* child : rect.children()) {
        // A child that is not a RectTransform ends the descent, so rectangles beneath it are not
        // collected either.
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) {
            Collect(*childRect);
        }
    }
}

bool LayoutUtility::TreeRoles::Find(const GameObject& object, const LayoutFacets*& begin,
                                    const LayoutFacets*& end) const {
    // Number 0 makes this the smallest possible pair for the object, so the search lands on its
    // entry whatever number that holds.
    const auto found = std::lower_bound(index_.begin(), index_.end(), std::make_pair(&object, size_t{0}));
    if (found == index_.end() || found->first != &object) {
        return false;
    }
    begin = facets_.data() + starts_[found->second];
    end = facets_.data() + starts_[found->second + 1];
    return true;
}

bool LayoutUtility::FacetsOf(Component& component, LayoutFacets& facets) {
    const TypeRoles& roles = RolesOf(component);
    // Only behaviours have roles.
    if (!roles.any || !component.IsAlive() || !static_cast<Behaviour&>(component).isActiveAndEnabled()) {
        return false;
    }
    facets.element = At<ILayoutElement>(component, roles.element);
    facets.controller = At<ILayoutController>(component, roles.controller);
    facets.selfController = roles.selfController;
    facets.group = At<LayoutGroup>(component, roles.group);
    facets.ignorer = At<const ILayoutIgnorer>(component, roles.ignorer);
    return true;
}

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectTransform::Axis axis) {
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    float values[3] = {0.0f, 0.0f, 0.0f};
    int priorities[3] = {INT_MIN, INT_MIN, INT_MIN};
    VisitFacets(rect.gameObject(), [&](const LayoutFacets& facets) {
        const ILayoutElement* element = facets.element;
        if (element == nullptr) {
            return;
        }
        const float opinions[3] = {
            horizontal ? element->minWidth() : element->minHeight(),
            horizontal ? element->preferredWidth() : element->preferredHeight(),
            horizontal ? element->flexibleWidth() : element->flexibleHeight(),
        };
        const int priority = element->layoutPriority();
        for (int i = 0; i < 3; ++i) {
            // A negative value means no opinion on that one size, and it must not claim the
            // priority slot.
            if (opinions[i] < 0.0f) {
                continue;
            }
            // Each size is settled separately. With A at priority 0 (minimum 50, preferred 80) and
            // B at priority 1 (minimum -1, preferred 30), the minimum is A's 50 and the preferred
            // is B's 30, which the return then raises to 50.
            if (priority > priorities[i]) {
                priorities[i] = priority;
                values[i] = opinions[i];
            } else if (priority == priorities[i]) {
                values[i] = std::max(values[i], opinions[i]);
            }
        }
    });
    return {values[0], std::max(values[0], values[1]), values[2]};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    bool ignores = false;
    VisitFacets(rect.gameObject(), [&](const LayoutFacets& facets) {
        ignores = ignores || (facets.ignorer != nullptr && facets.ignorer->ignoreLayout());
    });
    return ignores;
}

}  // namespace Engine
