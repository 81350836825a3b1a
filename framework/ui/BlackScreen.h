#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
}

namespace Kelvane::UI {

// A full-screen image that fades in to cover the screen and out again, for transitions that want a blackout. It
// lives across scene loads. The fades follow the tween system's default (scaled) time.
class BlackScreen : public Core::BaseMono {
public:
    Engine::Handle<Engine::Image> image;

    // Hides the image and keeps the screen across scene loads.
    void Initialize() override;
    // Shows the image at alpha 0 and fades it in; the callback runs when it covers the screen.
    void Show(float duration, std::function<void()> onCompleted = {});
    // Fades out from the current alpha, then hides the image; the callback runs at the end.
    void Hide(float duration, std::function<void()> onCompleted = {});
};

}  // namespace Kelvane::UI
