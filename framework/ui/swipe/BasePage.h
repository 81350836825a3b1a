#pragma once

#include "engine/math/Vector2.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::UI::SwipeUI {

// One page of a swiper; current while the view stands at Position.
class BasePage : public Core::BaseMono {
public:
    Engine::Vector2 Position() const { return position_; }
    void SetPosition(Engine::Vector2 position) { position_ = position; }

    virtual void OnBeginShow() {}
    virtual void OnBeginDismiss() {}

private:
    Engine::Vector2 position_;
};

}  // namespace Kelvane::UI::SwipeUI
