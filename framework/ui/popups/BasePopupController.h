#pragma once

#include <any>
#include <cstdint>
#include <list>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/debug/Quodrik.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class Canvas;
}

namespace Kelvane::UI::Popups {

// The popups of one scene: finds them by run-time type, keeps the stack of shown and paused popups (bottom first),
// gives each the canvas sorting order of its place in the stack, and shows a popup with a show action that says what
// happens to the popup on top.
class BasePopupController : public Core::BaseMono {
public:
    enum class ShowAction : int32_t {
        DoNothing = 0,       // the current top stays shown
        DismissCurrent = 1,  // the current top is dismissed and leaves the stack
        PauseCurrent = 2,    // the current top is hidden but stays in the stack
    };

    // Templates instantiated under the controller at initialisation, unless the popups are already placed.
    std::vector<BasePopup*> popupPrefabs;
    bool manualInitialize = false;
    Engine::Handle<Engine::Canvas> canvas;

    // Runs once: instantiates the templates, then hides, initialises, orders and registers every popup below.
    void Initialize() override;

    // The top of the stack, or null.
    BasePopup* Current() const { return GetTopPopup(); }
    // Whether the popup is shown or paused (in the stack).
    bool Contains(const BasePopup& popup) const;

    // Throws std::out_of_range naming "showAction" for a value outside the three, when a popup is on top.
    void Show(BasePopup& popup, bool animated, ShowAction showAction, const std::any& data = {});
    void Dismiss(BasePopup& popup, bool animated);
    void DismissCurrent(bool animated);

    template <class T>
    void Show(bool animated, ShowAction showAction, const std::any& data = {}) {
        if (BasePopup* popup = Find(typeid(T)))
            Show(*popup, animated, showAction, data);
    }
    template <class T>
    void Dismiss(bool animated) {
        if (BasePopup* popup = Find(typeid(T)))
            Dismiss(*popup, animated);
    }
    // The popup registered under exactly the type T (a subclass is not found under its base).
    template <class T>
    T* GetPopup() const {
        auto found = popupDict.find(std::type_index(typeid(T)));
        return found == popupDict.end() ? nullptr : static_cast<T*>(found->second.Get());
    }

private:
    BasePopup* GetTopPopup() const;
    // The registered popup, or null after logging that it cannot be found.
    BasePopup* Find(const std::type_info& type) const;
    void AddLast(BasePopup& popup);
    void RemoveLast();
    bool Remove(BasePopup& popup);
    void Reorder();
    // Popups destroyed with their objects leave the stack.
    void PruneDestroyed();

    std::unordered_map<std::type_index, Engine::Handle<BasePopup>> popupDict;
    std::list<Engine::Handle<BasePopup>> popups;
    bool initialized = false;
};

}  // namespace Kelvane::UI::Popups
