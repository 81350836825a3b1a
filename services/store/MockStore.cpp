/*
 * Puts the placeholder purchase panel into its starting state and registers its fields and
 * handlers by name.
 */
#include "services/store/MockStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/store/ProductData.h"
#include "services/store/Store.h"

namespace Torvask {

void MockStore::Initialize() {
    BaseMono::Initialize();
    // Each handle is resolved and tested on its own, so an unassigned panel is skipped and the
    // other is still set up.
    if (Engine::GameObject* panel = purchasePanel.Get())
        panel->SetActive(false);
    // Changes the anchored position alone; whether this panel is active stays as the scene has it.
    if (Engine::RectTransform* panel = activatePanel.Get())
        panel->SetAnchoredPosition({0, -300});
}

void MockStore::Reflect(Engine::Registry& registry) {
    registry.Class<MockStore, Kelvane::Core::BaseMono>("Torvask::MockStore")
        .Field("store", &MockStore::store)
        .Field("purchasePanel", &MockStore::purchasePanel)
        .Field("activatePanel", &MockStore::activatePanel)
        .Field("icon", &MockStore::icon)
        .Field("title", &MockStore::title)
        .Field("idText", &MockStore::idText)
        .Field("price", &MockStore::price)
        .Field("product", &MockStore::product)
        .Method("OnPurchaseBegin", &MockStore::OnPurchaseBegin)
        .Method("OnBuyButtonClicked", &MockStore::OnBuyButtonClicked)
        .Method("OnCloseButtonClicked", &MockStore::OnCloseButtonClicked);
}

}  // namespace Torvask
