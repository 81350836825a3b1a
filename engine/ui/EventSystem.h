#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Turns the frame's touches into pointer events on the topmost raycast target: down and potential-drag on press, a
// drag begun once the pointer travels `pixelDragThreshold` pixels (the pressed object then gets its up and loses
// the click), drag while it moves, and on release up, click (when released over the pressed object) and end-drag.
// A press clears the selected object (a handler may select its own). The first enabled event system is the current
// one; only it sends events.
class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    // The state of a pointer that is down, or null.
    const PointerEventData* pointer(int pointerId) const;

    // Raycast targets under a screen point, topmost first: graphics that accept raycasts, whose canvas groups let
    // raycasts through, and that contain the point inside every clipping mask above them.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static bool IsPointerOverUi(Vector2 screenPoint);

    // Sends the current frame's events through the current event system (the frame loop's input phase).
    static void ProcessCurrent();
    void Process();
    static void Reset();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool canClick);

    int pixelDragThreshold_ = 10;
    Handle<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace Engine
