/*
 * Describes the UI classes to the engine's type registry under text names. RegisterTypes is the
 * entry: it registers three components itself, then calls a local helper for each further group
 * and Buttons::RegisterTypes for the buttons. A class entry gives the type, its base, its full
 * name and, where there are any, a chain of members. The text names are separate literals, so
 * renaming a C++ member leaves them unchanged. The engine headers supply the full definitions of
 * classes that some UI headers only forward-declare.
 */
#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/BlackScreen.h"
#include "framework/ui/FlyCoinTarget.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/SelectionLook.h"
#include "framework/ui/layouts/FitScreenRectTransform.h"
#include "framework/ui/layouts/SafeArea.h"
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"
#include "framework/ui/layouts/VerticalLayoutItem.h"
#include "framework/ui/popups/BasePopup.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/ui/popups/examples/ExamplePopups.h"
#include "framework/ui/swipe/BasePage.h"
#include "framework/ui/swipe/BasePageLabel.h"
#include "framework/ui/swipe/BaseSwiper.h"
#include "framework/ui/swipe/examples/ExamplePageLabel.h"
#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"
#include "framework/ui/tabs/BaseTabController.h"
#include "framework/ui/tabs/examples/ExampleTabButton.h"

namespace Kelvane::UI {

namespace {

// Adds the four fields of a selection look to a class that is being registered. The member
// pointers belong to SelectionLook, so T has to derive from it for them to apply. The tab button
// and the page label share this list, so a new field of SelectionLook needs a line only here.
template <class T>
void RegisterSelectionLook(Engine::TypeBuilder<T> type) {
    type.Field("image", &SelectionLook::image)
        .Field("normalColor", &SelectionLook::normalColor)
        .Field("selectedColor", &SelectionLook::selectedColor)
        .Field("selectedScale", &SelectionLook::selectedScale);
}

void RegisterPopups(Engine::Registry& registry) {
    using namespace Popups;
    // Each enumerator is paired with its text by hand, so a new ShowAction value needs its own
    // pair here.
    registry.Enum<BasePopupController::ShowAction>("Kelvane::UI::Popups::BasePopupController::ShowAction",
                                                   {{"DoNothing", BasePopupController::ShowAction::DoNothing},
                                                    {"DismissCurrent", BasePopupController::ShowAction::DismissCurrent},
                                                    {"PauseCurrent", BasePopupController::ShowAction::PauseCurrent}});
    // The example popups further down name BasePopup as their base, so these members are listed
    // once and those entries add only their own ClickTest.
    registry.Class<BasePopup, Core::BaseMono>("Kelvane::UI::Popups::BasePopup")
        .Field("animatedGroup", &BasePopup::animatedGroup)
        .Field("duration", &BasePopup::duration)
        .Field("ease", &BasePopup::ease)
        .Method("Close", &BasePopup::Close)
        .Method("TestShowDismissCurrent", &BasePopup::TestShowDismissCurrent)
        .Method("TestShowPauseCurrent", &BasePopup::TestShowPauseCurrent)
        .Method("TestShowDoNothing", &BasePopup::TestShowDoNothing);
    registry.Class<BasePopupController, Core::BaseMono>("Kelvane::UI::Popups::BasePopupController")
        .Field("popupPrefabs", &BasePopupController::popupPrefabs)
        .Field("manualInitialize", &BasePopupController::manualInitialize)
        .Method("DismissCurrent", &BasePopupController::DismissCurrent);

    registry.Class<Examples::Popup1, BasePopup>("Kelvane::UI::Popups::Examples::Popup1")
        .Method("ClickTest", &Examples::Popup1::ClickTest);
    registry.Class<Examples::Popup2, BasePopup>("Kelvane::UI::Popups::Examples::Popup2")
        .Method("ClickTest", &Examples::Popup2::ClickTest);
    registry.Class<Examples::Popup3, BasePopup>("Kelvane::UI::Popups::Examples::Popup3")
        .Method("ClickTest", &Examples::Popup3::ClickTest);
    // Unlike the popups, this class is registered with Engine::Behaviour as its base, not with
    // BasePopup or Core::BaseMono.
    registry.Class<Examples::Test, Engine::Behaviour>("Kelvane::UI::Popups::Examples::Test")
        .Field("controller", &Examples::Test::controller)
        .Method("Show1", &Examples::Test::Show1)
        .Method("Show2", &Examples::Test::Show2)
        .Method("Show3", &Examples::Test::Show3);
}

void RegisterTabs(Engine::Registry& registry) {
    using namespace Tabs;
    registry.Class<BaseTab, Core::BaseMono>("Kelvane::UI::Tabs::BaseTab");
    registry.Class<BaseTabButton, Core::BaseMono>("Kelvane::UI::Tabs::BaseTabButton")
        .Method("OnClicked", &BaseTabButton::OnClicked);
    // The inner call registers the class with its base; the helper then adds the look's fields to
    // the builder it returns.
    RegisterSelectionLook(
        registry.Class<Examples::ExampleTabButton, BaseTabButton>("Kelvane::UI::Tabs::Examples::ExampleTabButton"));
    registry.Class<BaseTabController, Core::BaseMono>("Kelvane::UI::Tabs::BaseTabController")
        .Method("Show", &BaseTabController::Show)
        .Method("Dismiss", &BaseTabController::Dismiss)
        .Method("Resume", &BaseTabController::Resume);
}

void RegisterSwipe(Engine::Registry& registry) {
    using namespace SwipeUI;
    registry.Class<BasePage, Core::BaseMono>("Kelvane::UI::SwipeUI::BasePage");
    registry.Class<BasePageLabel, Core::BaseMono>("Kelvane::UI::SwipeUI::BasePageLabel");
    RegisterSelectionLook(
        registry.Class<Examples::ExamplePageLabel, BasePageLabel>("Kelvane::UI::SwipeUI::Examples::ExamplePageLabel"));
    // The base here is Engine::ScrollRect, so the swiper is not registered as a BaseMono like the
    // page and label above.
    registry.Class<BaseSwiper, Engine::ScrollRect>("Kelvane::UI::SwipeUI::BaseSwiper")
        .Method("Initialize", &BaseSwiper::Initialize);
}

void RegisterLayouts(Engine::Registry& registry) {
    using namespace Layouts;
    registry.Class<SafeArea, Core::BaseMono>("Kelvane::UI::Layouts::SafeArea");
    registry.Class<FitScreenRectTransform, Core::BaseMono>("Kelvane::UI::Layouts::FitScreenRectTransform")
        .Field("refSize", &FitScreenRectTransform::refSize);
    registry.Class<VerticalLayoutGroupCustom, Core::BaseMono>("Kelvane::UI::Layouts::VerticalLayoutGroupCustom")
        .Field("upDown", &VerticalLayoutGroupCustom::upDown)
        .Field("spacing", &VerticalLayoutGroupCustom::spacing);
    // Show and Hide are cast to the signature without parameters, because the plain address of an
    // overloaded method does not tell the compiler which one to register.
    registry.Class<VerticalLayoutItem, Core::BaseMono>("Kelvane::UI::Layouts::VerticalLayoutItem")
        .Field("tweenId", &VerticalLayoutItem::tweenId)
        .Field("extraHeight", &VerticalLayoutItem::extraHeight)
        .Field("group", &VerticalLayoutItem::group)
        .Method("Show", static_cast<void (VerticalLayoutItem::*)()>(&VerticalLayoutItem::Show))
        .Method("Hide", static_cast<void (VerticalLayoutItem::*)()>(&VerticalLayoutItem::Hide));
}

}  // namespace

void RegisterTypes(Engine::Registry& registry) {
    // The class also has a public flyCoins, which is not listed: it holds the coins in flight and
    // is filled by each burst.
    registry.Class<FlyCoinTarget, Core::BaseMono>("Kelvane::UI::FlyCoinTarget")
        .Field("rect", &FlyCoinTarget::rect)
        .Field("flyCoinPrefab", &FlyCoinTarget::flyCoinPrefab)
        .Method("FlyCoin", &FlyCoinTarget::FlyCoin);
    // Only the image is listed; Show and Hide, which take a callback, are not in the registry.
    registry.Class<BlackScreen, Core::BaseMono>("Kelvane::UI::BlackScreen").Field("image", &BlackScreen::image);
    // The public timeScale and isLaunching are left out: both are working state that Load or the
    // scene-change sequence overwrites.
    registry.Class<LoadingScreen, Core::BaseMono>("Kelvane::UI::LoadingScreen")
        .Field("canvas", &LoadingScreen::canvas)
        .Field("launching", &LoadingScreen::launching)
        .Field("progress", &LoadingScreen::progress)
        .Field("loading", &LoadingScreen::loading)
        .Field("logo", &LoadingScreen::logo)
        .Field("openAnim", &LoadingScreen::openAnim)
        .Field("closeAnim", &LoadingScreen::closeAnim)
        .Method("Load", &LoadingScreen::Load)
        .Method("OnLoadingFinished", &LoadingScreen::OnLoadingFinished);
    RegisterPopups(registry);
    RegisterTabs(registry);
    RegisterSwipe(registry);
    // The qualifier matters: a plain RegisterTypes(registry) would find this very function and
    // call it again without end.
    Buttons::RegisterTypes(registry);
    RegisterLayouts(registry);
}

}  // namespace Kelvane::UI
