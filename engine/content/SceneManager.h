#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"

namespace Engine {

class Scene;

// A scene load under way. Its progress reaches 0.9 once the scene file has been built and stays there while
// activation is held back; activation brings it to 1 and makes it done.
class SceneLoadOperation final : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneLoadStep;
    std::string sceneName_;
    Scene* scene_ = nullptr;
    float progress_ = 0.0f;
    bool allowSceneActivation_ = true;
    bool done_ = false;
};

// Replaces the active scene with a scene file of content/scenes.
class SceneManager {
public:
    // Starts loading the scene: its objects are built, dormant, in the next frame. In the first frame after that in
    // which allowSceneActivation is true the switch happens: every object of the old scene is destroyed (objects
    // marked to survive are not in it), the new scene becomes the active one, its objects are enabled and their
    // Starts run. Loads queue behind each other. A scene that does not exist is logged and never completes.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
};

}  // namespace Engine
