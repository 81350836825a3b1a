#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Animator;
class Image;
class Registry;
class SkeletalGraphic;
class Text;
class Transform;
}  // namespace Engine
namespace Kelvane::Variables {
class FloatVariable;
class IntegerVariable;
}  // namespace Kelvane::Variables

namespace Torvask {
class Chapter;
class Chapters;
}  // namespace Torvask

namespace Torvask::UI {

// The run's clock as a time span ("01:05").
class TimerUI : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::FloatVariable* gameTime = nullptr;
    Engine::Handle<Engine::Text> text;

    void Tick() override;
    void Set(float seconds);

    static void Reflect(Engine::Registry& registry);
};

// How far the hero is into its in-run level, on the current chapter's experience curve.
class ExpBar : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::IntegerVariable* level = nullptr;
    Torvask::Chapters* chapters = nullptr;
    Engine::Handle<Engine::Image> progress;
    Torvask::Chapter* chapter = nullptr;

    void Initialize() override;
    // The response to the experience variable; an empty bar when the level needs no experience.
    void Set(float exp);

    static void Reflect(Engine::Registry& registry);
};

// The boss warning: shown with its animations when a boss is announced, hidden again after five seconds.
class BossIncoming : public Kelvane::Core::BaseMono {
public:
    static constexpr float kShown = 5.0f;

    Engine::Handle<Engine::Transform> container;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::SkeletalGraphic> skeletonGraphic;
    std::string bossAnim;

    void Initialize() override;
    void OnShow();

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine HideLater();
    Engine::CoroutineHandle hiding_;
};

}  // namespace Torvask::UI
