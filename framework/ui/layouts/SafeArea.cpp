/*
 * Polls the screen's safe area at initialisation and on each tick, and moves the rectangle's
 * anchors only when the area has changed.
 */
#include "framework/ui/layouts/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"

namespace Kelvane::UI::Layouts {

void SafeArea::Initialize() {
    BaseMono::Initialize();
    rect = dynamic_cast<Engine::RectTransform*>(&transform());
    Refresh();
}

void SafeArea::Tick() {
    BaseMono::Tick();
    Refresh();
}

void SafeArea::Refresh() {
    const Engine::Rect area = Engine::Screen::safeArea();
    if (area.x != lastSafeArea.x || area.y != lastSafeArea.y || area.width != lastSafeArea.width ||
        area.height != lastSafeArea.height)
        ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(const Engine::Rect& area) {
    // Recorded even without a rectangle, so Refresh does not come back each tick for the same
    // area.
    lastSafeArea = area;
    Engine::RectTransform* target = rect.Get();
    if (!target)
        return;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Anchors are fractions of the screen: at a height of 2000, an area with y 100 and height 1800
    // gives 0.05 and 0.95.
    target->SetAnchorMin({area.x / width, area.y / height});
    target->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

}  // namespace Kelvane::UI::Layouts
