/*
 * Fills a card with the art of one chapter and greys it out while that chapter is locked. Setup
 * has to run first, since it stores the chapter and the art's graphic that Refresh and OnClicked
 * read. Refresh can then be repeated whenever the lock state may have changed.
 */
#include "screens/chapters/ChapterSelectButton.h"

#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "framework/ui/buttons/RippleButton.h"
#include "stages/chapter/Chapter.h"

namespace Torvask::UI {

void ChapterSelectButton::Setup(Chapter* shown) {
    Engine::Transform* holder = container.Get();
    if (holder && holder->childCount() > 0)
        Engine::Destroy(&holder->GetChild(0)->gameObject());
    chapter = shown;
    // Cleared before the early return, so that a chapter with no art leaves no graphic for Refresh
    // to recolour.
    chapterUI = {};
    if (!holder || !chapter || !chapter->ui)
        return;
    Engine::GameObject* art = Engine::Instantiate(*chapter->ui, holder);
    art->transform().SetLocalPosition({0, 0, 0});
    art->transform().SetLocalRotation(Engine::Quaternion::identity());
    // Position and rotation are reset, but the scale is the one set on the chapter's own prefab.
    art->transform().SetLocalScale(chapter->ui->transform().localScale());
    chapterUI = Engine::Handle<Engine::SkeletalGraphic>(art->GetComponentInChildren<Engine::SkeletalGraphic>(true));
}

void ChapterSelectButton::Refresh() {
    // No chapter counts as locked: grey art, lock shown, button not interactable.
    const bool unlocked = chapter && chapter->Unlocked();
    if (Engine::SkeletalGraphic* art = chapterUI.Get())
        art->SetMaterial(unlocked ? defaultMat : grayScaleMat);
    if (Engine::GameObject* lock = lockIcon.Get())
        lock->SetActive(!unlocked);
    if (Kelvane::UI::Buttons::RippleButton* ripple = button.Get())
        ripple->isInteractable = unlocked;
}

void ChapterSelectButton::OnClicked() {
    OnClickedEvent.Invoke(chapter);
}

void ChapterSelectButton::Reflect(Engine::Registry& registry) {
    registry.Class<ChapterSelectButton, Kelvane::Core::BaseMono>("Torvask::UI::ChapterSelectButton")
        .Field("container", &ChapterSelectButton::container)
        .Field("defaultMat", &ChapterSelectButton::defaultMat)
        .Field("grayScaleMat", &ChapterSelectButton::grayScaleMat)
        .Field("lockIcon", &ChapterSelectButton::lockIcon)
        .Field("button", &ChapterSelectButton::button)
        .Method("OnClicked", &ChapterSelectButton::OnClicked);
}

}  // namespace Torvask::UI
