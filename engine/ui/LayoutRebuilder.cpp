#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {

std::vector<Handle<RectTransform>>& Marked() {
    static std::vector<Handle<RectTransform>> marked;
    return marked;
}

bool Enabled(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return component.IsAlive() && (behaviour == nullptr || behaviour->isActiveAndEnabled());
}

template <class Interface, class Visit>
void ForEachEnabled(const GameObject& object, Visit visit) {
    for (const auto& component : object.components()) {
        if (auto* match = dynamic_cast<Interface*>(component.get()); match != nullptr && Enabled(*component)) {
            visit(*match);
        }
    }
}

bool HasEnabledGroup(const GameObject& object) {
    bool found = false;
    ForEachEnabled<LayoutGroup>(object, [&](LayoutGroup&) { found = true; });
    return found;
}

bool HasEnabledController(const GameObject& object) {
    bool found = false;
    ForEachEnabled<ILayoutController>(object, [&](ILayoutController&) { found = true; });
    return found;
}

void CollectActive(RectTransform& rect, std::vector<RectTransform*>& out) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    out.push_back(&rect);
    for (Transform* child : rect.children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child)) {
            CollectActive(*childRect, out);
        }
    }
}

void SetLayout(const std::vector<RectTransform*>& nodes, bool horizontal) {
    const auto run = [horizontal](ILayoutController& controller) {
        if (horizontal) {
            controller.SetLayoutHorizontal();
        } else {
            controller.SetLayoutVertical();
        }
    };
    for (RectTransform* node : nodes) {
        ForEachEnabled<ILayoutSelfController>(node->gameObject(), run);
        ForEachEnabled<ILayoutController>(node->gameObject(), [&](ILayoutController& controller) {
            if (dynamic_cast<ILayoutSelfController*>(&controller) == nullptr) {
                run(controller);
            }
        });
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<RectTransform*> nodes;
    CollectActive(root, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        ForEachEnabled<ILayoutElement>((*it)->gameObject(),
                                       [](ILayoutElement& element) { element.CalculateLayoutInputHorizontal(); });
    }
    SetLayout(nodes, true);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        ForEachEnabled<ILayoutElement>((*it)->gameObject(),
                                       [](ILayoutElement& element) { element.CalculateLayoutInputVertical(); });
    }
    SetLayout(nodes, false);
    for (RectTransform* node : nodes) {
        ForEachEnabled<LayoutGroup>(node->gameObject(), [](LayoutGroup& group) { group.RememberInputs(); });
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (auto* parent = dynamic_cast<RectTransform*>(root->parent());
         parent != nullptr && HasEnabledGroup(parent->gameObject());
         parent = dynamic_cast<RectTransform*>(parent->parent())) {
        root = parent;
    }
    if (!HasEnabledController(root->gameObject())) {
        return;
    }
    auto& marked = Marked();
    if (std::find(marked.begin(), marked.end(), root) == marked.end()) {
        marked.emplace_back(root);
    }
}

void LayoutRebuilder::RebuildMarked() {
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
