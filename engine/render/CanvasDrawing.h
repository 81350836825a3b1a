#pragma once

namespace Engine {

class FrameBuilder;

// The interface in the frame. Screen-space canvases draw in a pass of their own over everything the cameras drew, in
// screen pixels; world-space canvases draw in each camera's pass after its renderers, when the camera's culling mask
// holds their layer. Graphics keep the canvases' draw order; neighbours with the same material, texture and clipping
// share a draw call. The screen pass is left out when it has nothing to draw and nothing to clear.
void DrawScreenCanvases(FrameBuilder& builder, int width, int height, bool clear);
void DrawWorldCanvases(FrameBuilder& builder, int cullingMask);

}  // namespace Engine
