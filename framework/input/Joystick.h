#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/core/BaseMono.h"
#include "framework/input/InputHandlerDataVariable.h"

namespace Engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
}  // namespace Engine

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// An on-screen stick: presses and drags on its rectangle become a stick value of length at most 1, written into
// the record held by `data`; the handle follows the value. Releasing, deactivating and disabling return it to rest.
class Joystick : public Kelvane::Core::BaseMono,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler {
public:
    Kelvane::Variables::InputHandlerDataVariable* data = nullptr;
    // Authored; the accessors below store absolute values.
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Engine::Handle<Engine::RectTransform> background;
    Engine::Handle<Engine::RectTransform> handle;

    // Run time.
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::RectTransform> baseRect;
    Engine::Handle<Engine::Camera> cam;
    Engine::Handle<Engine::Image> backGroundImage;
    Engine::Handle<Engine::Image> handleImage;
    bool activate = false;

    // A new record for the variable; finds the rectangle, canvas and images; centres the handle. Outside a canvas
    // it logs an error and stays inactive.
    void Initialize() override;
    void DoDisable() override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    // Value zero, handle centred, not dragging.
    void ResetData();
    // Lets go of the press in progress as the finger's lift would, and ignores the rest of that press until the
    // next one: a popup opening over the stick must not leave it shown and steering beneath.
    void Release();
    void Activate(bool value);
    // Shows or hides both images; input handling is unchanged.
    void ToggleJoystickUI(bool enable);

    // The record's value, each axis snapped when asked (the record keeps the unsnapped value).
    float Horizontal() const;
    float Vertical() const;
    Engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }
    bool Dragging() const { return dragging_; }

protected:
    // Applies the dead zone and the unit limit to `input`; variants move the background first.
    virtual void HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius,
                             const Engine::Camera* camera);
    // The screen point in the joystick's rectangle, measured from the background's anchor; zero when the point does
    // not meet the rectangle's plane.
    Engine::Vector2 ScreenPointToAnchoredPosition(Engine::Vector2 screenPosition) const;

    // For the kinds that move the background: puts it under the screen point and shows it, or hides it.
    void ShowBackgroundAt(Engine::Vector2 screenPosition);
    void HideBackground();
    // Drags the background after the finger by the part of the stick beyond `threshold`.
    void FollowFinger(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius, float threshold);

    Engine::Vector2 input;

private:
    float Snap(float value, AxisOptions snapAxis) const;
    Engine::Vector2 Stick() const;
    void Store();

    bool dragging_ = false;
    bool released_ = false;
};
