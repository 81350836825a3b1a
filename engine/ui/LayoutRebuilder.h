#pragma once

namespace Engine {

class RectTransform;

// Runs layout passes. Marking a rectangle schedules its layout root (the topmost of the chain of layout groups above
// it) for the next layout point of the frame; a forced rebuild lays a tree out at once.
class LayoutRebuilder {
public:
    // Lays out the tree under `root` now: inputs children-first and sizes parents-first, horizontally, then
    // vertically.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Marks the groups whose children or size changed since their last layout, then rebuilds every marked root.
    static void RebuildMarked();
    static void Reset();
};

}  // namespace Engine
