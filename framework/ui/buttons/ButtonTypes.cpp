/*
 * Registers six button components and one nested enum with the type registry in a single function,
 * which the UI's own RegisterTypes calls. Only fields are listed here, no methods, and each
 * field's text repeats the C++ member name exactly, down to m_OnClick.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/ui/buttons/GrayScaleButton.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/ui/buttons/TapTapButton.h"
#include "framework/ui/buttons/Toggle.h"
#include "framework/ui/buttons/TwoLayerButton.h"

namespace Kelvane::UI::Buttons {

void RegisterTypes(Engine::Registry& registry) {
    registry.Class<RippleButton, Core::BaseMono>("Kelvane::UI::Buttons::RippleButton")
        .Field("ease", &RippleButton::ease)
        .Field("scale", &RippleButton::scale)
        .Field("isInteractable", &RippleButton::isInteractable)
        .Field("m_OnClick", &RippleButton::m_OnClick)
        .Field("buttonClickEvent", &RippleButton::buttonClickEvent);
    // The enum is registered just ahead of the class it is nested in. Each value is tied to its
    // text by hand, so a new one needs a pair here.
    registry.Enum<TwoLayerButton::Type>(
        "Kelvane::UI::Buttons::TwoLayerButton::Type",
        {{"Vertical", TwoLayerButton::Type::Vertical}, {"Horizontal", TwoLayerButton::Type::Horizontal}});
    registry.Class<TwoLayerButton, Core::BaseMono>("Kelvane::UI::Buttons::TwoLayerButton")
        .Field("ease", &TwoLayerButton::ease)
        .Field("front", &TwoLayerButton::front)
        .Field("offset", &TwoLayerButton::offset)
        .Field("type", &TwoLayerButton::type)
        .Field("hold", &TwoLayerButton::hold)
        .Field("isInteractable", &TwoLayerButton::isInteractable)
        .Field("m_OnClick", &TwoLayerButton::m_OnClick);
    // The public imageMaterials and textColors are left out, because DoEnable clears and refills
    // them each time the grey look goes on.
    registry.Class<GrayScaleButton, Core::BaseMono>("Kelvane::UI::Buttons::GrayScaleButton")
        .Field("grayScaleMat", &GrayScaleButton::grayScaleMat);
    // The base is GrayScaleButton, so its grayScaleMat is not repeated here; only the two handles
    // that Setup uses are added.
    registry.Class<CostButton, GrayScaleButton>("Kelvane::UI::Buttons::CostButton")
        .Field("cost", &CostButton::cost)
        .Field("button", &CostButton::button);
    registry.Class<Toggle, Core::BaseMono>("Kelvane::UI::Buttons::Toggle")
        .Field("background", &Toggle::background)
        .Field("thumb", &Toggle::thumb)
        .Field("onSprite", &Toggle::onSprite)
        .Field("offSprite", &Toggle::offSprite)
        .Field("onText", &Toggle::onText)
        .Field("offText", &Toggle::offText)
        .Field("offThumbPos", &Toggle::offThumbPos)
        .Field("onThumbPos", &Toggle::onThumbPos);
    registry.Class<TapTapButton, Core::BaseMono>("Kelvane::UI::Buttons::TapTapButton")
        .Field("tapCount", &TapTapButton::tapCount)
        .Field("onTap", &TapTapButton::onTap);
}

}  // namespace Kelvane::UI::Buttons
