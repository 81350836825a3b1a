/*
 * Shows a banner for a fixed time and then hides it again. OnShow activates the container and sets
 * three things going: an endless fade on the background, the start animation, and a delayed
 * callback that ends the fade and hides the container. The animation moves on by itself, as
 * OnStartAnimComplete swaps in the end animation when the start one reports completion.
 */
#include "stages/props/EnterRoomUI.h"

#include "engine/anim/SkeletalGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/utils/BehaviourExtension.h"

namespace Torvask {

void EnterRoomUI::Initialize() {
    BaseMono::Initialize();
    Hide();
}

void EnterRoomUI::Hide() {
    if (Engine::Transform* shown = container.Get())
        shown->gameObject().SetActive(false);
}

void EnterRoomUI::OnShow() {
    if (Engine::Transform* shown = container.Get())
        shown->gameObject().SetActive(true);
    if (Engine::Image* back = backGround.Get()) {
        // Ends a fade left from an earlier show, so that two do not run on the same image.
        Engine::Tweens::Kill(back);
        // The -1 loops without end, so the fade has to be killed explicitly, as the callback below
        // does.
        Engine::UiTweens::Fade(*back, 1.0f, kPulse)
            .SetLoops(-1, Engine::LoopMode::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    if (Engine::SkeletalGraphic* graphic = skeletonGraphic.Get()) {
        if (Engine::AnimationTracks* tracks = graphic->tracks()) {
            tracks->ClearTracks();
            // Set to loop, yet seen once: the completion handler replaces it after the first pass.
            if (Engine::TrackEntry* start = tracks->SetAnimation(0, startAnim, true))
                start->onComplete.Add(this, &EnterRoomUI::OnStartAnimComplete);
        }
    }
    Kelvane::Utils::BehaviourExtension::Delay(*this, kShowTime, false, [this] {
        if (Engine::Image* back = backGround.Get())
            Engine::Tweens::Kill(back);
        Hide();
    });
}

void EnterRoomUI::OnStartAnimComplete(Engine::TrackEntry& entry) {
    // Unsubscribing first keeps a further completion of this entry from starting the end animation
    // again.
    entry.onComplete.Remove(this, &EnterRoomUI::OnStartAnimComplete);
    if (Engine::SkeletalGraphic* graphic = skeletonGraphic.Get()) {
        if (Engine::AnimationTracks* tracks = graphic->tracks())
            tracks->SetAnimation(0, endAnim, false);
    }
}

void EnterRoomUI::Reflect(Engine::Registry& registry) {
    registry.Class<EnterRoomUI, Kelvane::Core::BaseMono>("Torvask::EnterRoomUI")
        .Field("container", &EnterRoomUI::container)
        .Field("backGround", &EnterRoomUI::backGround)
        .Field("skeletonGraphic", &EnterRoomUI::skeletonGraphic)
        .Field("startAnim", &EnterRoomUI::startAnim)
        .Field("endAnim", &EnterRoomUI::endAnim)
        .Method("OnShow", &EnterRoomUI::OnShow);
}

}  // namespace Torvask
