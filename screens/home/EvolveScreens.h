#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"
#include "screens/home/HomeTabs.h"

namespace Engine {
class AudioClip;
class GameObject;
class Image;
class RectTransform;
class Registry;
class ScrollRect;
class Text;
}  // namespace Engine
namespace Kelvane::Common {
class PulseAnimation;
}
namespace Kelvane::Events {
class PlayAudioEvent;
}
namespace Kelvane::UI::Buttons {
class CostButton;
}
namespace Kelvane::Variables {
class BooleanVariable;
class IntegerVariable;
class ShortDoubleVariable;
}  // namespace Kelvane::Variables

namespace Torvask {
class Artifacts;
class ClassVariable;
class Evolve;
class EvolveManager;
class PlayerStat;
}  // namespace Torvask

namespace Torvask::UI {

// A node of the evolve track: the step's kind as an icon, white once bought and grey before; the next step to buy
// pulses and wears the badge while the gold covers it. A tap tells the tab.
class EvolveRune : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Kelvane::Common::PulseAnimation> pulseAnimation;
    Engine::Handle<Engine::GameObject> noti;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;

    Engine::Action<EvolveRune*> OnClickedEvent;
    Torvask::Evolve* Evolve = nullptr;
    EvolveRune* NextRune = nullptr;

    void Setup(Torvask::Evolve* step);
    void Refresh();
    void OnEvolveLevelChanged(int) { Refresh(); }
    void OnClicked();

    static void Reflect(Engine::Registry& registry);
};

// The tooltip over a tapped node: the step's kind, its stat and value, and the unlock button on the next step to
// buy. Buying moves it on to the following node.
class EvolveToolTip : public Kelvane::Core::BaseMono {
public:
    static constexpr float kAboveNode = 100.0f;
    static constexpr float kHeight = 368.0f;

    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Engine::Handle<Engine::RectTransform> rect;
    Engine::Handle<Engine::Text> title;
    Engine::Handle<Engine::Text> desc;
    Engine::Handle<Kelvane::UI::Buttons::CostButton> unlockButton;
    Engine::Handle<Engine::GameObject> closeButton;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* unlockAudioClip = nullptr;

    // Told after each purchase (the tab recomputes the stats).
    Engine::Action<> UnlockNewEvolve;

    void Show(EvolveRune* rune);
    void Hide();
    void Refresh();
    void OnGoldChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void OnUnlockClicked();
    Torvask::Evolve* Shown() const { return evolve_; }

    static void Reflect(Engine::Registry& registry);

private:
    Torvask::Evolve* evolve_ = nullptr;
    EvolveRune* nextRune_ = nullptr;
};

// A level label beside the track; nothing places one.
class EvolveLevelBar : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> text;

    void Setup(int level);

    static void Reflect(Engine::Registry& registry);
};

// The evolve tab: the track drawn bottom up, one node per step, scrolled to the next step to buy; a tapped node
// shows the tooltip. The hero's stats are recomputed when the tab shows and after each purchase.
class EvolveTab : public Tab {
public:
    static constexpr float kStepHeight = 387.0f;
    static constexpr float kTrackPadding = 310.0f;

    Kelvane::Variables::IntegerVariable* adventureLevel = nullptr;
    Kelvane::Variables::IntegerVariable* evolveLevel = nullptr;
    EvolveManager* evolveManager = nullptr;
    PlayerStat* playerStat = nullptr;
    // What else the hero owns, so the stats match a run's: the artifacts and the class picked.
    Artifacts* artifacts = nullptr;
    ClassVariable* selectedClass = nullptr;
    EvolveRune* prefab = nullptr;
    Engine::Handle<Engine::RectTransform> evolveContainer;
    Engine::Handle<Engine::RectTransform> content;
    Engine::Handle<Engine::ScrollRect> scrollRect;
    Engine::Handle<EvolveToolTip> toolTip;

    void Setup() override;
    void ListenEvents() override;
    void StopListenEvents() override;
    void OnBeginShow() override;
    void OnShown() override;
    void OnStatChanged();
    void OnEvolveLevelChanged(int level);
    void OnRuneClicked(EvolveRune* rune);
    const std::vector<Engine::Handle<EvolveRune>>& Runes() const { return runes_; }

    static void Reflect(Engine::Registry& registry);

private:
    std::vector<Engine::Handle<EvolveRune>> runes_;
};

void ReflectEvolveScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
