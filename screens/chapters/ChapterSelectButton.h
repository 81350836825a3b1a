#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Material;
class Registry;
class SkeletalGraphic;
class Transform;
}  // namespace Engine
namespace Kelvane::UI::Buttons {
class RippleButton;
}

namespace Torvask {
class Chapter;
}

namespace Torvask::UI {

// The card of one chapter in the chapter selection: the chapter's art, grey with a lock while the chapter is locked.
class ChapterSelectButton : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Transform> container;
    Engine::Material* defaultMat = nullptr;
    Engine::Material* grayScaleMat = nullptr;
    Engine::Handle<Engine::GameObject> lockIcon;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> button;
    Engine::Action<Chapter*> OnClickedEvent;

    Engine::Handle<Engine::SkeletalGraphic> chapterUI;
    Chapter* chapter = nullptr;

    // Puts the chapter's art in the container in place of what was there.
    void Setup(Chapter* shown);
    void Refresh();
    void OnClicked();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
