#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Image;
class RectTransform;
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
namespace Kelvane::Variables {
class IntegerVariable;
}

namespace Torvask {
class AdventureData;
class RewardDataCollection;
}  // namespace Torvask

namespace Torvask::UI {

// A currency counter of the top bar: the amount in short text, its frame re-laid out around the new text.
class CurrencyBar : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> rect;
    Engine::Handle<Engine::Text> text;

    // The response to the currency's variable.
    void OnChanged(Kelvane::DataType::ShortDouble value);

    static void Reflect(Engine::Registry& registry);
};

// The account level's progress: the experience against what the current level needs.
class AdventureExpBar : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::IntegerVariable* level = nullptr;
    AdventureData* data = nullptr;
    Engine::Handle<Engine::Image> progress;

    // The response to the account experience; a level that needs no experience shows an empty bar.
    void Set(Kelvane::DataType::ShortDouble exp);
    // The response to the account level: a level-up sets the experience before the level, so the bar is filled again
    // against the new level's need.
    void OnLevelChanged(int value);

    static void Reflect(Engine::Registry& registry);
};

// The gift box of the account level: it shakes and can be pressed while a level's reward waits; a press takes the
// next reward and shows it.
class LevelUpGiftBox : public Kelvane::Core::BaseMono {
public:
    AdventureData* adventureData = nullptr;
    Engine::Handle<Kelvane::Common::ShakeRotateAnimation> boxAnim;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> rippleButton;
    RewardDataCollection* rewardDataCollection = nullptr;
    Kelvane::Events::Event* showRewardPopupEvent = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override;
    void OnChanged();
    // The response to the account level.
    void OnLevelChanged(int value);
    void Refresh();
    // The box's button.
    void OnClicked();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
