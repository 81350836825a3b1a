#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"
#include "framework/ui/popups/BasePopupController.h"

namespace Kelvane::UI::Popups::Examples {

// Three popups for trying the controller out: a click logs and closes the popup.
class Popup1 : public BasePopup {
public:
    void ClickTest();
};
class Popup2 : public BasePopup {
public:
    void ClickTest();
};
class Popup3 : public BasePopup {
public:
    void ClickTest();
};

// Shows the example popups, animated and without data.
class Test : public Engine::Behaviour {
public:
    Engine::Handle<BasePopupController> controller;

    void Show1();  // DoNothing
    void Show2();  // PauseCurrent
    void Show3();  // DoNothing
};

}  // namespace Kelvane::UI::Popups::Examples
