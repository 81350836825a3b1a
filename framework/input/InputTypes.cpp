/*
 * Describes the input types to the registry by name: the record's variable, two enums, the
 * joystick kinds and the two input components. Each class is given with its base, its authored
 * fields and the methods callable by name. The names are plain strings, so renaming a C++ member
 * leaves its registered name as it was until the string is changed too.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "framework/FrameworkTypes.h"
#include "framework/input/DynamicJoystick.h"
#include "framework/input/FixedJoystick.h"
#include "framework/input/FloatingJoystick.h"
#include "framework/input/InputHandler.h"
#include "framework/input/InputHandlerDataVariable.h"
#include "framework/input/InputJoystick.h"
#include "framework/input/Joystick.h"
#include "framework/input/VariableJoystick.h"

namespace Kelvane::Inputs {

void RegisterTypes(Engine::Registry& registry) {
    // The record's variable belongs with the input types: nothing else knows the record.
    registry.Class<Variables::InputHandlerDataVariable, Core::BaseSO>("Kelvane::Variables::InputHandlerDataVariable")
        .Field("isRaiseEvent", &Variables::InputHandlerDataVariable::isRaiseEvent);

    registry.Enum<AxisOptions>(
        "AxisOptions",
        {{"Both", AxisOptions::Both}, {"Horizontal", AxisOptions::Horizontal}, {"Vertical", AxisOptions::Vertical}});
    registry.Enum<JoystickType>(
        "JoystickType",
        {{"Fixed", JoystickType::Fixed}, {"Floating", JoystickType::Floating}, {"Dynamic", JoystickType::Dynamic}});
    // The handles to the canvas, camera and images are left out because Initialize finds them
    // again.
    registry.Class<Joystick, Core::BaseMono>("Joystick")
        .Field("data", &Joystick::data)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Method("Activate", &Joystick::Activate)
        .Method("ToggleJoystickUI", &Joystick::ToggleJoystickUI);
    // Adds nothing to Joystick, so it needs no entries of its own.
    registry.Class<FixedJoystick, Joystick>("FixedJoystick");
    registry.Class<FloatingJoystick, Joystick>("FloatingJoystick")
        .Field("doneOnBoarding", &FloatingJoystick::doneOnBoarding)
        .Field("onBoarding", &FloatingJoystick::onBoarding);
    registry.Class<DynamicJoystick, Joystick>("DynamicJoystick")
        .Field("moveThreshold", &DynamicJoystick::moveThreshold);
    // `fixedPosition` is not listed: Initialize reads it from the background.
    registry.Class<VariableJoystick, Joystick>("VariableJoystick")
        .Field("moveThreshold", &VariableJoystick::moveThreshold)
        .Field("joystickType", &VariableJoystick::joystickType)
        .Method("SetMode", &VariableJoystick::SetMode);

    // `data` is not listed either: each handler makes its own record, and Initialize puts it into
    // the variable.
    registry.Class<InputHandler, Core::BaseMono>("Kelvane::Inputs::InputHandler")
        .Field("inputHandlerDataVariable", &InputHandler::inputHandlerDataVariable)
        .Method("OnStopInput", &InputHandler::OnStopInput);
    // Only the camera is authored here; `Direction` is both the input and the result of GetInput.
    registry.Class<InputJoystick, Core::BaseMono>("Kelvane::Inputs::InputJoystick")
        .Field("mainCamera", &InputJoystick::mainCamera)
        .Method("GetInput", &InputJoystick::GetInput);
}

}  // namespace Kelvane::Inputs
