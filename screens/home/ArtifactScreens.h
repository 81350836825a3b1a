#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"
#include "framework/ui/popups/BasePopup.h"
#include "screens/home/HomeTabs.h"

namespace Engine {
class GameObject;
class Image;
class Material;
class RectTransform;
class Registry;
class Text;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}
namespace Kelvane::UI::Buttons {
class CostButton;
class RippleButton;
}  // namespace Kelvane::UI::Buttons
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {
class Artifact;
class ArtifactVariable;
class Artifacts;
}  // namespace Torvask

namespace Torvask::UI {

class Star;

// An artifact's cell in the artifacts grid: hidden while the artifact is locked; its title, icon, a star per level
// (lit up to its level) and the upgrade badge. It follows the gold only when it is refreshed. A tap opens the
// artifact's popup.
class ArtifactButton : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    Kelvane::Events::Event* showArtifactPopup = nullptr;
    ArtifactVariable* upgradeArtifact = nullptr;
    Engine::Handle<Engine::Text> title;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::GameObject> noti;
    std::vector<Engine::Handle<Star>> stars;
    Artifact* artifact = nullptr;

    void Setup(Artifact* shown);
    void Refresh();
    void ListenEvents() override;
    void StopListenEvents() override;
    void OnClicked();

    static void Reflect(Engine::Registry& registry);
};

// The artifacts tab: a grid of one cell per artifact (the cells of locked ones hidden, so the grid closes up); an
// artifact unlocked while the tab is open appears at once.
class ArtifactTab : public Tab {
public:
    Artifacts* artifacts = nullptr;
    ArtifactButton* prefab = nullptr;
    Engine::Handle<Engine::RectTransform> container;

    void Setup() override;
    void OnBeginShow() override;
    void ListenEvents() override;
    void StopListenEvents() override;
    void OnArtifactUnlock();
    const std::vector<Engine::Handle<ArtifactButton>>& Buttons() const { return buttons_; }

    static void Reflect(Engine::Registry& registry);

private:
    void RefreshAll();

    std::vector<Engine::Handle<ArtifactButton>> buttons_;
};

// One level's line of the artifact popup: the level's effect, full while it is the current level, faded otherwise
// with grey stars.
class ArtifactLine : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> text;
    std::vector<Engine::Handle<Engine::Image>> stars;
    Engine::Material* grayMat = nullptr;

    void Set(const std::string& value, bool isCurrent);

    static void Reflect(Engine::Registry& registry);
};

// An artifact's details: title, description, icon, the cards held against the next level's, the upgrade's price and
// one line per level. Upgrading takes the gold and the cards of the current level.
class ArtifactPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    ArtifactVariable* artifact = nullptr;
    Engine::Handle<Engine::Text> title;
    Engine::Handle<Engine::Text> description;
    Engine::Handle<Engine::Text> card;
    Engine::Handle<Kelvane::UI::Buttons::CostButton> costButton;
    Engine::Handle<Engine::Image> icon;
    std::vector<Engine::Handle<ArtifactLine>> lines;

    void Refresh();
    void Upgrade();
    void OnCurrencyChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void ListenEvents() override;
    void StopListenEvents() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;

private:
    Artifact* listened_ = nullptr;
};

// A compact artifact card with an upgrade for gold; no screen of the game shows it.
class Tooltip : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> upgradeButton;
    Engine::Handle<Engine::GameObject> maxedButton;
    Engine::Handle<Engine::Text> cost;
    Engine::Handle<Engine::Text> title;
    Engine::Handle<Engine::Text> desc;

    void Show();
    void Hide();
    void Setup(Artifact* shown, Kelvane::Variables::ShortDoubleVariable* gold);
    void OnClicked();

    static void Reflect(Engine::Registry& registry);

private:
    Artifact* artifact_ = nullptr;
    Kelvane::Variables::ShortDoubleVariable* currency_ = nullptr;
};

void ReflectArtifactScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
