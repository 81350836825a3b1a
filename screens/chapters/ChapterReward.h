#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class Registry;
class Text;
}  // namespace Engine
namespace Kelvane::Common {
class ShakeRotateAnimation;
}
namespace Kelvane::Events {
class Event;
}
namespace Kelvane::UI::Buttons {
class RippleButton;
}

namespace Torvask {
class Chapter;
class ChapterRewardConfig;
class RewardDataCollection;
}  // namespace Torvask

namespace Torvask::UI {

// One time chest of a chapter: how many chests and how long to last, closed or open, and claimable (it shakes) once
// the chapter's best time reaches it.
class ChestChapterReward : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> chestText;
    Engine::Handle<Engine::Text> chestTime;
    Engine::Handle<Engine::GameObject> close;
    Engine::Handle<Engine::GameObject> open;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> rippleButton;
    Engine::Handle<Kelvane::Common::ShakeRotateAnimation> animation;
    Kelvane::Events::Event* showRewardPopupEvent = nullptr;
    RewardDataCollection* rewardCollection = nullptr;

    ChapterRewardConfig* reward = nullptr;
    bool canTake = false;
    bool isPreview = false;

    void Set(ChapterRewardConfig* config, bool preview, bool reached);
    // Claims the chest once: saved, granted, shown open, and the rewards shown in the reward popup.
    void OnClicked();

    static void Reflect(Engine::Registry& registry);
};

// The time chests of a chapter on a strip, placed by the time each needs, over a bar of the best time.
class ChapterReward : public Kelvane::Core::BaseMono {
public:
    static constexpr float kStripHalf = 246.0f;

    Engine::Handle<ChestChapterReward> chestGold;
    Engine::Handle<ChestChapterReward> chestRare;
    Engine::Handle<ChestChapterReward> chestWood;
    Engine::Handle<Engine::Image> progress;
    // Shows the chests without letting them be claimed.
    bool isPreview = false;

    void Set(const Chapter& chapter);

    static void Reflect(Engine::Registry& registry);

private:
    struct Placed {
        ChestChapterReward* widget;
        int second;
    };
    static void Place(const std::vector<Placed>& placed);
};

}  // namespace Torvask::UI
