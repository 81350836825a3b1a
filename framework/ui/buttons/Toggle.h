#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Kelvane::UI::Buttons {

// An on/off switch: a background sprite and a label per state, and a thumb that slides between two places.
class Toggle : public Core::BaseMono {
public:
    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::RectTransform> thumb;
    Engine::Sprite* onSprite = nullptr;
    Engine::Sprite* offSprite = nullptr;
    Engine::Handle<Engine::GameObject> onText;
    Engine::Handle<Engine::GameObject> offText;
    Engine::Vector2 offThumbPos;
    Engine::Vector2 onThumbPos;

    static constexpr float kSlideTime = 0.15f;

    void SetState(bool isOn, bool animate);
};

}  // namespace Kelvane::UI::Buttons
