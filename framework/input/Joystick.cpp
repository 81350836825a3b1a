/*
 * Turns presses and drags into a stick value and keeps the handle in step with it. A press goes
 * through OnDrag, which measures the finger from the background's centre in radii, applies the
 * axis choice, lets the virtual HandleInput limit the result and stores it in the variable's
 * record. Horizontal and Vertical read that record back, not `input`. Initialize has to run first,
 * since it finds the canvas without which drags are ignored.
 */
#include "framework/input/Joystick.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectUtility.h"

void Joystick::Initialize() {
    BaseMono::Initialize();
    // Code that kept a pointer to the earlier record no longer sees this stick, so read the record
    // through the variable.
    if (data)
        data->SetValue(std::make_shared<Kelvane::Inputs::InputHandlerData>());
    // Passing the authored values through their setters removes a negative sign.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = &Engine::RectUtility::RectOf(*this);
    canvas = GetComponentInParent<Engine::Canvas>(true);
    backGroundImage = background ? background->GetComponent<Engine::Image>() : nullptr;
    handleImage = handle ? handle->GetComponent<Engine::Image>() : nullptr;
    activate = true;
    if (!canvas) {
        Engine::Log::Error("The Joystick is not placed inside a canvas");
        activate = false;
    }
    const Engine::Vector2 centre(0.5f, 0.5f);
    if (background)
        background->SetPivot(centre);
    if (handle) {
        handle->SetAnchorMin(centre);
        handle->SetAnchorMax(centre);
        handle->SetPivot(centre);
        handle->SetAnchoredPosition(Engine::Vector2::zero());
    }
    dragging_ = false;
    released_ = false;
    Engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // `cam` stays null unless the root canvas renders through a camera, and the rectangle
    // conversions are then given null.
    cam = root && root->renderMode() == Engine::RenderMode::ScreenSpaceCamera ? root->worldCamera.Get() : nullptr;
}

void Joystick::DoDisable() {
    BaseMono::DoDisable();
    ResetData();
}

void Joystick::OnPointerDown(Engine::PointerEventData& eventData) {
    released_ = false;
    OnDrag(eventData);
}

void Joystick::OnDrag(Engine::PointerEventData& eventData) {
    Engine::Canvas* owner = canvas.Get();
    if (!activate || released_ || !owner || !background)
        return;
    const Engine::Camera* camera = cam.Get();
    const Engine::Vector2 centre = Engine::RectUtility::WorldToScreenPoint(camera, background->position());
    const Engine::Vector2 radius = background->rect().size() * 0.5f;
    const float scale = owner->rootCanvas()->scaleFactor();
    const Engine::Vector2 offset = eventData.position - centre;
    // The radius is in canvas units and the offset in pixels, hence the scale: with radius 100 and
    // scale 2, a finger 100 pixels to the right gives 100 / 200 = 0.5.
    input = {offset.x / (radius.x * scale), offset.y / (radius.y * scale)};
    if (axisOptions == AxisOptions::Horizontal)
        input.y = 0.0f;
    else if (axisOptions == AxisOptions::Vertical)
        input.x = 0.0f;
    // The length is passed before it is limited, so a variant can see how far the finger is beyond
    // the rim.
    HandleInput(input.magnitude(), input.normalized(), radius, camera);
    Store();
    if (handle)
        handle->SetAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
    dragging_ = true;
}

void Joystick::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    ResetData();
}

void Joystick::HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 /*radius*/,
                           const Engine::Camera* /*camera*/) {
    // With a dead zone of 0.2, a length of 0.2 gives zero, 0.3 is kept unscaled and 1.5 is cut to
    // 1.
    if (magnitude <= deadZone)
        input = Engine::Vector2::zero();
    else if (magnitude > 1.0f)
        input = normalised;
}

void Joystick::ResetData() {
    input = Engine::Vector2::zero();
    Store();
    if (handle)
        handle->SetAnchoredPosition(Engine::Vector2::zero());
    dragging_ = false;
}

void Joystick::Release() {
    Engine::PointerEventData lift;
    // A virtual call, so the kinds that hide their background on a lift do so here too.
    OnPointerUp(lift);
    // OnDrag returns early while this is set; the next OnPointerDown clears it.
    released_ = true;
}

void Joystick::Activate(bool value) {
    activate = value;
    // Runs when turning on as well as off, so the stick starts from rest either way.
    ResetData();
}

void Joystick::ToggleJoystickUI(bool enable) {
    const Engine::Color look(1.0f, 1.0f, 1.0f, enable ? 1.0f : 0.0f);
    if (backGroundImage)
        backGroundImage->SetColor(look);
    if (handleImage)
        handleImage->SetColor(look);
}

float Joystick::Horizontal() const {
    const float x = Stick().x;
    return snapX ? Snap(x, AxisOptions::Horizontal) : x;
}

float Joystick::Vertical() const {
    const float y = Stick().y;
    return snapY ? Snap(y, AxisOptions::Vertical) : y;
}

void Joystick::SetHandleRange(float value) {
    handleRange = std::fabs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::fabs(value);
}

Engine::Vector2 Joystick::ScreenPointToAnchoredPosition(Engine::Vector2 screenPosition) const {
    const Engine::RectTransform* own = baseRect.Get();
    Engine::Vector2 local;
    if (!own || !background || !Engine::RectUtility::ScreenPointToLocalPoint(*own, screenPosition, cam.Get(), local))
        return Engine::Vector2::zero();
    const Engine::Vector2 size = own->rect().size();
    const Engine::Vector2 anchor = background->anchorMax();
    const Engine::Vector2 pivot = own->pivot();
    // Moves the origin from the pivot to the anchor. With width 400, pivot 0.5 and anchor 0, a
    // local x of -50 becomes -50 - 0 + 200 = 150.
    return {local.x - anchor.x * size.x + pivot.x * size.x, local.y - anchor.y * size.y + pivot.y * size.y};
}

void Joystick::ShowBackgroundAt(Engine::Vector2 screenPosition) {
    if (!background)
        return;
    background->SetAnchoredPosition(ScreenPointToAnchoredPosition(screenPosition));
    background->gameObject().SetActive(true);
}

void Joystick::HideBackground() {
    if (background)
        background->gameObject().SetActive(false);
}

void Joystick::FollowFinger(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius, float threshold) {
    if (magnitude <= threshold || !background)
        return;
    // With threshold 1, length 1.5 and radius 100, the background moves 50 units towards the
    // finger.
    const float beyond = magnitude - threshold;
    background->SetAnchoredPosition(background->anchoredPosition() + Engine::Vector2(normalised.x * beyond * radius.x,
                                                                                     normalised.y * beyond * radius.y));
}

float Joystick::Snap(float value, AxisOptions snapAxis) const {
    if (value == 0.0f)
        return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    // With a single axis there is no diagonal to judge, so any non-zero value snaps to full.
    if (axisOptions != AxisOptions::Both)
        return sign;
    // The angle from straight up runs from 0 to 180. An axis snaps to zero when the stick is
    // within 22.5 degrees of the other axis: (0.2, 0.98), at about 11.5 degrees, gives x 0 and y
    // 1, while 45 degrees gives both 1.
    const float angle = Engine::Vector2::Angle(Stick(), Engine::Vector2::up());
    if (snapAxis == AxisOptions::Horizontal)
        return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
}

Engine::Vector2 Joystick::Stick() const {
    const auto record = data ? data->Value() : nullptr;
    return record ? record->Direction : Engine::Vector2::zero();
}

void Joystick::Store() {
    // The record is looked up at each write because the variable's value can be replaced, as
    // InputHandler does with its own.
    if (auto record = data ? data->Value() : nullptr)
        record->Direction = input;
}
