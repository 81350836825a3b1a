/*
 * Shows the hero classes and lets the player collect, upgrade and pick them. Class buttons write
 * the tapped class to a shared variable, and the class tab redraws itself around the class it is
 * handed, either as an unlocked hero with an upgrade price or as a locked one with the ways to get
 * it. The piece popup trades a rewarded advertisement for a jigsaw piece and leads on to the
 * unlock popup. The selection popup builds a button per class, and picking one plays a dance
 * before the game scene loads. Views that follow a class subscribe to its change event and must
 * unsubscribe from that same class.
 */
#include "screens/home/HeroScreens.h"

#include "combat/progression/Artifacts.h"
#include "combat/progression/Class.h"
#include "combat/progression/ClassManager.h"
#include "combat/progression/EvolveManager.h"
#include "combat/progression/HeroStats.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/utils/BehaviourExtension.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

namespace {

// Tints for the class figures: white leaves the colours as drawn, black turns a locked hero into a
// silhouette.
constexpr Engine::Color kWhite{1, 1, 1, 1};
constexpr Engine::Color kBlack{0, 0, 0, 1};

// A missing gold variable counts as zero, so affordability checks need no null test of their own.
Kelvane::DataType::ShortDouble Held(const Kelvane::Variables::ShortDoubleVariable* gold) {
    return gold ? gold->Value() : Kelvane::DataType::ShortDouble(0);
}

// A handle whose text is unset or gone is skipped, which lets a layout leave labels out.
void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* found = text.Get())
        found->SetText(value);
}

void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

// A class's figure placed under the container at its origin and natural size, or null without one.
Engine::GameObject* PlaceFigure(const Class& shown, Engine::Transform& container) {
    // Callers have to expect null, as a class may come without a figure.
    if (!shown.uiPrefab)
        return nullptr;
    Engine::GameObject* figure = Engine::Instantiate(*shown.uiPrefab, &container);
    figure->transform().SetLocalPosition({0, 0, 0});
    figure->transform().SetLocalScale({1, 1, 1});
    // Nothing here remembers the figure; a caller that will replace it later must keep a handle to
    // it.
    return figure;
}

// The class's icon, grey with the collected pieces over it while it is locked.
void ShowClassPicture(const Class& shown, Engine::Image* icon, Jigsaw* jigsaw, Engine::Material* grayscale) {
    const bool unlocked = shown.Unlocked();
    if (icon) {
        icon->SetSprite(shown.icon);
        // The null material takes off the grey left by an earlier call, so the same image can go
        // from locked to unlocked.
        icon->SetMaterial(unlocked ? nullptr : grayscale);
    }
    if (!jigsaw)
        return;
    // An unlocked class never shows pieces, and a locked one shows them just if it can be
    // collected that way.
    const bool pieces = !unlocked && shown.JigsawAvailable();
    jigsaw->gameObject().SetActive(pieces);
    if (pieces)
        jigsaw->Setup(shown.icon, shown.Jigsaw());
}

}  // namespace

// ---- JigsawPiece, Jigsaw

void JigsawPiece::Setup(Engine::Sprite* sprite, bool unlocked) {
    // The picture is set on hidden pieces too; only the visibility tells whether a piece has been
    // collected.
    if (Engine::Image* image = icon.Get())
        image->SetSprite(sprite);
    gameObject().SetActive(unlocked);
}

void JigsawPiece::Reflect(Engine::Registry& registry) {
    registry.Class<JigsawPiece, Kelvane::Core::BaseMono>("Torvask::UI::JigsawPiece")
        .Field("index", &JigsawPiece::index)
        .Field("icon", &JigsawPiece::icon);
}

// Shows the collected pieces. Each piece finds its flag through its own index, so the order of the
// list does not matter here.
void Jigsaw::Setup(Engine::Sprite* sprite, const std::array<bool, 9>& unlocked) {
    for (const auto& entry : jigsawPieces) {
        JigsawPiece* piece = entry.Get();
        if (!piece)
            continue;
        // Piece indexes count from 1: piece 1 reads flag 0 and piece 9 reads flag 8. An index
        // outside 1 to 9 hides the piece, which keeps the read inside the array.
        const int at = piece->index - 1;
        piece->Setup(sprite, at >= 0 && at < 9 && unlocked[static_cast<size_t>(at)]);
    }
}

// Shows a single piece. Here the index is the position in the list, counted from 0, and not the
// piece's own index; a value such as -1 hides them all.
void Jigsaw::Setup(Engine::Sprite* sprite, int index) {
    for (size_t i = 0; i < jigsawPieces.size(); ++i) {
        if (JigsawPiece* piece = jigsawPieces[i].Get())
            piece->Setup(sprite, static_cast<int>(i) == index);
    }
}

void Jigsaw::Reflect(Engine::Registry& registry) {
    registry.Class<Jigsaw, Kelvane::Core::BaseMono>("Torvask::UI::Jigsaw").Field("jigsawPieces", &Jigsaw::jigsawPieces);
}

// ---- ClassButton

void ClassButton::ListenEvents() {
    BaseMono::ListenEvents();
    // The class is fixed from here until StopListenEvents: swapping heroClass in between would
    // send the removal to the wrong class.
    if (heroClass)
        heroClass->OnChangedEvent.Add(this, &ClassButton::Refresh);
}

void ClassButton::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (heroClass)
        heroClass->OnChangedEvent.Remove(this, &ClassButton::Refresh);
}

void ClassButton::Refresh() {
    if (!heroClass)
        return;
    ShowClassPicture(*heroClass, icon.Get(), jigsaw.Get(), grayscaleMat);
    Engine::Image* badge = rank.Get();
    // A class without a rank clears the badge, so no earlier rank stays on it.
    if (badge)
        badge->SetSprite(heroClass->rank ? heroClass->rank->icon : nullptr);
    // Written for a locked class as well; the level panel around it is hidden below.
    Write(level, std::to_string(heroClass->Level()));
    const bool unlocked = heroClass->Unlocked();
    SetShown(levelPanel, unlocked);
    if (badge)
        badge->gameObject().SetActive(unlocked);
    // The mark means an upgrade can be had right now, so it depends on both the class and the gold
    // held.
    SetShown(noti, unlocked && heroClass->CanUpgrade(Held(gold)));
}

void ClassButton::OnClicked() {
    // The click just publishes the class. The arrow is moved by OnClassChanged, which compares the
    // published class with this button's own.
    if (upgradeClass)
        upgradeClass->SetValue(heroClass);
}

void ClassButton::OnClassChanged(Class* shown) {
    // The null test matters for a button without a class, which would otherwise match a null
    // selection and show its arrow.
    SetShown(arrow, shown && shown == heroClass);
}

// The heroClass member is registered as "class", a word C++ reserves and so cannot use for the
// member itself.
void ClassButton::Reflect(Engine::Registry& registry) {
    registry.Class<ClassButton, Kelvane::Core::BaseMono>("Torvask::UI::ClassButton")
        .Field("gold", &ClassButton::gold)
        .Field("upgradeClass", &ClassButton::upgradeClass)
        .Field("icon", &ClassButton::icon)
        .Field("rank", &ClassButton::rank)
        .Field("levelPanel", &ClassButton::levelPanel)
        .Field("level", &ClassButton::level)
        .Field("arrow", &ClassButton::arrow)
        .Field("grayscaleMat", &ClassButton::grayscaleMat)
        .Field("jigsaw", &ClassButton::jigsaw)
        .Field("noti", &ClassButton::noti)
        .Field("class", &ClassButton::heroClass)
        .Method("OnGoldChanged", &ClassButton::OnGoldChanged)
        .Method("OnClicked", &ClassButton::OnClicked)
        .Method("OnClassChanged", &ClassButton::OnClassChanged);
}

// ---- StatBar, StatText

void StatBar::ListenEvents() {
    BaseMono::ListenEvents();
    // Listening to the stat keeps the bar current while it is on screen, unlike StatText, which
    // writes its line when enabled.
    if (stat)
        stat->OnChanged.Add(this, &StatBar::OnStatChanged);
}

void StatBar::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (stat)
        stat->OnChanged.Remove(this, &StatBar::OnStatChanged);
}

void StatBar::Refresh() {
    if (!stat)
        return;
    Write(label, stat->title);
    // The bar shows the talent value alone, laid out by the stat's own format; what combat adds is
    // left to StatText.
    Write(value, Engine::Strings::Format(stat->statFormat0, stat->TalentValue));
    if (Engine::Image* image = icon.Get())
        image->SetSprite(stat->icon);
}

void StatBar::Reflect(Engine::Registry& registry) {
    registry.Class<StatBar, Kelvane::Core::BaseMono>("Torvask::UI::StatBar")
        .Field("stat", &StatBar::stat)
        .Field("label", &StatBar::label)
        .Field("value", &StatBar::value)
        .Field("icon", &StatBar::icon);
}

void StatText::DoEnable() {
    BaseMono::DoEnable();
    // The text is composed once per enabling, so a change while it is visible appears the next
    // time it is enabled.
    if (!stat)
        return;
    // What the combat value adds to the talent value. With 100 and 120 the bonus is 20 and the
    // longer format is used; with equal values, or a lower combat value, the bonus is left out.
    const float bonus = stat->CombatValue - stat->TalentValue;
    Write(text, bonus > 0 ? Engine::Strings::Format(stat->statFormat1, stat->title, stat->TalentValue, bonus)
                          : Engine::Strings::Format(stat->statFormat2, stat->title, stat->TalentValue));
}

void StatText::Reflect(Engine::Registry& registry) {
    registry.Class<StatText, Kelvane::Core::BaseMono>("Torvask::UI::StatText")
        .Field("stat", &StatText::stat)
        .Field("text", &StatText::text);
}

// ---- ClassTab

void ClassTab::RememberAuthoredLook() {
    // Only the first call reads the widgets. A later one could pick up the question marks of a
    // locked class and keep those as the authored look.
    if (authored_.kept)
        return;
    authored_.kept = true;
    if (Engine::Text* text = ultimateName.Get())
        authored_.name = text->text();
    if (Engine::Text* text = ultimateDesc.Get())
        authored_.desc = text->text();
    if (Engine::Image* image = ultimate.Get())
        authored_.sprite = image->sprite();
}

void ClassTab::Setup() {
    Tab::Setup();
    // Has to come before anything writes to the ultimate's texts or picture.
    RememberAuthoredLook();
    if (Engine::RectTransform* grid = buttonContainer.Get())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
}

void ClassTab::OnBeginShow() {
    Tab::OnBeginShow();
    RefreshTop();
}

void ClassTab::ListenEvents() {
    Tab::ListenEvents();
    // Both the usual start of listening and a change of class come through here. The flag stops a
    // second subscription, which would redraw the tab twice per change.
    if (class_ && !listening_) {
        class_->OnChangedEvent.Add(this, &ClassTab::RefreshTop);
        listening_ = true;
    }
}

void ClassTab::StopListenEvents() {
    Tab::StopListenEvents();
    if (class_ && listening_)
        class_->OnChangedEvent.Remove(this, &ClassTab::RefreshTop);
    // Cleared even without a class, so the next ListenEvents is free to subscribe.
    listening_ = false;
}

void ClassTab::OnClassChanged(Class* shown) {
    if (shown && shown != class_) {
        // Must run while class_ still points at the old class, or its subscription would stay
        // behind.
        StopListenEvents();
        class_ = shown;
        // A tab that is not active stays unsubscribed and picks up the new class when ListenEvents
        // is next called.
        if (isActiveAndEnabled())
            ListenEvents();
        if (Engine::SkeletalGraphic* old = icon_.Get())
            Engine::Destroy(&old->gameObject());
        // Cleared before the new figure is placed: a class without one then leaves an empty
        // handle, and RefreshTop has nothing to tint.
        icon_ = {};
        if (Engine::Transform* container = iconContainer.Get()) {
            if (Engine::GameObject* figure = PlaceFigure(*shown, *container))
                icon_ = figure->GetComponentInChildren<Engine::SkeletalGraphic>();
        }
    }
    // Also reached when the same class or null comes in, which makes this a plain redraw;
    // OnClickUpgrade relies on that.
    RefreshTop();
}

void ClassTab::RefreshTop() {
    if (!class_)
        return;
    // The class variable can reach the tab before its set-up: keep the authored look before writing over it.
    RememberAuthoredLook();
    Engine::SkeletalGraphic* figure = icon_.Get();
    Kelvane::UI::Buttons::CostButton* cost = costButton.Get();
    if (class_->Unlocked()) {
        // The stats are rebuilt for the class on show, which need not be the one selected for a
        // run.
        if (stat)
            RebuildHeroStats(*stat, evolve, artifacts, class_);
        Write(passive, class_->GetPassiveDescription());
        Write(title, class_->title);
        Write(level, Engine::Strings::Format("{0}", class_->Level()));
        // The class data holds no ultimate: an unlocked class shows the ultimate as authored.
        Write(ultimateName, authored_.name);
        Write(ultimateDesc, authored_.desc);
        if (Engine::Image* image = ultimate.Get())
            image->SetSprite(authored_.sprite);
        if (figure)
            figure->SetColor(kWhite);
        SetShown(adsButton, false);
        SetShown(shopButton, false);
        if (Engine::Text* reach = reachLevelToGet.Get())
            reach->gameObject().SetActive(false);
        if (cost) {
            // A class at its top level has nothing left to buy, so the button goes and no price is
            // asked for.
            cost->gameObject().SetActive(!class_->IsMaxed());
            if (!class_->IsMaxed())
                cost->Setup(Engine::Strings::Format("<sprite=0>{0}", class_->Cost()),
                            !class_->CanUpgrade(Held(currency)));
        }
        return;
    }
    // The loop goes over pointers so that the handles are not copied. These texts overwrite the
    // authored ultimate, which is why a copy is kept for the unlocked case.
    for (const auto* text : {&passive, &title, &ultimateName, &ultimateDesc})
        Write(*text, "???");
    Write(level, "?");
    if (Engine::Image* image = ultimate.Get())
        image->SetSprite(ultimateLock);
    if (figure)
        figure->SetColor(kBlack);
    // Each way of getting the class is tested by itself, so the advertisement, shop and level
    // hints can appear together.
    SetShown(adsButton, class_->JigsawAvailable());
    SetShown(shopButton, class_->ShopAvailable());
    if (Engine::Text* reach = reachLevelToGet.Get()) {
        reach->gameObject().SetActive(class_->LevelRewardAvailable());
        reach->SetText(Engine::Strings::Format("Reach lv. {0}\nto get", class_->levelReward));
    }
    if (cost)
        cost->gameObject().SetActive(false);
}

void ClassTab::OnClickUpgrade() {
    // Checked again on the click, since the gold may have changed after the button was drawn.
    if (!class_ || !currency || !class_->CanUpgrade(currency->Value()))
        return;
    // The cost is read and paid before Upgrade raises the level; reading it afterwards could
    // charge the price of the next level.
    currency->SetValue(currency->Value() - class_->Cost());
    class_->Upgrade();
    // The class is unchanged, so this skips the figure and goes straight to the redraw, whether or
    // not the tab is listening.
    OnClassChanged(class_);
}

void ClassTab::OnClickAds() {
    if (showGetHeroPiecePopupEvent)
        showGetHeroPiecePopupEvent->Raise();
}

void ClassTab::OnClickShop() {
    if (showShopTabEvent)
        showShopTabEvent->Raise();
}

// The shown class, its figure and the authored look stay out of the registry: they are working
// state that the tab fills itself.
void ClassTab::Reflect(Engine::Registry& registry) {
    registry.Class<ClassTab, Tab>("Torvask::UI::ClassTab")
        .Field("currency", &ClassTab::currency)
        .Field("stat", &ClassTab::stat)
        .Field("evolve", &ClassTab::evolve)
        .Field("artifacts", &ClassTab::artifacts)
        .Field("title", &ClassTab::title)
        .Field("level", &ClassTab::level)
        .Field("passive", &ClassTab::passive)
        .Field("ultimateName", &ClassTab::ultimateName)
        .Field("ultimateDesc", &ClassTab::ultimateDesc)
        .Field("reachLevelToGet", &ClassTab::reachLevelToGet)
        .Field("ultimate", &ClassTab::ultimate)
        .Field("ultimateLock", &ClassTab::ultimateLock)
        .Field("costButton", &ClassTab::costButton)
        .Field("adsButton", &ClassTab::adsButton)
        .Field("shopButton", &ClassTab::shopButton)
        .Field("iconContainer", &ClassTab::iconContainer)
        .Field("buttonContainer", &ClassTab::buttonContainer)
        .Field("showGetHeroPiecePopupEvent", &ClassTab::showGetHeroPiecePopupEvent)
        .Field("showShopTabEvent", &ClassTab::showShopTabEvent)
        .Method("OnClassChanged", &ClassTab::OnClassChanged)
        .Method("OnCurrencyChanged", &ClassTab::OnCurrencyChanged)
        .Method("OnClickUpgrade", &ClassTab::OnClickUpgrade)
        .Method("OnClickAds", &ClassTab::OnClickAds)
        .Method("OnClickShop", &ClassTab::OnClickShop);
}

// ---- GetHeroPiecePopup

void GetHeroPiecePopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    Refresh();
}

void GetHeroPiecePopup::ListenEvents() {
    BasePopup::ListenEvents();
    // Keeps the class actually subscribed to. The shared variable may name another one by the time
    // the popup stops listening, and the removal has to go to the first.
    listened_ = heroClass ? heroClass->Value() : nullptr;
    if (listened_)
        listened_->OnChangedEvent.Add(this, &GetHeroPiecePopup::Refresh);
}

void GetHeroPiecePopup::StopListenEvents() {
    BasePopup::StopListenEvents();
    if (listened_)
        listened_->OnChangedEvent.Remove(this, &GetHeroPiecePopup::Refresh);
    listened_ = nullptr;
}

void GetHeroPiecePopup::Refresh() {
    // Reads the variable afresh, so the picture follows the class it names now and not the one
    // remembered in listened_.
    if (Class* shown = heroClass ? heroClass->Value() : nullptr)
        ShowClassPicture(*shown, icon.Get(), jigsaw.Get(), grayscaleMat);
}

void GetHeroPiecePopup::OnAdsClicked() {
    // Fixed at the click: choosing another class while the advertisement runs does not redirect
    // the piece. It is captured as a plain pointer, so the class must outlive the request.
    Class* collected = heroClass ? heroClass->Value() : nullptr;
    if (!adsShowRewardedEvent || !collected)
        return;
    // The advertisement may complete after this popup is gone: the piece goes to the class all the same.
    Engine::Handle<GetHeroPiecePopup> self(this);
    Kelvane::Events::AdsShowRewardedData request;
    request.OnCompleted = [self, collected] {
        // The piece is granted before the unlock test below, because it may be the one that
        // completes the class.
        collected->GetRandomPieces(1);
        GetHeroPiecePopup* popup = self.Get();
        // While the class is still locked the popup stays open, ready for another advertisement.
        if (!popup || !collected->Unlocked())
            return;
        // This popup is dismissed before the unlock popup is asked for.
        popup->Close();
        if (popup->showUnlockHeroPopupEvent)
            popup->showUnlockHeroPopupEvent->Raise();
    };
    adsShowRewardedEvent->Raise(request);
}

void GetHeroPiecePopup::Close() {
    // Does nothing if the popup has no controller or the controller is gone.
    if (Kelvane::UI::Popups::BasePopupController* controller = Controller.Get())
        controller->Dismiss(*this, false);
}

void GetHeroPiecePopup::Reflect(Engine::Registry& registry) {
    registry.Class<GetHeroPiecePopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::GetHeroPiecePopup")
        .Field("class", &GetHeroPiecePopup::heroClass)
        .Field("icon", &GetHeroPiecePopup::icon)
        .Field("jigsaw", &GetHeroPiecePopup::jigsaw)
        .Field("grayscaleMat", &GetHeroPiecePopup::grayscaleMat)
        .Field("showUnlockHeroPopupEvent", &GetHeroPiecePopup::showUnlockHeroPopupEvent)
        .Field("adsShowRewardedEvent", &GetHeroPiecePopup::adsShowRewardedEvent)
        .Method("OnAdsClicked", &GetHeroPiecePopup::OnAdsClicked);
}

// ---- UnlockHeroPopup

void UnlockHeroPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    Class* shown = upgradeClass ? upgradeClass->Value() : nullptr;
    // Without a class the title and figure from the last showing are left as they are.
    if (!shown)
        return;
    Write(title, shown->title);
    // The popup can be shown repeatedly, so the earlier figure has to go or the heroes would pile
    // up in the container.
    if (Engine::GameObject* old = figure_.Get())
        Engine::Destroy(old);
    figure_ = {};
    if (Engine::Transform* container = iconContainer.Get())
        figure_ = PlaceFigure(*shown, *container);
}

void UnlockHeroPopup::Reflect(Engine::Registry& registry) {
    registry.Class<UnlockHeroPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::UnlockHeroPopup")
        .Field("upgradeClass", &UnlockHeroPopup::upgradeClass)
        .Field("iconContainer", &UnlockHeroPopup::iconContainer)
        .Field("title", &UnlockHeroPopup::title);
}

// ---- SelectClassButton, SelectClassPopup

void SelectClassButton::Setup(Class* shown) {
    // Stored even when null; ToggleShow and OnClicked both check for that.
    class_ = shown;
    if (!shown)
        return;
    Write(title, shown->title);
    if (Engine::Transform* container = iconContainer.Get()) {
        // The skeleton inside the figure is kept because ToggleShow tints it and OnClicked plays
        // the dance on it.
        if (Engine::GameObject* figure = PlaceFigure(*shown, *container))
            icon_ = figure->GetComponentInChildren<Engine::SkeletalGraphic>(true);
    }
    SetShown(selectButton, true);
}

void SelectClassButton::ToggleShow() {
    // A button without a class counts as locked: a dark figure, if there is one, and no select
    // button.
    const bool unlocked = class_ && class_->Unlocked();
    if (Engine::SkeletalGraphic* figure = icon_.Get())
        figure->SetColor(unlocked ? kWhite : kBlack);
    SetShown(selectButton, unlocked);
}

void SelectClassButton::OnClicked() {
    if (!class_)
        return;
    // Written before the dance starts, so the choice is in place well before the game scene is
    // requested.
    if (selectedClass)
        selectedClass->SetValue(class_);
    // Stays at zero without a figure, and then the loading is not held back for an animation.
    float dance = 0.0f;
    if (Engine::SkeletalGraphic* figure = icon_.Get()) {
        if (Engine::AnimationTracks* tracks = figure->tracks())
            tracks->SetAnimation(0, class_->danceAnim, false);
        // The length of the dance sets the delay below, so the scene change waits for it to play
        // out.
        dance = figure->GetAnimationDuration(class_->danceAnim);
    }
    // Copied to a local so that the delayed call captures this pointer alone and does not reach
    // back into the button.
    Kelvane::Events::LoadingScreenEvent* loading = loadingScreenEvent;
    Kelvane::Utils::BehaviourExtension::Delay(*this, dance, false, [loading] {
        if (loading)
            loading->Raise({false, "GameScene", 2.0f, nullptr});
    });
}

void SelectClassButton::OnSelectedClassChanged(Class*) {
    // Runs whichever class was picked, hence the unnamed parameter: once a choice is made, this
    // button offers no other.
    SetShown(selectButton, false);
}

void SelectClassButton::Reflect(Engine::Registry& registry) {
    registry.Class<SelectClassButton, Kelvane::Core::BaseMono>("Torvask::UI::SelectClassButton")
        .Field("iconContainer", &SelectClassButton::iconContainer)
        .Field("title", &SelectClassButton::title)
        .Field("selectedClass", &SelectClassButton::selectedClass)
        .Field("loadingScreenEvent", &SelectClassButton::loadingScreenEvent)
        .Field("selectButton", &SelectClassButton::selectButton)
        .Method("OnClicked", &SelectClassButton::OnClicked)
        .Method("OnSelectedClassChanged", &SelectClassButton::OnSelectedClassChanged);
}

void SelectClassPopup::Setup() {
    BasePopup::Setup();
    // Drops the handles of an earlier set-up, so BeforeShow goes over the buttons made below.
    buttons_.clear();
    Engine::RectTransform* grid = content.Get();
    if (classes && classButtonPrefab && grid) {
        for (Class* each : classes->classes) {
            SelectClassButton* button = Engine::Instantiate(*classButtonPrefab, grid);
            // Position and scale are reset so the prefab's own values do not carry over; the
            // rebuild after the loop lays out the grid.
            button->transform().SetLocalPosition({0, 0, 0});
            button->transform().SetLocalScale({1, 1, 1});
            button->Setup(each);
            buttons_.emplace_back(button);
        }
    }
    if (grid)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
}

void SelectClassPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    for (const auto& entry : buttons_) {
        // Done on each showing, as a class may have been unlocked since the buttons were made. It
        // also brings back select buttons hidden by an earlier pick.
        if (SelectClassButton* button = entry.Get())
            button->ToggleShow();
    }
    // Undoes OnSelectedClassChanged, which hides the button once a class is picked.
    SetShown(backButton, true);
}

void SelectClassPopup::OnSelectedClassChanged(Class*) {
    // With a class picked the loading is already on its way, so the way back is taken off the
    // screen.
    SetShown(backButton, false);
}

void SelectClassPopup::Close() {
    if (Kelvane::UI::Popups::BasePopupController* controller = Controller.Get())
        controller->Dismiss(*this, false);
}

void SelectClassPopup::Reflect(Engine::Registry& registry) {
    registry.Class<SelectClassPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::SelectClassPopup")
        .Field("backButton", &SelectClassPopup::backButton)
        .Field("classButtonPrefab", &SelectClassPopup::classButtonPrefab)
        .Field("content", &SelectClassPopup::content)
        .Field("classes", &SelectClassPopup::classes)
        .Method("OnSelectedClassChanged", &SelectClassPopup::OnSelectedClassChanged);
}

// The single entry point for registering this group of screens; a new class here needs its own
// call in the list.
void ReflectHeroScreens(Engine::Registry& registry) {
    JigsawPiece::Reflect(registry);
    Jigsaw::Reflect(registry);
    ClassButton::Reflect(registry);
    StatBar::Reflect(registry);
    StatText::Reflect(registry);
    ClassTab::Reflect(registry);
    GetHeroPiecePopup::Reflect(registry);
    UnlockHeroPopup::Reflect(registry);
    SelectClassButton::Reflect(registry);
    SelectClassPopup::Reflect(registry);
}

}  // namespace Torvask::UI
