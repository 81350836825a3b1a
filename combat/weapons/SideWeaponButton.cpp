/*
 * Keeps one button's drawing in step with the side weapon it points to. Setup stores the weapon
 * and draws it once, after which each Tick polls its use state and redraws, and a click goes
 * straight to the weapon. Until Setup has given it a weapon, ticks and clicks change nothing.
 */
#include "combat/weapons/SideWeaponButton.h"

#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Torvask {

// A null skill leaves the last texts and pictures standing, because RefreshVisual returns before
// it draws.
void SideWeaponButton::Setup(SideWeaponSkill* skill) {
    skill_ = skill;
    RefreshVisual();
}

void SideWeaponButton::RefreshVisual() {
    if (!skill_)
        return;
    if (Engine::Text* amount = amountTxt.Get())
        amount->SetText(Engine::Strings::Format("{0}", skill_->Amount));
    if (Engine::Image* amountBack = amountBG.Get())
        amountBack->SetSprite(skill_->Amount <= 0 ? emptyAmountSprite : nonemptyAmountSprite);
    if (Engine::Image* picture = icon.Get()) {
        picture->SetSprite(skill_->icon);
        picture->SetNativeSize();
    }
}

void SideWeaponButton::Tick() {
    BaseMono::Tick();
    if (!skill_)
        return;
    Engine::Text* timer = timerTxt.Get();
    Engine::Image* back = background.Get();
    if (skill_->Using) {
        if (timer) {
            // Counts down from the full duration: a use of 5 seconds started at time 10 shows 2.5
            // at time 12.5.
            const float left = skill_->Duration() - (Engine::Time::time() - skill_->UseTime());
            timer->SetText(Engine::Strings::ToString(left, "F1"));
            timer->gameObject().SetActive(true);
        }
        if (back)
            back->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    } else {
        if (timer)
            timer->gameObject().SetActive(false);
        if (back)
            back->SetColor(Engine::Color::white());
    }
    // Charges are polled here, so a change made outside this button shows by its next tick.
    RefreshVisual();
}

void SideWeaponButton::OnClick() {
    // DoUse spends a charge without checking for one, so CanUse has to pass first; it also rejects
    // a click during a running use.
    if (!skill_ || !skill_->CanUse())
        return;
    skill_->DoUse();
    RefreshVisual();
}

void SideWeaponButton::Reflect(Engine::Registry& registry) {
    registry.Class<SideWeaponButton, Kelvane::Core::BaseMono>("Torvask::SideWeaponButton")
        .Field("icon", &SideWeaponButton::icon)
        .Field("background", &SideWeaponButton::background)
        .Field("timerTxt", &SideWeaponButton::timerTxt)
        .Field("amountTxt", &SideWeaponButton::amountTxt)
        .Field("amountBG", &SideWeaponButton::amountBG)
        .Field("emptyAmountSprite", &SideWeaponButton::emptyAmountSprite)
        .Field("nonemptyAmountSprite", &SideWeaponButton::nonemptyAmountSprite)
        .Method("OnClick", &SideWeaponButton::OnClick);
}

}  // namespace Torvask
