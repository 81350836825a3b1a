/*
 * Loads scenes across frames, one at a time. LoadSceneAsync checks the name and queues an
 * operation; the AfterUpdate hook it installs calls SceneLoadStep::Advance, which works on the
 * front of the queue. A front load that is held back therefore also blocks those behind it.
 */
#include "engine/content/SceneManager.h"

#include <deque>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {

struct Loads {
    bool hooksInstalled = false;
    std::deque<std::shared_ptr<SceneLoadOperation>> queue;
};

Loads& loads() {
    static Loads instance;
    return instance;
}

}  // namespace

class SceneLoadStep {
public:
    // One step of the load at the front of the queue per frame: build it, then activate it once allowed.
    static void Advance() {
        auto& queue = loads().queue;
        if (queue.empty())
            return;
        std::shared_ptr<SceneLoadOperation> load = queue.front();
        // A null scene_ marks a load that is not built yet, so building and switching fall in
        // different frames.
        if (!load->scene_) {
            load->scene_ = &Scenes::Create(load->sceneName_);
            Content::BuildScene(load->sceneName_, *load->scene_);
            load->progress_ = 0.9f;
            return;
        }
        if (!load->allowSceneActivation_)
            return;
        // The local shared_ptr keeps the operation alive after the pop. done_ is set last, so a
        // waiter sees it once the new scene has been activated.
        queue.pop_front();
        Scene& previous = Scenes::active();
        Scene& next = *load->scene_;
        Scenes::SetActive(next);
        Scenes::Unload(previous);
        Scenes::Activate(next);
        load->progress_ = 1.0f;
        load->done_ = true;
    }
};

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    Loads& l = loads();
    if (!l.hooksInstalled) {
        l.hooksInstalled = true;
        Runtime::AddHook(FramePhase::AfterUpdate, [] { SceneLoadStep::Advance(); });
        // The reset frees every scene, built ones included.
        Runtime::AddHook(FramePhase::Reset, [] { loads().queue.clear(); });
    }
    auto load = std::make_shared<SceneLoadOperation>(std::string(name));
    // The operation is returned unqueued, so isDone stays false and it cannot hold up later loads.
    if (!Content::HasScene(name)) {
        Log::Error("SceneManager: there is no scene \"" + std::string(name) + "\"");
        return load;
    }
    l.queue.push_back(load);
    return load;
}

}  // namespace Engine
