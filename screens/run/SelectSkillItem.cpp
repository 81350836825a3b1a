/*
 * Presents one offered skill as a card and applies it when clicked. Setup stores the skill and
 * fills in text, picture, stars and background; Select later activates that stored skill and
 * informs the OnSelected subscribers. The button is switched from outside through EnableButton, as
 * the card does not decide for itself when it may be clicked.
 */
#include "screens/run/SelectSkillItem.h"

#include "combat/characters/Player.h"
#include "combat/skills/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/utils/TextUtils.h"
#include "framework/variables/Variables.h"
#include "screens/common/Star.h"

namespace Torvask::UI {

void SelectSkillItem::DoEnable() {
    BaseMono::DoEnable();
    if (Engine::Image* image = icon.Get())
        image->SetNativeSize();
}

void SelectSkillItem::Setup(Skill* offered) {
    // Stored before the null check, so a null offer clears the old skill and Select then activates
    // nothing, though the card's visuals stay as they were.
    skill = offered;
    if (!skill)
        return;
    if (Engine::Text* text = desc.Get())
        text->SetText(Kelvane::Utils::TextUtils::ColorizeNumbers(skill->desc));
    if (Engine::Image* image = icon.Get())
        image->SetSprite(skill->icon);
    // Has to come before the switch, because one of its cases returns from the method.
    SetupStars();
    // Stays null for a type the switch does not list, and that null is then passed to the image.
    Engine::Sprite* background = nullptr;
    switch (skill->type) {
        case SkillType::Stat:
            background = purpleBG;
            break;
        case SkillType::Resource:
            background = greenBG;
            break;
        case SkillType::SideWeaponResource:
            background = yellowBG;
            break;
        case SkillType::Weapon:
            background = blueBG;
            break;
        case SkillType::WeaponResource:
            background = redBG;
            break;
        case SkillType::SideWeapon:
            // Keeps whatever the card showed before.
            return;
    }
    if (Engine::Image* image = bg.Get())
        image->SetSprite(background);
}

void SelectSkillItem::SetupStars() {
    // Cards are filled again for each offer, so every star is hidden first; otherwise a skill with
    // fewer levels would keep the previous one's extra stars.
    for (const auto& star : stars) {
        if (star)
            star->gameObject().SetActive(false);
    }
    // Stars make sense only with a limit and at least two levels; a skill with a single level
    // shows neither stars nor their frame.
    const bool leveled = skill->limitType != SkillLimitType::Unlimited && skill->MaxLevel() >= 2;
    if (Engine::Image* frame = cardElement.Get())
        frame->gameObject().SetActive(leveled);
    if (!leveled)
        return;
    // Bounded by both the level count and the stars the card has: five levels on a card with three
    // stars show three.
    for (int i = 0; i < skill->MaxLevel() && i < static_cast<int>(stars.size()); ++i) {
        Star* star = stars[static_cast<size_t>(i)].Get();
        if (!star)
            continue;
        star->gameObject().SetActive(true);
        // Lit stars are those below the current level: at level 2 of 3, indexes 0 and 1 get true
        // and index 2 gets false.
        star->Setup(i < skill->CurrentLevel);
    }
}

void SelectSkillItem::EnableButton(bool enable) {
    if (Kelvane::UI::Buttons::RippleButton* ripple = button.Get())
        ripple->SetEnabled(enable);
}

void SelectSkillItem::Select() {
    // The skill is activated with a null hero when the player variable is missing or empty.
    if (skill)
        skill->Activate(player ? player->Value().Get() : nullptr);
    // Comes after the activation, so subscribers see its effects. It fires even when the card
    // holds no skill.
    OnSelected.Invoke(this);
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(Engine::HapticPreset::Selection);
}

void SelectSkillItem::Reflect(Engine::Registry& registry) {
    registry.Class<SelectSkillItem, Kelvane::Core::BaseMono>("Torvask::UI::SelectSkillItem")
        .Field("vibrate", &SelectSkillItem::vibrate)
        .Field("player", &SelectSkillItem::player)
        .Field("desc", &SelectSkillItem::desc)
        .Field("bg", &SelectSkillItem::bg)
        .Field("cardElement", &SelectSkillItem::cardElement)
        .Field("icon", &SelectSkillItem::icon)
        .Field("purpleBG", &SelectSkillItem::purpleBG)
        .Field("blueBG", &SelectSkillItem::blueBG)
        .Field("redBG", &SelectSkillItem::redBG)
        .Field("greenBG", &SelectSkillItem::greenBG)
        .Field("yellowBG", &SelectSkillItem::yellowBG)
        .Field("stars", &SelectSkillItem::stars)
        .Field("button", &SelectSkillItem::button)
        .Method("Select", &SelectSkillItem::Select);
}

}  // namespace Torvask::UI
