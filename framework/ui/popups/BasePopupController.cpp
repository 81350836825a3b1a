/*
 * Keeps a stack of popups and starts their transitions. Show treats the current top as the action
 * says, puts the new popup last and runs its show; Dismiss takes a popup out and resumes the one
 * left on top. Stack entries are handles that go empty when a popup is destroyed, so lookups skip
 * them and Reorder prunes them. Lookup by type finds nothing until Initialize has filled the
 * dictionary.
 */
#include "framework/ui/popups/BasePopupController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Kelvane::UI::Popups {

void BasePopupController::Initialize() {
    BaseMono::Initialize();
    if (initialized)
        return;
    canvas = GetComponent<Engine::Canvas>();
    popupDict.clear();
    popups.clear();
    if (!manualInitialize) {
        for (BasePopup* prefab : popupPrefabs) {
            if (!prefab)
                continue;
            Engine::GameObject* instance = Engine::Instantiate(prefab->gameObject(), &transform());
            instance->SetName(prefab->gameObject().name());
        }
    }
    const int base = canvas ? canvas->sortingOrder() : 0;
    for (BasePopup* popup : GetComponentsInChildren<BasePopup>(true)) {
        popup->gameObject().SetActive(false);
        popup->Initialize(*this);
        // The order a lone popup would get from Reorder.
        popup->SetOrder(base + 1);
        // The dereferenced pointer yields the run-time class. Two popups of one class share a key,
        // and the later replaces the earlier.
        popupDict[std::type_index(typeid(*popup))] = popup;
    }
    initialized = true;
}

void BasePopupController::Show(BasePopup& popup, bool animated, ShowAction showAction, const std::any& data) {
    BasePopup* top = GetTopPopup();
    // Showing the top popup again runs no hooks and drops the new data.
    if (top == &popup)
        return;
    if (top) {
        switch (showAction) {
            case ShowAction::DoNothing:
                break;
            case ShowAction::PauseCurrent:
                top->Pause(animated);
                break;
            case ShowAction::DismissCurrent:
                // Removed directly, not through Dismiss, which would resume the popup beneath just
                // as the new one covers it.
                RemoveLast();
                top->Dismiss(animated);
                break;
            default:
                // Thrown before the new popup is added, so the stack is unchanged.
                throw std::out_of_range("showAction");
        }
    }
    // Listed before it is shown, because BasePopup::Show checks whether its hook took it off the
    // stack.
    AddLast(popup);
    popup.Show(animated, data);
}

void BasePopupController::Dismiss(BasePopup& popup, bool animated) {
    if (!Remove(popup))
        return;
    popup.Dismiss(animated);
    // Resumes whatever is now on top, whichever place the dismissed popup had.
    if (BasePopup* top = GetTopPopup())
        top->Resume(animated);
}

void BasePopupController::DismissCurrent(bool animated) {
    if (BasePopup* top = GetTopPopup())
        Dismiss(*top, animated);
}

bool BasePopupController::Contains(const BasePopup& popup) const {
    for (const auto& entry : popups) {
        if (entry.Get() == &popup)
            return true;
    }
    return false;
}

BasePopup* BasePopupController::GetTopPopup() const {
    for (auto at = popups.rbegin(); at != popups.rend(); ++at) {
        if (BasePopup* popup = at->Get())
            return popup;
    }
    return nullptr;
}

BasePopup* BasePopupController::Find(const std::type_info& type) const {
    auto found = popupDict.find(std::type_index(type));
    if (found != popupDict.end()) {
        if (BasePopup* popup = found->second.Get())
            return popup;
    }
    DebugUtils::Quodrik::Log("Cannot find that popup!");
    return nullptr;
}

void BasePopupController::AddLast(BasePopup& popup) {
    // Removing it first moves a popup from lower in the stack to the top instead of listing it
    // twice.
    popups.remove(Engine::Handle<BasePopup>(&popup));
    popups.emplace_back(&popup);
    Reorder();
}

void BasePopupController::RemoveLast() {
    // Otherwise pop_back could take an empty handle and leave the live top that Show is about to
    // dismiss.
    PruneDestroyed();
    if (!popups.empty())
        popups.pop_back();
    Reorder();
}

bool BasePopupController::Remove(BasePopup& popup) {
    const size_t before = popups.size();
    popups.remove(Engine::Handle<BasePopup>(&popup));
    // A changed size is the sign that the popup was in the list.
    const bool listed = popups.size() != before;
    if (listed)
        Reorder();
    return listed;
}

void BasePopupController::PruneDestroyed() {
    popups.remove_if([](const Engine::Handle<BasePopup>& entry) { return !entry; });
}

void BasePopupController::Reorder() {
    // The loop below dereferences each entry untested, so empty handles must go first.
    PruneDestroyed();
    const int base = canvas ? canvas->sortingOrder() : 0;
    // With the canvas at 100, three popups get 101, 102 and 103 from bottom to top.
    int order = base;
    for (const auto& entry : popups)
        entry->SetOrder(++order);
}

}  // namespace Kelvane::UI::Popups
