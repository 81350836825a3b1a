/*
 * Gives sample popups a click handler that logs and then closes them, and a driver that asks its
 * controller to show one popup type per method.
 */
#include "framework/ui/popups/examples/ExamplePopups.h"

#include "framework/debug/Quodrik.h"

namespace Kelvane::UI::Popups::Examples {

namespace {
void LogAndClose(BasePopup& popup) {
    DebugUtils::Quodrik::Log("Click");
    popup.Close();
}
}  // namespace

void Popup1::ClickTest() {
    LogAndClose(*this);
}

void Popup2::ClickTest() {
    LogAndClose(*this);
}

void Popup3::ClickTest() {
    LogAndClose(*this);
}

void Test::Show1() {
    // Without a live controller the request is dropped silently.
    if (controller)
        controller->Show<Popup1>(true, BasePopupController::ShowAction::DoNothing);
}

void Test::Show2() {
    if (controller)
        controller->Show<Popup2>(true, BasePopupController::ShowAction::PauseCurrent);
}

void Test::Show3() {
    if (controller)
        controller->Show<Popup3>(true, BasePopupController::ShowAction::DoNothing);
}

}  // namespace Kelvane::UI::Popups::Examples
