/*
 * Flips a shared boolean variable and draws a settings switch from it. UpdateVisual keeps no copy
 * of the state: it reads the variable afresh when the item is enabled and after each toggle, so
 * those two calls are what bring the look up to date.
 */
#include "screens/home/SettingItem.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

namespace {

void SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (!graphic)
        return;
    // Starts from the current colour so that only the alpha changes.
    Engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void SettingItem::DoEnable() {
    BaseMono::DoEnable();
    UpdateVisual();
}

void SettingItem::UpdateVisual() {
    // A missing variable shows as off, and Toggle then only redraws.
    const bool isOn = value && value->Value();
    SetAlpha(icon.Get(), isOn ? 1.0f : kOffAlpha);
    SetAlpha(label.Get(), isOn ? 1.0f : kOffAlpha);
    if (Engine::GameObject* mark = on.Get())
        mark->SetActive(isOn);
    if (Engine::GameObject* mark = off.Get())
        mark->SetActive(!isOn);
    // The sprite is assigned even when it is null.
    if (Engine::Image* background = toggleBG.Get())
        background->SetSprite(isOn ? toggleOnSprite : toggleOffSprite);
}

void SettingItem::Toggle() {
    if (value)
        value->SetValue(!value->Value());
    UpdateVisual();
}

void SettingItem::Reflect(Engine::Registry& registry) {
    registry.Class<SettingItem, Kelvane::Core::BaseMono>("Torvask::UI::SettingItem")
        .Field("value", &SettingItem::value)
        .Field("icon", &SettingItem::icon)
        .Field("label", &SettingItem::label)
        .Field("on", &SettingItem::on)
        .Field("off", &SettingItem::off)
        .Field("toggleBG", &SettingItem::toggleBG)
        .Field("toggleOnSprite", &SettingItem::toggleOnSprite)
        .Field("toggleOffSprite", &SettingItem::toggleOffSprite)
        .Method("Toggle", &SettingItem::Toggle);
}

}  // namespace Torvask::UI
