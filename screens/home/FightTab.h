#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "screens/home/HomeTabs.h"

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
class Level;
class LevelSelectButton;
class Levels;
}  // namespace Torvask

namespace Torvask::UI {

// The tab a run starts from: one card per stage in a strip that slides the chosen stage to the middle, arrows to
// step through the stages (each step writes the shared current stage at once) and the play button, shown for an
// unlocked stage.
class FightTab : public Tab {
public:
    // Card i sits at the strip's x of kCardPitch × i; the strip bends towards its target at kMotionFactor per second.
    static constexpr float kCardPitch = 800.0f;
    static constexpr float kMotionFactor = 10.0f;

    Levels* levels = nullptr;
    Kelvane::Variables::StringVariable* currentLevelId = nullptr;
    Engine::Handle<Engine::RectTransform> container;
    LevelSelectButton* prefab = nullptr;
    Engine::Handle<Engine::GameObject> playButton;
    Engine::Handle<Engine::GameObject> leftArrow;
    Engine::Handle<Engine::GameObject> rightArrow;
    Kelvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;
    Engine::Handle<Engine::GameObject> debugBtn;

    void Setup() override;
    void OnBeginShow() override;
    void Tick() override;

    void UpdateArrows();
    void CheckShowDebug();
    void OnLeftClicked();
    void OnRightClicked();
    void BtnPlayClicked();

    Level* TempLevel() const { return tempLevel_; }
    const std::vector<Engine::Handle<LevelSelectButton>>& Buttons() const { return buttons_; }

    static void Reflect(Engine::Registry& registry);

private:
    void Step(int by);
    Engine::Vector2 Target() const;

    Level* tempLevel_ = nullptr;
    std::vector<Engine::Handle<LevelSelectButton>> buttons_;
};

}  // namespace Torvask::UI
