/*
 * Draws artifacts on the home screen and sells their upgrades. The tab makes one cell per
 * artifact; a tapped cell stores its artifact in a shared variable and raises an event, and the
 * popup reads its artifact from such a variable each time it draws. The popup and the tooltip
 * check CanUpgrade against the gold and then pay through PayAndUpgrade. Redrawing is driven by the
 * artifacts' change and unlock events, so each subscription must be removed from the same artifact
 * it was added to.
 */
#include "screens/home/ArtifactScreens.h"

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/ProgressionVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/variables/Variables.h"
#include "screens/common/Star.h"

namespace Torvask::UI {

namespace {

// A missing currency counts as no gold, so the callers can ask CanUpgrade without a check of their
// own.
Kelvane::DataType::ShortDouble Held(const Kelvane::Variables::ShortDoubleVariable* currency) {
    return currency ? currency->Value() : Kelvane::DataType::ShortDouble(0);
}

void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* found = text.Get())
        found->SetText(value);
}

// Takes the upgrade's gold and cards, both read at the current level, then levels the artifact up.
void PayAndUpgrade(Artifact& artifact, Kelvane::Variables::ShortDoubleVariable& currency) {
    // Both payments must come before Upgrade: once the level has moved, Cost and CardCost would
    // answer for the next one. Listeners called by these setters still see the old level. Neither
    // balance is checked here, so callers must have asked CanUpgrade first.
    currency.SetValue(currency.Value() - artifact.Cost());
    artifact.SetCard(artifact.Card() - artifact.CardCost());
    artifact.Upgrade();
}

}  // namespace

// ---- ArtifactButton

void ArtifactButton::Setup(Artifact* shown) {
    // Unsubscribes while the field still holds the previous artifact; after the assignment, Remove
    // would go to the new one and the old would keep calling this cell.
    StopListenEvents();
    artifact = shown;
    // An inactive cell is filled without being subscribed here.
    if (isActiveAndEnabled())
        ListenEvents();
    Refresh();
}

void ArtifactButton::Refresh() {
    // A null artifact hides the cell as a locked one does, and the texts and stars keep their last
    // contents.
    if (!artifact || !artifact->Unlocked()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    Write(title, Engine::Strings::ToUpper(artifact->title));
    if (Engine::Image* image = icon.Get())
        image->SetSprite(artifact->icon);
    for (size_t i = 0; i < stars.size(); ++i) {
        Star* star = stars[i].Get();
        if (!star)
            continue;
        const int position = static_cast<int>(i);
        // Position counts from 0 and levels from 1: with a top level of 5 and a current level of
        // 2, stars 0 to 4 are shown and stars 0 and 1 are lit.
        star->gameObject().SetActive(position < artifact->MaxLevel());
        star->Setup(position < artifact->Level());
    }
    if (Engine::GameObject* badge = noti.Get())
        badge->SetActive(artifact->CanUpgrade(Held(currency)));
}

void ArtifactButton::ListenEvents() {
    BaseMono::ListenEvents();
    if (artifact)
        artifact->OnChangedEvent.Add(this, &ArtifactButton::Refresh);
}

void ArtifactButton::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (artifact)
        artifact->OnChangedEvent.Remove(this, &ArtifactButton::Refresh);
}

void ArtifactButton::OnClicked() {
    // The variable is set before the event is raised, so that whatever opens on the event already
    // finds the tapped artifact in it.
    if (upgradeArtifact)
        upgradeArtifact->SetValue(artifact);
    if (showArtifactPopup)
        showArtifactPopup->Raise();
}

void ArtifactButton::Reflect(Engine::Registry& registry) {
    // The artifact itself is not registered, since Setup assigns it at run time.
    registry.Class<ArtifactButton, Kelvane::Core::BaseMono>("Torvask::UI::ArtifactButton")
        .Field("currency", &ArtifactButton::currency)
        .Field("showArtifactPopup", &ArtifactButton::showArtifactPopup)
        .Field("upgradeArtifact", &ArtifactButton::upgradeArtifact)
        .Field("title", &ArtifactButton::title)
        .Field("icon", &ArtifactButton::icon)
        .Field("noti", &ArtifactButton::noti)
        .Field("stars", &ArtifactButton::stars)
        .Method("OnClicked", &ArtifactButton::OnClicked);
}

// ---- ArtifactTab

void ArtifactTab::Setup() {
    Tab::Setup();
    Engine::RectTransform* grid = container.Get();
    if (artifacts && prefab && grid) {
        // One cell is made even for a locked or null entry; its Setup hides it. Nothing here
        // clears earlier cells, so this is to run once per tab.
        for (Artifact* artifact : artifacts->artifacts) {
            Engine::GameObject* cell = Engine::Instantiate(prefab->gameObject(), grid);
            // Puts the copy at a neutral position, rotation and scale under the grid, whatever the
            // prefab's own transform holds.
            cell->transform().SetLocalPosition({0, 0, 0});
            cell->transform().SetLocalRotation(Engine::Quaternion::identity());
            cell->transform().SetLocalScale({1, 1, 1});
            auto* button = cell->GetComponent<ArtifactButton>();
            button->Setup(artifact);
            buttons_.emplace_back(button);
        }
    }
    // Runs after the loop because each cell's Setup decides whether it is shown, and the layout
    // has to be computed from the final set.
    if (grid)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
}

void ArtifactTab::RefreshAll() {
    // Goes through every cell, hidden ones included, which is how the cell of a newly unlocked
    // artifact comes back.
    for (const auto& entry : buttons_) {
        if (ArtifactButton* button = entry.Get())
            button->Refresh();
    }
    if (Engine::RectTransform* grid = container.Get())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
}

void ArtifactTab::OnBeginShow() {
    Tab::OnBeginShow();
    // The cells do not listen to the gold, so their upgrade badges are brought up to date each
    // time the tab opens.
    RefreshAll();
}

void ArtifactTab::OnArtifactUnlock() {
    RefreshAll();
}

void ArtifactTab::ListenEvents() {
    Tab::ListenEvents();
    if (!artifacts)
        return;
    // Listens to the artifacts and not to the cells, so an unlock is heard even though the cell
    // concerned is hidden. StopListenEvents walks the same list, which therefore must not change
    // between the two calls.
    for (Artifact* artifact : artifacts->artifacts) {
        if (artifact)
            artifact->OnUnlockEvent.Add(this, &ArtifactTab::OnArtifactUnlock);
    }
}

void ArtifactTab::StopListenEvents() {
    Tab::StopListenEvents();
    if (!artifacts)
        return;
    for (Artifact* artifact : artifacts->artifacts) {
        if (artifact)
            artifact->OnUnlockEvent.Remove(this, &ArtifactTab::OnArtifactUnlock);
    }
}

void ArtifactTab::Reflect(Engine::Registry& registry) {
    registry.Class<ArtifactTab, Tab>("Torvask::UI::ArtifactTab")
        .Field("artifacts", &ArtifactTab::artifacts)
        .Field("prefab", &ArtifactTab::prefab)
        .Field("container", &ArtifactTab::container);
}

// ---- ArtifactLine

void ArtifactLine::Set(const std::string& value, bool isCurrent) {
    if (Engine::Text* found = text.Get()) {
        found->SetText(value);
        // Only the alpha changes, so the colour authored for the text is kept.
        Engine::Color color = found->color();
        color.a = isCurrent ? 1.0f : 0.3f;
        found->SetColor(color);
    }
    for (const auto& entry : stars) {
        // Null takes the grey material off again when an upgrade makes this line the current one.
        if (Engine::Image* star = entry.Get())
            star->SetMaterial(isCurrent ? nullptr : grayMat);
    }
}

void ArtifactLine::Reflect(Engine::Registry& registry) {
    registry.Class<ArtifactLine, Kelvane::Core::BaseMono>("Torvask::UI::ArtifactLine")
        .Field("text", &ArtifactLine::text)
        .Field("stars", &ArtifactLine::stars)
        .Field("grayMat", &ArtifactLine::grayMat);
}

// ---- ArtifactPopup

void ArtifactPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    Refresh();
}

void ArtifactPopup::ListenEvents() {
    BasePopup::ListenEvents();
    // Remembers which artifact was subscribed to. The variable may hold another one by the time
    // listening stops, and removing from that one would leave this popup attached to the first.
    listened_ = artifact ? artifact->Value() : nullptr;
    if (listened_)
        listened_->OnChangedEvent.Add(this, &ArtifactPopup::Refresh);
}

void ArtifactPopup::StopListenEvents() {
    BasePopup::StopListenEvents();
    if (listened_)
        listened_->OnChangedEvent.Remove(this, &ArtifactPopup::Refresh);
    // With the field cleared, a repeated stop removes nothing.
    listened_ = nullptr;
}

void ArtifactPopup::Refresh() {
    Artifact* shown = artifact ? artifact->Value() : nullptr;
    // With no artifact chosen the popup keeps whatever it showed before.
    if (!shown)
        return;
    Write(title, Engine::Strings::ToUpper(shown->title));
    Write(description, shown->description);
    if (Engine::Image* image = icon.Get())
        image->SetSprite(shown->icon);
    Engine::Text* cards = card.Get();
    Kelvane::UI::Buttons::CostButton* price = costButton.Get();
    const bool maxed = shown->IsMaxed();
    if (cards)
        cards->gameObject().SetActive(!maxed);
    if (price)
        price->gameObject().SetActive(!maxed);
    // At the top level the card count and the price are hidden, and the costs are not asked for.
    if (!maxed) {
        if (cards) {
            // Held cards are green when they suffice and red otherwise: 3 held of 10 needed gives
            // a red 3 followed by /10.
            cards->SetText(Engine::Strings::Format(
                shown->EnoughCard() ? "<color=#2F822D>{0}</color>/{1}" : "<color=#E00E0A>{0}</color>/{1}",
                shown->Card(), shown->CardCost()));
        }
        if (price) {
            // The flag is the negated CanUpgrade, so it is true when the upgrade cannot be bought
            // with the gold held.
            price->Setup(Engine::Strings::Format("<sprite=0>{0:0.#}", shown->Cost()),
                         !shown->CanUpgrade(Held(currency)));
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        ArtifactLine* line = lines[i].Get();
        if (!line)
            continue;
        const int level = static_cast<int>(i) + 1;
        const bool shownLine = static_cast<int>(i) < shown->MaxLevel();
        line->gameObject().SetActive(shownLine);
        if (shownLine)
            line->Set(shown->GetEffectDescription(level), level == shown->Level());
    }
}

void ArtifactPopup::Upgrade() {
    Artifact* shown = artifact ? artifact->Value() : nullptr;
    // Checked again at the tap, since the button shows the state of the last redraw. There is no
    // redraw here; that is left to the change events.
    if (!shown || !currency || !shown->CanUpgrade(currency->Value()))
        return;
    PayAndUpgrade(*shown, *currency);
}

void ArtifactPopup::Reflect(Engine::Registry& registry) {
    // ListenEvents does not subscribe to the currency, so OnCurrencyChanged is registered by name
    // for the gold's changes to be connected from outside.
    registry.Class<ArtifactPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::ArtifactPopup")
        .Field("currency", &ArtifactPopup::currency)
        .Field("artifact", &ArtifactPopup::artifact)
        .Field("title", &ArtifactPopup::title)
        .Field("description", &ArtifactPopup::description)
        .Field("card", &ArtifactPopup::card)
        .Field("costButton", &ArtifactPopup::costButton)
        .Field("icon", &ArtifactPopup::icon)
        .Field("lines", &ArtifactPopup::lines)
        .Method("Upgrade", &ArtifactPopup::Upgrade)
        .Method("OnCurrencyChanged", &ArtifactPopup::OnCurrencyChanged);
}

// ---- Tooltip

void Tooltip::Show() {
    gameObject().SetActive(true);
}

void Tooltip::Hide() {
    gameObject().SetActive(false);
}

void Tooltip::Setup(Artifact* shown, Kelvane::Variables::ShortDoubleVariable* gold) {
    // Stored even when null, so that OnClicked then does nothing. The tooltip subscribes to no
    // event, so it needs another Setup to show a later change.
    artifact_ = shown;
    currency_ = gold;
    if (!shown)
        return;
    // A locked artifact below its top level gets neither the upgrade button nor the maxed one.
    if (Kelvane::UI::Buttons::RippleButton* button = upgradeButton.Get())
        button->gameObject().SetActive(shown->Unlocked() && !shown->IsMaxed());
    if (Engine::GameObject* maxed = maxedButton.Get())
        maxed->SetActive(shown->IsMaxed());
    Write(title, Engine::Strings::ToUpper(shown->title));
    Write(cost, Engine::Strings::Format("{0:0.#}<sprite=0>", shown->Cost()));
    Write(desc, shown->Unlocked() ? shown->GetCurrentEffectDescription() : "LOCKED");
}

void Tooltip::OnClicked() {
    if (!artifact_ || !currency_ || !artifact_->CanUpgrade(currency_->Value()))
        return;
    // The same payment as the popup's: the cards are taken with the gold.
    PayAndUpgrade(*artifact_, *currency_);
}

void Tooltip::Reflect(Engine::Registry& registry) {
    registry.Class<Tooltip, Kelvane::Core::BaseMono>("Torvask::UI::Tooltip")
        .Field("upgradeButton", &Tooltip::upgradeButton)
        .Field("maxedButton", &Tooltip::maxedButton)
        .Field("cost", &Tooltip::cost)
        .Field("title", &Tooltip::title)
        .Field("desc", &Tooltip::desc)
        .Method("OnClicked", &Tooltip::OnClicked);
}

void ReflectArtifactScreens(Engine::Registry& registry) {
    // A type added to these screens needs its own line here to be registered with the others.
    ArtifactButton::Reflect(registry);
    ArtifactTab::Reflect(registry);
    ArtifactLine::Reflect(registry);
    ArtifactPopup::Reflect(registry);
    Tooltip::Reflect(registry);
}

}  // namespace Torvask::UI
