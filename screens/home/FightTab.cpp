/*
 * Lets the player choose a stage and start a run. Set-up makes a card per level, and showing the
 * tab takes the current level as the choice and puts the strip there at once. An arrow click then
 * changes the choice and writes its id to the shared variable, while the strip catches up frame by
 * frame in Tick. The cards, the arrows and the target position all rely on a level's Index
 * matching its place in the list.
 */
#include "screens/home/FightTab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "stages/effects/LevelSelectButton.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"

namespace Torvask::UI {

void FightTab::Setup() {
    Tab::Setup();
    buttons_.clear();
    Engine::RectTransform* strip = container.Get();
    if (levels && prefab && strip) {
        for (Level* level : levels->levels) {
            Engine::GameObject* card =
                Engine::Instantiate(prefab->gameObject(), &static_cast<Engine::Transform&>(*strip));
            // Clears any offset, turn or scale the prefab carries before the layout places the
            // card.
            card->transform().SetLocalPosition({0, 0, 0});
            card->transform().SetLocalRotation(Engine::Quaternion::identity());
            card->transform().SetLocalScale({1, 1, 1});
            auto* button = card->GetComponent<LevelSelectButton>();
            button->Setup(level);
            buttons_.emplace_back(button);
        }
    }
    if (strip)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*strip);
    CheckShowDebug();
}

void FightTab::CheckShowDebug() {
    if (Engine::GameObject* button = debugBtn.Get())
        button->SetActive(false);
}

void FightTab::OnBeginShow() {
    Tab::OnBeginShow();
    // Starting from null means a missing list or current level leaves no choice, and then the
    // arrows and the play button hide.
    tempLevel_ = nullptr;
    if (levels) {
        if (Level* current = levels->CurrentLevel()) {
            if (currentLevelId)
                currentLevelId->SetValue(current->id);
            // The string_view picks the lookup by id; Step uses the one by index.
            tempLevel_ = levels->GetLevel(std::string_view(current->id));
        }
    }
    if (Engine::RectTransform* strip = container.Get(); strip && tempLevel_)
        strip->SetAnchoredPosition(Target());
    for (const auto& entry : buttons_) {
        if (LevelSelectButton* button = entry.Get())
            button->Refresh();
    }
    UpdateArrows();
}

void FightTab::UpdateArrows() {
    const int count = levels ? static_cast<int>(levels->levels.size()) : 0;
    // The 0 is just a filler: each test below also asks for a chosen level. With five levels the
    // right arrow shows for indexes 0 to 3.
    const int index = tempLevel_ ? tempLevel_->Index : 0;
    if (Engine::GameObject* play = playButton.Get())
        play->SetActive(tempLevel_ && tempLevel_->Unlocked());
    if (Engine::GameObject* left = leftArrow.Get())
        left->SetActive(tempLevel_ && index > 0);
    if (Engine::GameObject* right = rightArrow.Get())
        right->SetActive(tempLevel_ && index < count - 1);
}

void FightTab::OnLeftClicked() {
    Step(-1);
}

void FightTab::OnRightClicked() {
    Step(1);
}

void FightTab::Step(int by) {
    if (!levels || !tempLevel_)
        return;
    Level* next = levels->GetLevel(tempLevel_->Index + by);
    // A null level, as for a step past an end, leaves the choice and the shared id untouched.
    if (!next)
        return;
    if (currentLevelId)
        currentLevelId->SetValue(next->id);
    // The strip is not moved here; Tick sees the new target on its next call.
    tempLevel_ = next;
    UpdateArrows();
}

Engine::Vector2 FightTab::Target() const {
    // Moving the strip left brings later cards in: index 2 gives x -1600.
    return {-kCardPitch * static_cast<float>(tempLevel_ ? tempLevel_->Index : 0), 0.0f};
}

void FightTab::Tick() {
    Tab::Tick();
    Engine::RectTransform* strip = container.Get();
    if (!strip || !tempLevel_)
        return;
    // A frame of 0.02 s covers 0.2 of the remaining way; from 0.1 s on the factor stays at 1, so a
    // long frame lands on the target and does not overshoot.
    const float factor = std::clamp(Engine::Time::deltaTime() * kMotionFactor, 0.0f, 1.0f);
    const Engine::Vector2 at = strip->anchoredPosition();
    strip->SetAnchoredPosition(at + (Target() - at) * factor);
}

void FightTab::BtnPlayClicked() {
    // The request names no level; the choice was already written to currentLevelId.
    if (loadingScreenEvent)
        loadingScreenEvent->Raise({false, "GameScene", 2.0f, nullptr});
}

void FightTab::Reflect(Engine::Registry& registry) {
    registry.Class<FightTab, Tab>("Torvask::UI::FightTab")
        .Field("levels", &FightTab::levels)
        .Field("currentLevelId", &FightTab::currentLevelId)
        .Field("container", &FightTab::container)
        .Field("prefab", &FightTab::prefab)
        .Field("playButton", &FightTab::playButton)
        .Field("leftArrow", &FightTab::leftArrow)
        .Field("rightArrow", &FightTab::rightArrow)
        .Field("loadingScreenEvent", &FightTab::loadingScreenEvent)
        .Field("debugBtn", &FightTab::debugBtn)
        .Method("OnLeftClicked", &FightTab::OnLeftClicked)
        .Method("OnRightClicked", &FightTab::OnRightClicked)
        .Method("BtnPlayClicked", &FightTab::BtnPlayClicked);
}

}  // namespace Torvask::UI
