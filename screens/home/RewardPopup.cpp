/*
 * Builds reward cells before the popup appears and reveals them on a timed sequence once it is up.
 * BeforeShow fills `items`, AfterShown schedules one callback per entry, and both BeforeShow and
 * AfterDismissed go through ClearCells, so neither cells nor a running reveal carry over to
 * another showing.
 */
#include "screens/home/RewardPopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/events/Channels.h"
#include "screens/run/RewardItem.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

void RewardPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    ClearCells();
    SetTapToCloseShown(false);
    RewardItem* prefab = itemPrefab;
    Engine::RectTransform* parent = container.Get();
    // Leaving here keeps `items` empty, and AfterShown then offers the tap to close at once.
    if (!collection || !prefab || !parent)
        return;
    for (const RewardData& reward : std::as_const(*collection).List()) {
        Engine::GameObject* cell = Engine::Instantiate(prefab->gameObject(), parent);
        auto* item = cell->GetComponent<RewardItem>();
        item->Set(reward);
        // Zero scale hides the cell while its object stays active, so it already has its place in
        // the layout forced below.
        cell->transform().SetLocalScale(Engine::Vector3::zero());
        items.emplace_back(item);
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

void RewardPopup::AfterShown() {
    BasePopup::AfterShown();
    if (items.empty()) {
        SetTapToCloseShown(true);
        return;
    }
    // On scaled time: the home scene runs at time scale 1.
    Engine::Sequence& sequence = Engine::Tweens::NewSequence();
    // Three cells appear at 0, 0.3 and 0.6 seconds, and the tap to close follows at 0.9.
    for (size_t index = 0; index < items.size(); ++index) {
        if (index > 0)
            sequence.AppendInterval(kRevealInterval);
        // Captures the handle, not a pointer, so a cell that no longer exists is skipped.
        sequence.AppendCallback([this, cell = items[index]] {
            if (RewardItem* item = cell.Get())
                Reveal(*item);
        });
    }
    sequence.AppendInterval(kRevealInterval);
    sequence.AppendCallback([this] { SetTapToCloseShown(true); });
    // The reveal dies with the popup.
    sequence.SetTarget(this);
    reveal_ = sequence;
}

void RewardPopup::Reveal(RewardItem& item) {
    Engine::Transform& cell = item.transform();
    cell.SetLocalScale(Engine::Vector3::one());
    // Two yoyo loops of 0.1 seconds go from 1 to 1.5 and back, ending before the next reveal.
    Engine::TransformTweens::Scale(cell, kPopScale, kPopDuration).SetLoops(2, Engine::LoopMode::Yoyo);
    if (chestOpenEvent)
        chestOpenEvent->Raise();
}

void RewardPopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    ClearCells();
}

void RewardPopup::ClearCells() {
    // A reveal still running would otherwise go on over the next showing's cells.
    reveal_.Kill();
    reveal_ = {};
    // `items` is emptied before the cells are destroyed, and each cell's tweens are killed before
    // their target goes.
    for (const auto& item : std::exchange(items, {})) {
        if (RewardItem* cell = item.Get()) {
            Engine::Tweens::Kill(&cell->transform());
            Engine::Destroy(&cell->gameObject());
        }
    }
}

void RewardPopup::SetTapToCloseShown(bool shown) {
    if (Engine::GameObject* tap = tapToClose.Get())
        tap->SetActive(shown);
}

void RewardPopup::Reflect(Engine::Registry& registry) {
    registry.Class<RewardPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::RewardPopup")
        .Field("collection", &RewardPopup::collection)
        .Field("itemPrefab", &RewardPopup::itemPrefab)
        .Field("container", &RewardPopup::container)
        .Field("tapToClose", &RewardPopup::tapToClose)
        .Field("chestOpenEvent", &RewardPopup::chestOpenEvent);
}

}  // namespace Torvask::UI
