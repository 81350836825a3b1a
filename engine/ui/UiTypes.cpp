/*
 * Gives the interface's components, enums and one record the names by which content refers to
 * them. The public function runs five local helpers on the same registry: enums and the record
 * first, then components group by group, with a base class ahead of the classes derived from it. A
 * member is entered as a property when it is read and written through a getter and setter, as a
 * field when the member itself is exposed, and as a method when it is to be called by name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

// Each enumerator is paired with its text by hand, so a new one has no name for content until a
// pair is added here. The text stands apart from the C++ identifier: renaming
// ScaleMode::ConstantPixelSize in code leaves "ConstantPixelSize" as it is, while changing the
// text breaks content that uses the old one.
void RegisterEnums(Registry& registry) {
    registry.Enum<RenderMode>("Engine::RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                     {"WorldSpace", RenderMode::WorldSpace}});
    registry.Enum<ScaleMode>("Engine::ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                   {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    // The nine pairs cover the whole enum, in the order it declares them: left to right within a
    // row, rows from the top down.
    registry.Enum<TextAnchor>("Engine::TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                     {"UpperCenter", TextAnchor::UpperCenter},
                                                     {"UpperRight", TextAnchor::UpperRight},
                                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                                     {"MiddleRight", TextAnchor::MiddleRight},
                                                     {"LowerLeft", TextAnchor::LowerLeft},
                                                     {"LowerCenter", TextAnchor::LowerCenter},
                                                     {"LowerRight", TextAnchor::LowerRight}});
    registry.Enum<FontStyle>("Engine::FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    // "Overflow" appears in both wrap modes without a clash, because each list belongs to its own
    // enum. The same holds for "UpperLeft" in TextAnchor and GridCorner, and for "Horizontal" in
    // GridAxis and FillMethod.
    registry.Enum<HorizontalWrapMode>("Engine::HorizontalWrapMode",
                                      {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    registry.Enum<VerticalWrapMode>("Engine::VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate},
                                                                 {"Overflow", VerticalWrapMode::Overflow}});
    registry.Enum<GridCorner>("Engine::GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                                     {"UpperRight", GridCorner::UpperRight},
                                                     {"LowerLeft", GridCorner::LowerLeft},
                                                     {"LowerRight", GridCorner::LowerRight}});
    registry.Enum<GridAxis>("Engine::GridAxis",
                            {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    registry.Enum<GridConstraint>("Engine::GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                             {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                             {"FixedRowCount", GridConstraint::FixedRowCount}});
    registry.Enum<FitMode>("Engine::FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                               {"MinSize", FitMode::MinSize},
                                               {"PreferredSize", FitMode::PreferredSize}});
    registry.Enum<ImageType>(
        "Engine::ImageType",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    registry.Enum<FillMethod>("Engine::FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                     {"Vertical", FillMethod::Vertical},
                                                     {"Radial90", FillMethod::Radial90},
                                                     {"Radial180", FillMethod::Radial180},
                                                     {"Radial360", FillMethod::Radial360}});
    registry.Enum<SliderDirection>("Engine::SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                               {"RightToLeft", SliderDirection::RightToLeft},
                                                               {"BottomToTop", SliderDirection::BottomToTop},
                                                               {"TopToBottom", SliderDirection::TopToBottom}});
    registry.Enum<MovementType>("Engine::MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                         {"Elastic", MovementType::Elastic},
                                                         {"Clamped", MovementType::Clamped}});
    // RectOffset is a plain value and not a component, so it is entered as a record: it has no
    // base class, and its four sides are written directly.
    registry.Record<RectOffset>("Engine::RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Covers the components that set up a canvas and its input, as opposed to those that draw or
// arrange something. Each one is registered directly under Behaviour.
void RegisterCanvas(Registry& registry) {
    // The first four members go through setters, so Canvas can react when one is written. The
    // camera and the plane distance are fields, so writing them by name runs no Canvas code.
    registry.Class<Canvas, Behaviour>("Engine::Canvas")
        .Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
        .Property("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance);
    // A separate component from Canvas, with members of its own; "uiScaleMode" takes the ScaleMode
    // names registered above.
    registry.Class<CanvasScaler, Behaviour>("Engine::CanvasScaler")
        .Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
        .Property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::SetReferenceResolution)
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight);
    // "alpha" uses the same getter and setter as UiTweens::Fade, so a value from content and a
    // step of a tween take the same path into the group.
    registry.Class<CanvasGroup, Behaviour>("Engine::CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
    // RectMask adds no members of its own; the entry is still needed so that content can name the
    // component.
    registry.Class<RectMask, Behaviour>("Engine::RectMask");
    registry.Class<EventSystem, Behaviour>("Engine::EventSystem")
        .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::SetPixelDragThreshold);
}

// Graphic comes first because Image, RawImage and Text name it as their base. What the three share
// is registered there once and is not repeated in their own entries.
void RegisterGraphics(Registry& registry) {
    // "color" is written through SetColor, the same setter that the colour and alpha tweens in
    // UiTweens use.
    registry.Class<Graphic, Behaviour>("Engine::Graphic")
        .Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .Property("material", &Graphic::material, &Graphic::SetMaterial);
    // The key "type" selects an ImageType, one of "Simple", "Sliced" or "Filled". "fillAmount"
    // goes through SetFillAmount, as the tween made by UiTweens::Fill does.
    registry.Class<Image, Graphic>("Engine::Image")
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("type", &Image::type, &Image::SetType)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter);
    // RawImage is a sibling of Image and not derived from it, so it takes a texture with a UV
    // rectangle and has none of the sprite or fill members.
    registry.Class<RawImage, Graphic>("Engine::RawImage")
        .Property("texture", &RawImage::texture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
    // SetText is entered twice: as the setter behind the "text" property, and as a method that can
    // be called by name with the new text. A change to its signature therefore affects both
    // entries.
    registry.Class<Text, Graphic>("Engine::Text")
        .Property("text", &Text::text, &Text::SetText)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
        .Property("sprites", &Text::sprites, &Text::SetSprites)
        .Method("SetText", &Text::SetText);
}

// The layout groups form a chain of bases: LayoutGroup, then HorizontalOrVerticalLayoutGroup, then
// the row and column classes. A setting belongs at the highest level where it applies, so that it
// is registered only once.
void RegisterLayout(Registry& registry) {
    // LayoutElement describes a single element and does not arrange children, so it stands under
    // Behaviour and outside the LayoutGroup chain.
    registry.Class<LayoutElement, Behaviour>("Engine::LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority);
    // Padding and child alignment are entered here for the row, column and grid groups alike.
    registry.Class<LayoutGroup, Behaviour>("Engine::LayoutGroup")
        .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment);
    // Each axis has its own force-expand and control flags, so a group can, for example, control
    // the widths of its children and leave their heights alone.
    registry.Class<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Engine::HorizontalOrVerticalLayoutGroup")
        .Property("spacing", &HorizontalOrVerticalLayoutGroup::spacing, &HorizontalOrVerticalLayoutGroup::SetSpacing)
        .Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
                  &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
                  &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight)
        .Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
                  &HorizontalOrVerticalLayoutGroup::SetChildControlWidth)
        .Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
                  &HorizontalOrVerticalLayoutGroup::SetChildControlHeight);
    // The row and column classes have no members to add: their settings sit in the shared bases,
    // and the direction is fixed by the class, as VerticalLayoutGroup does in its constructor.
    registry.Class<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine::HorizontalLayoutGroup");
    registry.Class<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine::VerticalLayoutGroup");
    // The grid derives straight from LayoutGroup, so it has neither the expand and control flags
    // nor the inherited "spacing". It registers a "spacing" of its own under the same key.
    registry.Class<GridLayoutGroup, LayoutGroup>("Engine::GridLayoutGroup")
        .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
    // The two axes are set separately, each with a FitMode name, so a rectangle can keep
    // "Unconstrained" for its width and use "PreferredSize" for its height.
    registry.Class<ContentSizeFitter, Behaviour>("Engine::ContentSizeFitter")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

// State that content sets and actions that content calls are kept apart here: Toggle and Slider
// have a quiet setter behind the property and the ordinary one as a method.
void RegisterControls(Registry& registry) {
    // SetInteractable serves both as the property's setter and as a method. Button, Toggle, Slider
    // and InputField name Selectable as their base, so neither entry is repeated for them.
    registry.Class<Selectable, Behaviour>("Engine::Selectable")
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Method("SetInteractable", &Selectable::SetInteractable);
    // The callback list itself is exposed as a field, as are the other event members below.
    registry.Class<Button, Selectable>("Engine::Button").Field("onClick", &Button::onClick);
    // Writing "isOn" updates the check mark but runs no listeners, so restoring a saved state does
    // not look like a click. With the default of true, writing false through the property is
    // silent, while calling "SetIsOn" with false runs onValueChanged with false. If "isOn" is
    // written before "graphic", there is no check mark to update yet; OnEnable applies the state
    // again.
    registry.Class<Toggle, Selectable>("Engine::Toggle")
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // As with Toggle, "value" uses the setter that does not notify, and "SetValue" is the call to
    // use when a change should count as one. Swapping the two would let loading a slider set off
    // its listeners.
    registry.Class<Slider, Selectable>("Engine::Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    // ScrollRect stands under Behaviour and not Selectable, so it has no "interactable" entry. Its
    // members are all plain fields: a write by name changes the member and runs no setter.
    registry.Class<ScrollRect, Behaviour>("Engine::ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
    // Only "text" goes through a setter; the linked components, the character limit and the two
    // callback lists are exposed directly.
    registry.Class<InputField, Selectable>("Engine::InputField")
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", &InputField::text, &InputField::SetText)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace

// The helpers are local to this translation unit, so this is the only way in. A new component goes
// into the helper for its group, after its base class, and a new enum into RegisterEnums.
void RegisterUiTypes(Registry& registry) {
    // Enums and RectOffset go first, so their names are in the registry before any class with
    // members of those types.
    RegisterEnums(registry);
    RegisterCanvas(registry);
    RegisterGraphics(registry);
    RegisterLayout(registry);
    RegisterControls(registry);
}

}  // namespace Engine
