#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class GameObject;
class RectTransform;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class LoadingScreenEvent;
}
namespace Kelvane::Variables {
class StringVariable;
}

namespace Torvask {
class Chapter;
class Chapters;
}  // namespace Torvask

namespace Torvask::UI {

class ChapterReward;
class ChapterSelectButton;

// The chapter carousel: a card per chapter on a strip that slides the chosen chapter to the middle, arrows that step
// through the chapters, the chosen chapter's time chests under the card, and the button that starts the chapter.
class SelectChapterPopup : public Kelvane::UI::Popups::BasePopup {
public:
    // Card i sits at the strip's x of kCardPitch × i; the strip bends towards its target at kMotionFactor per second.
    static constexpr float kCardPitch = 700.0f;
    static constexpr float kMotionFactor = 10.0f;
    static constexpr const char* kScene = "ChapterScene";
    static constexpr float kSceneChangeTime = 2.0f;

    Chapters* chapters = nullptr;
    Engine::Handle<Engine::RectTransform> container;
    ChapterSelectButton* prefab = nullptr;
    Engine::Handle<Engine::GameObject> selectButton;
    Engine::Handle<Engine::GameObject> leftArrow;
    Engine::Handle<Engine::GameObject> rightArrow;
    Engine::Handle<ChapterReward> chapterReward;
    Kelvane::Variables::StringVariable* tempChapterId = nullptr;
    Kelvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;

    Chapter* tempChapter = nullptr;
    std::vector<Engine::Handle<ChapterSelectButton>> buttons;

    // One card per chapter, once.
    void Setup() override;
    // The current chapter in the middle, the cards and the chests up to date.
    void BeforeShow(const std::any& data) override;
    void ListenEvents() override;
    void StopListenEvents() override;
    void Tick() override;

    void UpdateArrows();
    void OnButtonClicked(Chapter* chapter);
    void OnLeftClicked();
    void OnRightClicked();
    // Makes the chosen chapter the current one and starts it.
    void Select();
    // Dismissed without animation.
    void Close() override;

    static void Reflect(Engine::Registry& registry);

private:
    void Step(int by);
    void ShowChosen();
    Engine::Vector2 Target() const;
};

}  // namespace Torvask::UI
