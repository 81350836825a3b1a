/*
 * Three independent pieces of the arena display. The timer polls its variable each tick, while the
 * experience bar and the boss banner change when their Set and OnShow are called. The bar depends
 * on the chapter fetched in Initialize; the banner keeps the handle of its pending hide so that a
 * new warning can replace it.
 */
#include "screens/run/hud/ArenaHud.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"

namespace Torvask::UI {

void TimerUI::Tick() {
    BaseMono::Tick();
    if (gameTime)
        Set(gameTime->Value());
}

void TimerUI::Set(float seconds) {
    if (Engine::Text* label = text.Get())
        label->SetText(Kelvane::Utils::TimeUtils::FormatTimeSpan(seconds));
}

void ExpBar::Initialize() {
    BaseMono::Initialize();
    // Fetched once and kept, so Set measures against this chapter's curve from then on.
    chapter = chapters ? chapters->CurrentChapter() : nullptr;
}

void ExpBar::Set(float exp) {
    Engine::Image* bar = progress.Get();
    if (!bar || !chapter)
        return;
    // A missing level variable counts as level 0. With 120 needed, 30 experience fills a quarter
    // of the bar; the check below avoids a division by 0.
    const float needed = chapter->GetExp(level ? level->Value() : 0);
    bar->SetFillAmount(needed > 0 ? exp / needed : 0.0f);
}

void BossIncoming::Initialize() {
    BaseMono::Initialize();
    if (Engine::Transform* shown = container.Get())
        shown->gameObject().SetActive(false);
}

void BossIncoming::OnShow() {
    // The container is switched on before the animations start, because Initialize and HideLater
    // leave it inactive.
    if (Engine::Transform* shown = container.Get())
        shown->gameObject().SetActive(true);
    if (Engine::Animator* states = animator.Get())
        states->Play("boss_incoming", 0, 0.0f);
    if (Engine::SkeletalGraphic* graphic = skeletonGraphic.Get()) {
        // Old tracks are cleared and the animation set afresh, so a repeated warning plays from
        // its beginning, once and without looping.
        if (Engine::AnimationTracks* tracks = graphic->tracks()) {
            tracks->ClearTracks();
            tracks->SetAnimation(0, bossAnim, false);
        }
    }
    // A second warning keeps the banner up for its own five seconds.
    StopCoroutine(hiding_);
    // Warnings at 0 s and 3 s hide the banner at 8 s; without stopping the first wait it would
    // vanish at 5 s.
    hiding_ = StartCoroutine(HideLater());
}

Engine::Coroutine BossIncoming::HideLater() {
    // This wait follows game time, unlike the real-time waits of the popups.
    co_await Engine::WaitForSeconds(kShown);
    if (Engine::Transform* shown = container.Get())
        shown->gameObject().SetActive(false);
}

void TimerUI::Reflect(Engine::Registry& registry) {
    registry.Class<TimerUI, Kelvane::Core::BaseMono>("Torvask::UI::TimerUI")
        .Field("gameTime", &TimerUI::gameTime)
        .Field("text", &TimerUI::text);
}

void ExpBar::Reflect(Engine::Registry& registry) {
    registry.Class<ExpBar, Kelvane::Core::BaseMono>("Torvask::UI::ExpBar")
        .Field("level", &ExpBar::level)
        .Field("chapters", &ExpBar::chapters)
        .Field("progress", &ExpBar::progress)
        .Method("Set", &ExpBar::Set);
}

void BossIncoming::Reflect(Engine::Registry& registry) {
    registry.Class<BossIncoming, Kelvane::Core::BaseMono>("Torvask::UI::BossIncoming")
        .Field("container", &BossIncoming::container)
        .Field("animator", &BossIncoming::animator)
        .Field("skeletonGraphic", &BossIncoming::skeletonGraphic)
        .Field("bossAnim", &BossIncoming::bossAnim)
        .Method("OnShow", &BossIncoming::OnShow);
}

}  // namespace Torvask::UI
