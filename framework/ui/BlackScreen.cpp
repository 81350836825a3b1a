/*
 * Fades one image in and out with tweens that carry the screen as their target. Show and Hide both
 * kill by that target before they start their own fade, so a new call replaces a fade still
 * running and two fades never pull the alpha at once.
 */
#include "framework/ui/BlackScreen.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace Kelvane::UI {

void BlackScreen::Initialize() {
    BaseMono::Initialize();
    if (image)
        image->gameObject().SetActive(false);
    Engine::DontDestroyOnLoad(&transform().root()->gameObject());
}

void BlackScreen::Show(float duration, std::function<void()> onCompleted) {
    Engine::Image* target = image.Get();
    if (!target)
        return;
    target->gameObject().SetActive(true);
    Engine::Color color = target->color();
    color.a = 0.0f;
    target->SetColor(color);
    Engine::Tweens::Kill(this);
    Engine::UiTweens::Fade(*target, 1.0f, duration).SetTarget(this).OnCompleted([onCompleted = std::move(onCompleted)] {
        if (onCompleted)
            onCompleted();
    });
}

void BlackScreen::Hide(float duration, std::function<void()> onCompleted) {
    Engine::Tweens::Kill(this);
    Engine::Image* target = image.Get();
    if (!target)
        return;
    // A handle is captured, not the pointer, because the image may be destroyed before the fade
    // ends; the lambda checks it before hiding the object.
    Engine::Handle<Engine::Image> faded(target);
    Engine::UiTweens::Fade(*target, 0.0f, duration)
        .SetTarget(this)
        .OnCompleted([faded, onCompleted = std::move(onCompleted)] {
            if (Engine::Image* done = faded.Get())
                done->gameObject().SetActive(false);
            if (onCompleted)
                onCompleted();
        });
}

}  // namespace Kelvane::UI
