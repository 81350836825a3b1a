#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Registry;
class Text;
}  // namespace Engine

namespace Torvask {

class ProductData;
class Store;

// A placeholder purchase panel: hidden at initialisation, with its opening panel placed at (0, -300). Its handlers do
// nothing.
class MockStore : public Kelvane::Core::BaseMono {
public:
    Store* store = nullptr;
    Engine::Handle<Engine::GameObject> purchasePanel;
    Engine::Handle<Engine::RectTransform> activatePanel;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Text> title;
    Engine::Handle<Engine::Text> idText;
    Engine::Handle<Engine::Text> price;
    ProductData* product = nullptr;

    void Initialize() override;
    void OnPurchaseBegin(ProductData*) {}
    void OnBuyButtonClicked() {}
    void OnCloseButtonClicked() {}

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
