/*
 * Ties layout, pointer events and clean-up of the interface to the phases of the frame loop.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Runtime.h"
#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void UiSystem::InstallHooks() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Input registers its hooks first, so the interface's PollInput hook is added after them.
    Input::InstallHooks();
    Fingers::SetOverGuiTest([](Vector2 point) { return EventSystem::IsPointerOverUi(point); });
    Runtime::AddHook(FramePhase::PollInput, [] {
        // Layout comes before event processing, so pointers are tested against this frame's
        // rectangles.
        UpdateLayout();
        EventSystem::ProcessCurrent();
    });
    Runtime::AddHook(FramePhase::Render, [] { UpdateLayout(); });
    Runtime::AddHook(FramePhase::Reset, [] { Reset(); });
}

void UiSystem::UpdateLayout() {
    Canvas::UpdateCanvases();
}

void UiSystem::Reset() {
    Canvas::Reset();
    LayoutGroup::Reset();
    LayoutRebuilder::Reset();
    EventSystem::Reset();
}

}  // namespace Engine
