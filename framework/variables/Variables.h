#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/variables/BaseVariable.h"

namespace Engine {
class AudioClip;
}

namespace Kelvane::Variables {

// The concrete variables; each is its own asset type so content can name it. Scene objects are held by handle, so
// a variable never points at a destroyed object.
class BooleanVariable : public BaseVariable<bool> {};
class IntegerVariable : public BaseVariable<int> {};
class FloatVariable : public BaseVariable<float> {};
class DoubleVariable : public BaseVariable<double> {};
class StringVariable : public BaseVariable<std::string> {};
class ShortDoubleVariable : public BaseVariable<DataType::ShortDouble> {};
class RectVariable : public BaseVariable<Engine::Rect> {};
class Vector3Variable : public BaseVariable<Engine::Vector3> {};
class BoundsVariable : public BaseVariable<Engine::Bounds> {};
class TransformVariable : public BaseVariable<Engine::Handle<Engine::Transform>> {};
class ObjectVariable : public BaseVariable<Engine::Handle<Engine::Object>> {};
class AudioClipVariable : public BaseVariable<Engine::AudioClip*> {};
class CameraVariable : public BaseVariable<Engine::Handle<Engine::Camera>> {};
class LightVariable : public BaseVariable<Engine::Handle<Engine::Light>> {};

}  // namespace Kelvane::Variables
