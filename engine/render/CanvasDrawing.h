#pragma once

namespace Engine {

class Camera;
class FrameBuilder;

// The interface in the frame. Overlay canvases (and camera canvases without a camera) draw in a pass of their own
// over everything the cameras drew, in screen pixels. Camera canvases draw in their camera's pass after its
// renderers, and world-space canvases in the pass of every camera whose culling mask holds their layer. Graphics keep
// the canvases' draw order; neighbours with the same material, texture and clipping share a draw call. The screen pass
// is left out when it has nothing to draw and nothing to clear.
void DrawScreenCanvases(FrameBuilder& builder, int width, int height, bool clear);
void DrawCameraCanvases(FrameBuilder& builder, const Camera& camera);

}  // namespace Engine
