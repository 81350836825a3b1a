#include "engine/ui/UiSystem.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void UiSystem::InstallHooks() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Input::InstallHooks();
    Runtime::AddHook(FramePhase::PollInput, [] { UpdateLayout(); });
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
}

}  // namespace Engine
