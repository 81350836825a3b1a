/*
 * Runs each touch of the frame through a cycle of press, move and release and calls the handlers
 * on the objects concerned. Process raycasts against the canvas draw order, brings the stored
 * state of that finger up to date and hands it to Press, Move or Release. That state carries the
 * pressed and dragged objects from frame to frame, so up and drag events reach the objects chosen
 * at the press even after the finger has left them. Handlers may enable, disable or destroy
 * objects, so the handler list is built anew for each event.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SafeCall.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

namespace {

// Holds the enabled systems in enabling order; the front one is current, and when it is disabled
// the next takes over.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Handler interfaces are separate from the component base, so each component is cast both to the
// interface and to Behaviour, which supplies the enabled state.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler != nullptr && behaviour != nullptr && behaviour->IsAlive() && behaviour->isActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

// The first object from `start` upwards with an enabled handler of the kind.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (Transform* at = start != nullptr ? &start->transform() : nullptr; at != nullptr; at = at->parent()) {
        if (!HandlersOn<Handler>(at->gameObject()).empty()) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

// Calls every enabled handler of the kind on the object; false when it has none.
template <class Handler, class Call>
bool Execute(GameObject* target, const char* name, Call call) {
    if (target == nullptr || !target->IsAlive()) {
        return false;
    }
    const std::vector<Handler*> handlers = HandlersOn<Handler>(*target);
    // The list was taken before the first call, and an earlier handler may have disabled or
    // destroyed a later one, so each is checked again just before its turn.
    for (Handler* handler : handlers) {
        auto* behaviour = dynamic_cast<Behaviour*>(handler);
        if (behaviour->IsAlive() && behaviour->isActiveAndEnabled()) {
            SafeCall(*behaviour, name, [&] { call(*handler); });
        }
    }
    return !handlers.empty();
}

// Calls the handlers on the nearest object that has any and returns that object, or null. The
// event does not travel on to objects further up.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, const char* name, Call call) {
    GameObject* target = HandlerObject<Handler>(start);
    Execute<Handler>(target, name, call);
    return target;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().front();
}

// Shows the state stored after the pointer's last processed touch. Process works on a copy, so
// changes made during the current touch appear here only once its handlers have returned.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : &found->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    const std::vector<Graphic*> graphics = Canvas::DrawOrder();
    // Draw order runs bottom to top, so walking it backwards puts the topmost hit first, which is
    // the one Process uses.
    for (size_t i = graphics.size(); i-- > 0;) {
        Graphic* graphic = graphics[i];
        if (!graphic->raycastTarget() || !CanvasGroup::BlocksRaycastsOf(graphic->gameObject()) ||
            !graphic->Raycast(screenPoint)) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = &graphic->gameObject();
        hit.graphic = graphic;
        hit.screenPosition = screenPoint;
        RectUtility::ScreenPointToWorldPoint(graphic->rectTransform(), screenPoint, graphic->eventCamera(),
                                             hit.worldPosition);
        Canvas* canvas = graphic->canvas();
        hit.sortingOrder = canvas != nullptr ? canvas->effectiveSortingOrder() : 0;
        // The index in the draw order, so a larger depth lies nearer the top.
        hit.depth = static_cast<int>(i);
        results.push_back(hit);
    }
    return results;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

void EventSystem::ProcessCurrent() {
    if (EventSystem* system = current()) {
        system->Process();
    }
}

void EventSystem::Process() {
    // Handlers may disable or destroy this system (its memory lasts until the end of the frame, its pointer table does
    // not): each pointer is worked on as a copy, and processing stops once the system is no longer enabled.
    std::vector<int> seen;
    for (const Touch& touch : Input::touches()) {
        if (!isActiveAndEnabled())
            return;
        seen.push_back(touch.fingerId);
        const bool began = touch.phase == TouchPhase::Began;
        auto known = pointers_.find(touch.fingerId);
        if (!began && known == pointers_.end()) {
            continue;  // went down before this event system was current
        }
        PointerEventData data = known == pointers_.end() ? PointerEventData() : known->second;
        data.pointerId = touch.fingerId;
        // Must come before the position is overwritten, since data.position still holds the point
        // from the last update.
        data.delta = began ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        const std::vector<RaycastResult> hits = RaycastAll(touch.position);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Removed before any handler runs: if one disables this system, OnDisable releases the
        // pointers still in the table, and this one would otherwise be released twice.
        if (ended)
            pointers_.erase(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(data);
                // A press can start a drag in the same frame when the threshold is switched off or
                // is zero, as no travel is then needed.
                if (isActiveAndEnabled())
                    Move(data);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Move(data);
                Release(data, touch.phase == TouchPhase::Ended);
                break;
        }
        // Storing the copy after a handler has disabled the system would put a pointer back into
        // the table that OnDisable has emptied.
        if (!ended && isActiveAndEnabled())
            pointers_[touch.fingerId] = data;
    }
    // Pointers whose touch vanished without a release (input reset) end without a click.
    std::vector<int> vanished;
    for (const auto& [id, data] : pointers_) {
        if (std::find(seen.begin(), seen.end(), id) == seen.end())
            vanished.push_back(id);
    }
    // The ids are collected first because releasing changes the table. Each is looked up again,
    // since a handler called for an earlier one may have disabled the system and so cleared the
    // rest.
    for (int id : vanished) {
        auto found = pointers_.find(id);
        if (found == pointers_.end())
            continue;
        PointerEventData data = found->second;
        pointers_.erase(found);
        Release(data, false);
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    // A press takes the selection away; a handler that wants it (a text field) takes it back.
    selected_ = nullptr;

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, "OnPointerDown", [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Without a pointer-down handler the nearest click handler counts as pressed. A press on a
    // label inside a button thus records the button, and Release can match it against the click
    // target.
    if (pressed == nullptr) {
        pressed = HandlerObject<IPointerClickHandler>(hit);
    }
    data.pointerPress = pressed;
    data.rawPointerPress = hit;

    // The drag target is searched for separately from the pressed object, so a button inside a
    // scrolling area can be pressed while the area is the one to drag.
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    data.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        // Travel is measured in a straight line from the press point, not summed over frames. With
        // a threshold of 10, going from (100, 100) to (106, 108) is a travel of exactly 10 and
        // starts the drag.
        const float travel = (data.position - data.pressPosition).magnitude();
        if (data.useDragThreshold && travel < static_cast<float>(pixelDragThreshold_)) {
            return;
        }
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
        // The drag takes the pointer over from a different pressed object.
        if (GameObject* pressed = data.pointerPress.Get(); pressed != nullptr && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                       [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            // With the pressed object cleared, Release sends it neither a second up nor a click.
            // When the pressed and dragged objects are the same, this block is skipped and a click
            // stays possible after the drag.
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    if (data.IsPointerMoving()) {
        // The target is read from its handle again, because the begin-drag and up handlers have
        // run since it was first fetched.
        Execute<IDragHandler>(data.pointerDrag.Get(), "OnDrag", [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

// Sends up, then click, then end-drag. A canceled, vanished or disabled pointer passes false for
// canClick and still gets its up and end-drag, so handlers are not left in a pressed or dragging
// state.
void EventSystem::Release(PointerEventData& data, bool canClick) {
    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Looked up after the up handlers have run, so a click handler they disabled no longer counts
    // as the target.
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    if (canClick && pressed != nullptr && pressed == clickTarget && data.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed, "OnPointerClick",
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), "OnEndDrag",
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    // Cleared only after the last callback, so that the handlers above still see the press and
    // drag they belong to.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Reset() {
    Systems().clear();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    // The table is moved out before any handler runs, so the loop iterates over a local map that
    // handlers cannot alter. The system has already left the registry, so current() no longer
    // returns it.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, data] : pointers) {
        Release(data, false);
    }
}

}  // namespace Engine
