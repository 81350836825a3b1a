#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
class SkeletalGraphic;
class TrackEntry;
class Transform;
}  // namespace Engine

namespace Torvask {

// The banner shown as the hero enters the final room: its background pulses and its animation plays the start once,
// then the end; it hides after 2.6 s of game time, just after the room's 2.5 s entrance.
class EnterRoomUI : public Kelvane::Core::BaseMono {
public:
    static constexpr float kShowTime = 2.6f;
    static constexpr float kPulse = 0.8f;

    Engine::Handle<Engine::Transform> container;
    Engine::Handle<Engine::Image> backGround;
    // May be absent.
    Engine::Handle<Engine::SkeletalGraphic> skeletonGraphic;
    std::string startAnim;
    std::string endAnim;

    // Hidden.
    void Initialize() override;
    // Authored response to the final room's entrance.
    void OnShow();
    void OnStartAnimComplete(Engine::TrackEntry& entry);

    static void Reflect(Engine::Registry& registry);

private:
    void Hide();
};

}  // namespace Torvask
