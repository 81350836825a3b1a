/*
 * Draws the evolve track and sells its steps. EvolveTab creates one node per step, links each node
 * to the following one and routes node taps to the tooltip. The tooltip takes the gold, unlocks
 * the step, moves itself to the next node and then tells the tab, which recomputes the hero's
 * stats. The nodes have to exist before the tab starts listening, because the subscriptions go
 * over the list that its set-up fills. Scrolling to a level needs a finished layout, since it
 * works from measured heights and positions.
 */
#include "screens/home/EvolveScreens.h"

#include "combat/progression/Artifacts.h"
#include "combat/progression/Evolve.h"
#include "combat/progression/EvolveManager.h"
#include "combat/progression/HeroStats.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/StatModifier.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/common/PulseAnimation.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

namespace {

// A missing gold variable counts as a balance of zero, so callers can still test a price against
// the result.
Kelvane::DataType::ShortDouble Held(const Kelvane::Variables::ShortDoubleVariable* gold) {
    return gold ? gold->Value() : Kelvane::DataType::ShortDouble(0);
}

}  // namespace

// ---- EvolveRune

void EvolveRune::Setup(Torvask::Evolve* step) {
    Evolve = step;
    Refresh();
}

// Redraws the node from its step's present state. It keeps no copy of that state, so it has to be
// called again after a purchase or a change of level.
void EvolveRune::Refresh() {
    if (!Evolve)
        return;
    const Engine::Color tint = Evolve->Unlocked() ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.5f, 0.5f, 0.5f, 1};
    if (Engine::Image* image = icon.Get()) {
        // A step without a type clears the sprite, so no earlier picture stays on the node.
        image->SetSprite(Evolve->evolveType ? Evolve->evolveType->icon : nullptr);
        image->SetColor(tint);
    }
    if (Engine::Image* image = bg.Get())
        image->SetColor(tint);
    // One answer drives both hints: the pulse needs just this, while the badge also needs enough
    // gold.
    const bool next = Evolve->ShouldShowUnlock();
    if (Kelvane::Common::PulseAnimation* pulse = pulseAnimation.Get())
        pulse->SetEnabled(next);
    if (Engine::GameObject* badge = noti.Get())
        badge->SetActive(next && Evolve->CanUnlock(Held(gold)));
}

void EvolveRune::OnClicked() {
    // The node passes itself along, so one handler in the tab can serve the whole track.
    if (!OnClickedEvent.empty())
        OnClickedEvent.Invoke(this);
}

// Evolve and NextRune are left out of the registry because EvolveTab assigns them when it builds
// the track.
void EvolveRune::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveRune, Kelvane::Core::BaseMono>("Torvask::UI::EvolveRune")
        .Field("icon", &EvolveRune::icon)
        .Field("bg", &EvolveRune::bg)
        .Field("pulseAnimation", &EvolveRune::pulseAnimation)
        .Field("noti", &EvolveRune::noti)
        .Field("gold", &EvolveRune::gold)
        .Method("Refresh", &EvolveRune::Refresh)
        .Method("OnEvolveLevelChanged", &EvolveRune::OnEvolveLevelChanged)
        .Method("OnClicked", &EvolveRune::OnClicked);
}

// ---- EvolveToolTip

void EvolveToolTip::Show(EvolveRune* rune) {
    if (!rune)
        return;
    if (Engine::RectTransform* own = rect.Get()) {
        // The cast is unchecked: the node must sit on a RectTransform.
        const auto& node = static_cast<const Engine::RectTransform&>(rune->transform());
        // Only the height follows the node, x stays as it was. A node at y 387 puts the tooltip at
        // 487.
        own->SetAnchoredPosition({own->anchoredPosition().x, node.anchoredPosition().y + kAboveNode});
    }
    evolve_ = rune->Evolve;
    // Null on the last step, which OnUnlockClicked takes as nowhere further to go.
    nextRune_ = rune->NextRune;
    Refresh();
    gameObject().SetActive(true);
    if (Engine::GameObject* close = closeButton.Get())
        close->SetActive(true);
}

void EvolveToolTip::Hide() {
    // The step stays remembered while hidden, so a gold change still refreshes the texts behind
    // the scenes.
    gameObject().SetActive(false);
    if (Engine::GameObject* close = closeButton.Get())
        close->SetActive(false);
}

void EvolveToolTip::Refresh() {
    // A gold change can arrive before a node has been tapped, when there is no step to describe.
    if (!evolve_)
        return;
    const EvolveType* type = evolve_->evolveType;
    if (Engine::Text* text = title.Get())
        text->SetText(type ? type->title : "");
    if (Engine::Text* text = desc.Get()) {
        const std::string value = evolve_->statModifier ? evolve_->statModifier->GetValueDescription() : "";
        text->SetText((type ? type->stat : "") + " " + value);
    }
    if (Kelvane::UI::Buttons::CostButton* button = unlockButton.Get()) {
        // The second argument is true when the held gold cannot unlock the step.
        button->Setup(Engine::Strings::Format("<sprite=0>{0:0.#}", evolve_->Cost), !evolve_->CanUnlock(Held(gold)));
        // Steps already bought or further ahead can be read about, but the button shows just where
        // ShouldShowUnlock agrees.
        button->gameObject().SetActive(evolve_->ShouldShowUnlock());
    }
    if (Engine::RectTransform* own = rect.Get())
        own->SetSizeDelta({own->sizeDelta().x, kHeight});
}

void EvolveToolTip::OnUnlockClicked() {
    // Tested again at the moment of the click, against the gold variable itself and not against
    // what the button last displayed.
    if (!evolve_ || !gold || !evolve_->CanUnlock(gold->Value()))
        return;
    // The price is taken first, so anything that reacts to the new balance during SetValue still
    // finds this step locked.
    gold->SetValue(gold->Value() - evolve_->Cost);
    evolve_->Unlock();
    // Show replaces evolve_ and nextRune_, so from here on Shown() gives the following step, also
    // to the listeners called below.
    if (nextRune_)
        Show(nextRune_);
    else
        Refresh();
    if (!UnlockNewEvolve.empty())
        UnlockNewEvolve.Invoke();
    if (playAudioEvent)
        playAudioEvent->Raise(unlockAudioClip);
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(Engine::HapticPreset::Selection);
}

// UnlockNewEvolve is not registered; EvolveTab subscribes to it in code.
void EvolveToolTip::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveToolTip, Kelvane::Core::BaseMono>("Torvask::UI::EvolveToolTip")
        .Field("vibrate", &EvolveToolTip::vibrate)
        .Field("gold", &EvolveToolTip::gold)
        .Field("rect", &EvolveToolTip::rect)
        .Field("title", &EvolveToolTip::title)
        .Field("desc", &EvolveToolTip::desc)
        .Field("unlockButton", &EvolveToolTip::unlockButton)
        .Field("closeButton", &EvolveToolTip::closeButton)
        .Field("playAudioEvent", &EvolveToolTip::playAudioEvent)
        .Field("unlockAudioClip", &EvolveToolTip::unlockAudioClip)
        .Method("Hide", &EvolveToolTip::Hide)
        .Method("OnGoldChanged", &EvolveToolTip::OnGoldChanged)
        .Method("OnUnlockClicked", &EvolveToolTip::OnUnlockClicked);
}

// ---- EvolveLevelBar

void EvolveLevelBar::Setup(int level) {
    if (Engine::Text* label = text.Get())
        label->SetText(Engine::Strings::Format("{0}", level));
}

void EvolveLevelBar::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveLevelBar, Kelvane::Core::BaseMono>("Torvask::UI::EvolveLevelBar")
        .Field("text", &EvolveLevelBar::text);
}

// ---- EvolveTab

void EvolveTab::Setup() {
    Tab::Setup();
    Engine::RectTransform* track = evolveContainer.Get();
    // Without a manager the list is empty: no nodes are made, and the content shrinks to its
    // padding.
    const std::vector<Torvask::Evolve*> steps =
        evolveManager ? evolveManager->Evolves : std::vector<Torvask::Evolve*>{};
    // Sized to the steps even if no nodes can be made, so an index into runes_ is a step index and
    // empty handles mark the gaps.
    runes_.assign(steps.size(), {});
    if (track && prefab) {
        for (size_t i = 0; i < steps.size(); ++i) {
            Engine::GameObject* node = Engine::Instantiate(prefab->gameObject(), track);
            auto* rune = node->GetComponent<EvolveRune>();
            rune->Evolve = steps[i];
            rune->Refresh();
            // Each node goes in front of the earlier ones: steps 0, 1, 2 end up as siblings 2, 1,
            // 0, which draws the track bottom up. runes_ keeps the step order.
            node->transform().SetAsFirstSibling();
            runes_[i] = rune;
        }
        // A second pass, since a node's successor does not exist yet while the node is made.
        // Writing i + 1 < size keeps an empty list from wrapping below zero, and the last node
        // keeps a null NextRune.
        for (size_t i = 0; i + 1 < runes_.size(); ++i)
            runes_[i]->NextRune = runes_[i + 1].Get();
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*track);
    }
    if (Engine::RectTransform* scrolled = content.Get()) {
        // Ten steps give 10 × 387 + 310 = 4180. The same number serves as the y offset below, so
        // the starting position moves with the number of steps.
        const float height = static_cast<float>(steps.size()) * kStepHeight + kTrackPadding;
        scrolled->SetSizeDelta({scrolled->sizeDelta().x, height});
        scrolled->SetAnchoredPosition({scrolled->anchoredPosition().x, height});
    }
}

void EvolveTab::ListenEvents() {
    Tab::ListenEvents();
    for (const auto& entry : runes_) {
        if (EvolveRune* rune = entry.Get())
            rune->OnClickedEvent.Add(this, &EvolveTab::OnRuneClicked);
    }
    if (EvolveToolTip* tip = toolTip.Get())
        tip->UnlockNewEvolve.Add(this, &EvolveTab::OnStatChanged);
}

void EvolveTab::StopListenEvents() {
    Tab::StopListenEvents();
    // Mirrors ListenEvents entry by entry; a subscription added there needs its removal here.
    for (const auto& entry : runes_) {
        if (EvolveRune* rune = entry.Get())
            rune->OnClickedEvent.Remove(this, &EvolveTab::OnRuneClicked);
    }
    if (EvolveToolTip* tip = toolTip.Get())
        tip->UnlockNewEvolve.Remove(this, &EvolveTab::OnStatChanged);
}

void EvolveTab::OnBeginShow() {
    Tab::OnBeginShow();
    OnStatChanged();
    if (EvolveToolTip* tip = toolTip.Get())
        tip->Hide();
}

void EvolveTab::OnShown() {
    Tab::OnShown();
    // The heights and node positions read while scrolling must be up to date first.
    Engine::UiSystem::UpdateLayout();
    if (evolveLevel)
        OnEvolveLevelChanged(evolveLevel->Value());
}

void EvolveTab::OnStatChanged() {
    if (playerStat)
        RebuildHeroStats(*playerStat, evolveManager, artifacts, selectedClass ? selectedClass->Value() : nullptr);
}

void EvolveTab::OnEvolveLevelChanged(int level) {
    const int count = static_cast<int>(runes_.size());
    // The level is used as an index into the nodes. With ten steps 0 to 9 pass; 10 is logged and
    // the scroll position stays as it was.
    if (level < 0 || level >= count) {
        Kelvane::DebugUtils::Quodrik::LogErrorFormat("Invalid evolve level: {0}. Must be between 0 and {1}.", level,
                                                     count - 1);
        return;
    }
    Engine::ScrollRect* scroll = scrollRect.Get();
    Engine::RectTransform* scrolled = content.Get();
    EvolveRune* rune = runes_[static_cast<size_t>(level)].Get();
    if (!scroll || !scrolled || !rune || !scroll->viewport)
        return;
    const float contentHeight = scrolled->rect().height;
    const float viewportHeight = scroll->viewport->rect().height;
    // A track no taller than its view has nothing to scroll (and the formula would divide by zero or less).
    if (contentHeight <= viewportHeight)
        return;
    // The node's y in the content's own space, taken as zero at the top and negative downwards.
    const float y = scrolled->InverseTransformPoint(rune->transform().position()).y;
    // The share of the scroll range that brings the node to the middle of the view. With content
    // 4180, view 1000 and y -2090 it is (-500 + 2090) / 3180 = 0.5.
    const float c = (-0.5f * viewportHeight - y) / (contentHeight - viewportHeight);
    // The scroll position runs from 1 at the top to 0 at the bottom, hence the flip. Nodes near an
    // end give a share below 0 or above 1 and are held at that end.
    scroll->SetVerticalNormalizedPosition(c < 0 ? 1.0f : 1.0f - std::min(c, 1.0f));
}

void EvolveTab::OnRuneClicked(EvolveRune* rune) {
    if (EvolveToolTip* tip = toolTip.Get())
        tip->Show(rune);
}

void EvolveTab::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveTab, Tab>("Torvask::UI::EvolveTab")
        .Field("adventureLevel", &EvolveTab::adventureLevel)
        .Field("evolveLevel", &EvolveTab::evolveLevel)
        .Field("evolveManager", &EvolveTab::evolveManager)
        .Field("playerStat", &EvolveTab::playerStat)
        .Field("artifacts", &EvolveTab::artifacts)
        .Field("selectedClass", &EvolveTab::selectedClass)
        .Field("prefab", &EvolveTab::prefab)
        .Field("evolveContainer", &EvolveTab::evolveContainer)
        .Field("content", &EvolveTab::content)
        .Field("scrollRect", &EvolveTab::scrollRect)
        .Field("toolTip", &EvolveTab::toolTip)
        .Method("OnEvolveLevelChanged", &EvolveTab::OnEvolveLevelChanged);
}

void ReflectEvolveScreens(Engine::Registry& registry) {
    EvolveRune::Reflect(registry);
    EvolveToolTip::Reflect(registry);
    EvolveLevelBar::Reflect(registry);
    EvolveTab::Reflect(registry);
}

}  // namespace Torvask::UI
