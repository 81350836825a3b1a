#pragma once

#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/events/Payloads.h"

namespace Engine {
class Canvas;
class GameObject;
class SkeletalGraphic;
class Slider;
}  // namespace Engine

namespace Kelvane::UI {

// The only way scenes change. It answers loading requests in one of two ways: the launch path shows a progress bar;
// the scene-change path stops game time, plays the logo in and out and shows no bar. Either way the overlay stays up
// until the new scene reports that it is ready (OnLoadingFinished). It lives across scene loads.
class LoadingScreen : public Core::BaseMono {
public:
    // The overlay; its object is shown while loading. It must not be the loading screen's own object.
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::GameObject> launching;
    Engine::Handle<Engine::Slider> progress;
    Engine::Handle<Engine::GameObject> loading;
    Engine::Handle<Engine::SkeletalGraphic> logo;
    std::string openAnim;
    std::string closeAnim;
    // The time scale saved at the start of a scene change.
    float timeScale = 1.0f;
    // The path of the last accepted request.
    bool isLaunching = false;

    // True from the start of a load until the overlay is hidden.
    bool Loading() const { return loading_; }

    // A request while a load is under way is ignored. Otherwise the pooled objects are returned and destroyed, and
    // the launch or scene-change sequence starts.
    void Load(const Events::LoadingScreenData& data);
    // The new scene is ready: hides the overlay, after the logo's closing animation on the scene-change path.
    void OnLoadingFinished();

private:
    Engine::Coroutine LaunchSequence(std::string scene, float minLoadTime, std::function<bool()> condition);
    Engine::Coroutine SceneChangeSequence(std::string scene, float minLoadTime, std::function<bool()> condition);
    Engine::Coroutine CloseSequence();
    // Plays a logo animation once and answers its length.
    float PlayLogo(const std::string& animation);
    void HideOverlay();

    bool loading_ = false;
};

}  // namespace Kelvane::UI
