#pragma once

namespace Engine {

// The interface's place in the frame loop. In the input phase, after the pointer poll: canvases fit the screen,
// marked layouts rebuild, and the event system sends the frame's pointer events. Before drawing: canvases and layouts
// again, so what is drawn and what screens read reflects the frame's changes.
class UiSystem {
public:
    // Installs the input module's hooks first, then the interface's; later calls do nothing.
    static void InstallHooks();
    // Fits canvases and rebuilds marked layouts.
    static void UpdateLayout();
    static void Reset();
};

}  // namespace Engine
