#pragma once

#include "framework/input/Joystick.h"

// A joystick whose background stays where it was authored.
class FixedJoystick : public Joystick {};
