/*
 * Connects variables to responses: a raise of the variable reaches OnEventRaised, and with the
 * option set the current value is sent down the same path without a raise. Two templates add this
 * to the plain and the convertible event listener, and the small classes below them fix the value
 * and variable types. Enabling and initialising each push, so a response may get the same value
 * twice and must bear repetition.
 */
#pragma once

#include "framework/events/BaseConvertibleEventListener.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/Responses.h"
#include "framework/variables/Variables.h"

namespace Kelvane::Variables {

// A listener of a variable that, with `setOnEnable`, also pushes the variable's current value to its response when
// it is enabled and when it is initialised.
template <class TType, class TEvent, class TResponse>
class BaseVariableListener : public Events::BaseEventListener<TType, TEvent, TResponse> {
public:
    bool setOnEnable = false;

    void DoEnable() override {
        // The base class does its own enabling first, so the pushed value reaches a listener whose
        // base part is already set up.
        Events::BaseEventListener<TType, TEvent, TResponse>::DoEnable();
        PushCurrentValue();
    }
    void Initialize() override {
        Events::BaseEventListener<TType, TEvent, TResponse>::Initialize();
        PushCurrentValue();
    }

private:
    void PushCurrentValue() {
        // An unassigned variable is skipped. Value() reads the save store for a savable variable
        // and the runtime value otherwise, so the response sees whichever is current.
        if (setOnEnable && this->event)
            this->OnEventRaised(this->event->Value());
    }
};

// The same push on top of the convertible listener, which has a different base and takes no
// response type.
template <class TType, class TEvent>
class BaseConvertibleVariableListener : public Events::BaseConvertibleEventListener<TType, TEvent> {
public:
    bool setOnEnable = false;

    void DoEnable() override {
        Events::BaseConvertibleEventListener<TType, TEvent>::DoEnable();
        PushCurrentValue();
    }
    void Initialize() override {
        Events::BaseConvertibleEventListener<TType, TEvent>::Initialize();
        PushCurrentValue();
    }

private:
    void PushCurrentValue() {
        if (setOnEnable && this->event)
            this->OnEventRaised(this->event->Value());
    }
};

// Hands the value on negated when `reverse` is set, on enable as on every raise.
class BooleanVariableListener : public BaseVariableListener<bool, BooleanVariable, Events::BooleanEventResponse> {
public:
    bool reverse = false;

    // PushCurrentValue also calls this override, so both paths are negated once: with `reverse`,
    // true arrives as false. The qualified base call is needed to avoid calling itself.
    void OnEventRaised(const bool& value) override { BaseVariableListener::OnEventRaised(reverse ? !value : value); }
};

class IntegerVariableListener : public BaseVariableListener<int, IntegerVariable, Events::IntegerEventResponse> {};
class FloatVariableListener : public BaseVariableListener<float, FloatVariable, Events::FloatEventResponse> {};
class DoubleVariableListener : public BaseVariableListener<double, DoubleVariable, Events::DoubleEventResponse> {};
class StringVariableListener : public BaseVariableListener<std::string, StringVariable, Events::StringEventResponse> {};
class ShortDoubleVariableListener
    : public BaseVariableListener<DataType::ShortDouble, ShortDoubleVariable, Events::ShortDoubleEventResponse> {};
class RectVariableListener : public BaseVariableListener<Engine::Rect, RectVariable, Events::RectEventResponse> {};

class IntegerConvertibleVariableListener : public BaseConvertibleVariableListener<int, IntegerVariable> {};
class FloatConvertibleVariableListener : public BaseConvertibleVariableListener<float, FloatVariable> {};
class ShortDoubleConvertibleVariableListener
    : public BaseConvertibleVariableListener<DataType::ShortDouble, ShortDoubleVariable> {};

}  // namespace Kelvane::Variables
