/*
 * Runs a carousel in which tempChapter is the choice being browsed, separate from the current
 * chapter held by Chapters. Setup builds the cards, BeforeShow starts from the current chapter,
 * and the arrows go through Step to move tempChapter. Target turns that choice into a strip
 * position, which Tick eases towards. Only Select writes the choice back as the current chapter,
 * then closes the popup and asks for the scene.
 */
#include "screens/chapters/SelectChapterPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/events/Channels.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/variables/Variables.h"
#include "screens/chapters/ChapterReward.h"
#include "screens/chapters/ChapterSelectButton.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"

namespace Torvask::UI {

void SelectChapterPopup::Setup() {
    BasePopup::Setup();
    buttons.clear();
    Engine::RectTransform* strip = container.Get();
    if (chapters && prefab && strip) {
        for (Chapter* chapter : chapters->chapters) {
            Engine::GameObject* card = Engine::Instantiate(prefab->gameObject(), strip);
            card->transform().SetLocalPosition({0, 0, 0});
            card->transform().SetLocalRotation(Engine::Quaternion::identity());
            card->transform().SetLocalScale({1, 1, 1});
            auto* button = card->GetComponent<ChapterSelectButton>();
            button->Setup(chapter);
            buttons.emplace_back(button);
        }
    }
    if (strip)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*strip);
}

void SelectChapterPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    // Set first, because Target and ShowChosen both read tempChapter. The strip is then placed
    // directly, not eased, so the popup opens with the current chapter already in the middle.
    tempChapter = chapters ? chapters->CurrentChapter() : nullptr;
    if (Engine::RectTransform* strip = container.Get(); strip && tempChapter)
        strip->SetAnchoredPosition(Target());
    for (const auto& entry : buttons) {
        if (ChapterSelectButton* button = entry.Get())
            button->Refresh();
    }
    ShowChosen();
}

void SelectChapterPopup::ListenEvents() {
    BasePopup::ListenEvents();
    for (const auto& entry : buttons) {
        if (ChapterSelectButton* button = entry.Get())
            button->OnClickedEvent.Add(this, &SelectChapterPopup::OnButtonClicked);
    }
}

void SelectChapterPopup::StopListenEvents() {
    BasePopup::StopListenEvents();
    // Removes the same object and method pair that ListenEvents added, skipping cards whose handle
    // is now empty.
    for (const auto& entry : buttons) {
        if (ChapterSelectButton* button = entry.Get())
            button->OnClickedEvent.Remove(this, &SelectChapterPopup::OnButtonClicked);
    }
}

void SelectChapterPopup::Tick() {
    BasePopup::Tick();
    Engine::RectTransform* strip = container.Get();
    if (!strip || !tempChapter)
        return;
    // The clamp stops a long frame from overshooting: at 0.016 s the strip covers 0.16 of the
    // remaining distance, and from 0.1 s upwards the factor is 1 and it lands on the target.
    const float factor = std::clamp(Engine::Time::deltaTime() * kMotionFactor, 0.0f, 1.0f);
    const Engine::Vector2 at = strip->anchoredPosition();
    strip->SetAnchoredPosition(at + (Target() - at) * factor);
}

void SelectChapterPopup::UpdateArrows() {
    const int count = chapters ? static_cast<int>(chapters->chapters.size()) : 0;
    const int index = tempChapter ? tempChapter->Index : 0;
    if (Engine::GameObject* select = selectButton.Get())
        select->SetActive(tempChapter && tempChapter->Unlocked());
    // Index counts from 0: with 5 chapters, index 0 hides the left arrow and index 4 hides the
    // right one, as 4 < 4 is false.
    if (Engine::GameObject* left = leftArrow.Get())
        left->SetActive(tempChapter && index > 0);
    if (Engine::GameObject* right = rightArrow.Get())
        right->SetActive(tempChapter && index < count - 1);
}

// A card click only dismisses the popup; it does not change the current chapter.
void SelectChapterPopup::OnButtonClicked(Chapter* chapter) {
    if (chapter && chapter->Unlocked())
        Close();
}

void SelectChapterPopup::OnLeftClicked() {
    Step(-1);
}

void SelectChapterPopup::OnRightClicked() {
    Step(1);
}

void SelectChapterPopup::Step(int by) {
    if (!chapters || !tempChapter)
        return;
    // If GetChapter gives null, the choice and everything shown for it stay as they were.
    if (Chapter* next = chapters->GetChapter(tempChapter->Index + by)) {
        tempChapter = next;
        ShowChosen();
    }
}

void SelectChapterPopup::ShowChosen() {
    // With no chapter the shared id becomes an empty string, while the chests keep what they last
    // showed.
    if (tempChapterId)
        tempChapterId->SetValue(tempChapter ? tempChapter->id : std::string());
    UpdateArrows();
    if (ChapterReward* chests = chapterReward.Get(); chests && tempChapter)
        chests->Set(*tempChapter);
}

void SelectChapterPopup::Select() {
    if (!tempChapter || !tempChapter->Unlocked())
        return;
    // The current chapter is set before the scene is requested, so it is already in place when
    // loading starts.
    if (chapters)
        chapters->SetCurrentChapter(*tempChapter);
    Close();
    if (loadingScreenEvent)
        loadingScreenEvent->Raise({false, kScene, kSceneChangeTime, nullptr});
}

void SelectChapterPopup::Close() {
    if (Controller)
        Controller->Dismiss(*this, false);
}

Engine::Vector2 SelectChapterPopup::Target() const {
    // The strip moves opposite to the card: for index 2 it goes to x = -1400, which brings the
    // card at +1400 to the middle.
    return {-kCardPitch * static_cast<float>(tempChapter ? tempChapter->Index : 0), 0.0f};
}

void SelectChapterPopup::Reflect(Engine::Registry& registry) {
    registry.Class<SelectChapterPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::SelectChapterPopup")
        .Field("chapters", &SelectChapterPopup::chapters)
        .Field("container", &SelectChapterPopup::container)
        .Field("prefab", &SelectChapterPopup::prefab)
        .Field("selectButton", &SelectChapterPopup::selectButton)
        .Field("leftArrow", &SelectChapterPopup::leftArrow)
        .Field("rightArrow", &SelectChapterPopup::rightArrow)
        .Field("chapterReward", &SelectChapterPopup::chapterReward)
        .Field("tempChapterId", &SelectChapterPopup::tempChapterId)
        .Field("loadingScreenEvent", &SelectChapterPopup::loadingScreenEvent)
        .Method("OnLeftClicked", &SelectChapterPopup::OnLeftClicked)
        .Method("OnRightClicked", &SelectChapterPopup::OnRightClicked)
        .Method("Select", &SelectChapterPopup::Select);
}

}  // namespace Torvask::UI
