/*
 * Draws one stage card from a Level and registers the card and the stage chooser with the
 * reflection registry. Setup stores the level and Refresh pushes its state into the linked
 * widgets, so Refresh must be called again after a change in progress. A widget whose handle is
 * empty is skipped, and the others still update.
 */
#include "stages/effects/LevelSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/variables/Variables.h"
#include "stages/levels/Level.h"

namespace Torvask {

void LevelSelectButton::Setup(Level* shown) {
    level_ = shown;
    Refresh();
}

void LevelSelectButton::Refresh() {
    // After Setup(nullptr) this returns early, so the widgets keep what they showed before.
    if (!level_)
        return;
    // Read once, so that tint, lock and hero marker agree within one refresh.
    const bool unlocked = level_->Unlocked();
    if (Engine::Image* picture = building.Get()) {
        picture->SetSprite(level_->buildingUI);
        picture->SetColor(unlocked ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.5f, 0.5f, 0.5f, 1});
    }
    // Index counts from 0 and the caption from 1: Index 0 shows "Stage 1".
    if (Engine::Text* caption = stageTxt.Get())
        caption->SetText(Engine::Strings::Format("Stage {0}", level_->Index + 1));
    if (Engine::GameObject* lock = lockedIcon.Get())
        lock->SetActive(!unlocked);
    if (Engine::GameObject* hero = playerUI.Get())
        hero->SetActive(unlocked);
}

void LevelSelectButton::Reflect(Engine::Registry& registry) {
    registry.Class<LevelSelectButton, Kelvane::Core::BaseMono>("Torvask::LevelSelectButton")
        .Field("building", &LevelSelectButton::building)
        .Field("stageTxt", &LevelSelectButton::stageTxt)
        .Field("lockedIcon", &LevelSelectButton::lockedIcon)
        .Field("playerUI", &LevelSelectButton::playerUI);
}

void SelectLevelUI::Reflect(Engine::Registry& registry) {
    registry.Class<SelectLevelUI, Kelvane::Core::BaseMono>("Torvask::SelectLevelUI")
        .Field("container", &SelectLevelUI::container)
        .Field("prefab", &SelectLevelUI::prefab)
        .Field("selectButton", &SelectLevelUI::selectButton)
        .Field("leftArrow", &SelectLevelUI::leftArrow)
        .Field("rightArrow", &SelectLevelUI::rightArrow)
        .Field("currentLevelId", &SelectLevelUI::currentLevelId);
}

}  // namespace Torvask
