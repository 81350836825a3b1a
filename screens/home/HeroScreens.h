#pragma once

#include <array>
#include <string>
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
class SkeletalGraphic;
class Sprite;
class Text;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class AdsShowRewardedEvent;
class Event;
class LoadingScreenEvent;
}  // namespace Kelvane::Events
namespace Kelvane::UI::Buttons {
class CostButton;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {
class Artifacts;
class Class;
class ClassManager;
class ClassVariable;
class EvolveManager;
class PlayerStat;
class Stat;
}  // namespace Torvask

namespace Torvask::UI {

// One of the nine pieces of a locked class's picture: it shows the class's icon (its frame lets only its own part
// through) while the piece is owned.
class JigsawPiece : public Kelvane::Core::BaseMono {
public:
    // Which of the nine pieces this is, from 1.
    int index = 1;
    Engine::Handle<Engine::Image> icon;

    void Setup(Engine::Sprite* sprite, bool unlocked);

    static void Reflect(Engine::Registry& registry);
};

// The nine-piece picture of a locked class.
class Jigsaw : public Kelvane::Core::BaseMono {
public:
    std::vector<Engine::Handle<JigsawPiece>> jigsawPieces;

    // Each piece shows when its flag is set.
    void Setup(Engine::Sprite* sprite, const std::array<bool, 9>& unlocked);
    // Only the piece at that position of the list shows.
    void Setup(Engine::Sprite* sprite, int index);

    static void Reflect(Engine::Registry& registry);
};

// A class's cell in the hero tab's grid: icon, rank and level, grey with its collected pieces while locked, the
// upgrade badge, and the arrow under the class on display. A tap puts the class on display.
class ClassButton : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    ClassVariable* upgradeClass = nullptr;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Image> rank;
    Engine::Handle<Engine::GameObject> levelPanel;
    Engine::Handle<Engine::Text> level;
    Engine::Handle<Engine::GameObject> arrow;
    Engine::Material* grayscaleMat = nullptr;
    Engine::Handle<Jigsaw> jigsaw;
    Engine::Handle<Engine::GameObject> noti;
    Class* heroClass = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    void OnGoldChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void Refresh();
    void OnClicked();
    void OnClassChanged(Class* shown);

    static void Reflect(Engine::Registry& registry);
};

// A stat row of the hero tab: the stat's title, its talent value and icon, following the stat's changes.
class StatBar : public Kelvane::Core::BaseMono {
public:
    Stat* stat = nullptr;
    Engine::Handle<Engine::Text> label;
    Engine::Handle<Engine::Text> value;
    Engine::Handle<Engine::Image> icon;

    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    void OnStatChanged(float, float) { Refresh(); }
    void Refresh();

    static void Reflect(Engine::Registry& registry);
};

// A stat line written once when enabled: the talent value, with the combat bonus when there is one.
class StatText : public Kelvane::Core::BaseMono {
public:
    Stat* stat = nullptr;
    Engine::Handle<Engine::Text> text;

    void DoEnable() override;

    static void Reflect(Engine::Registry& registry);
};

// The hero tab: the class on display with its figure, level, passive and upgrade for gold, or, while locked, the
// way to get it (pieces for advertisements, the shop, an account level); the stat rows show the hero with it.
class ClassTab : public Tab {
public:
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    PlayerStat* stat = nullptr;
    EvolveManager* evolve = nullptr;
    // The artifacts the hero owns, so the stat rows show what a run would.
    Artifacts* artifacts = nullptr;
    Engine::Handle<Engine::Text> title;
    Engine::Handle<Engine::Text> level;
    Engine::Handle<Engine::Text> passive;
    Engine::Handle<Engine::Text> ultimateName;
    Engine::Handle<Engine::Text> ultimateDesc;
    Engine::Handle<Engine::Text> reachLevelToGet;
    Engine::Handle<Engine::Image> ultimate;
    Engine::Sprite* ultimateLock = nullptr;
    Engine::Handle<Kelvane::UI::Buttons::CostButton> costButton;
    Engine::Handle<Engine::GameObject> adsButton;
    Engine::Handle<Engine::GameObject> shopButton;
    Engine::Handle<Engine::Transform> iconContainer;
    Engine::Handle<Engine::RectTransform> buttonContainer;
    Kelvane::Events::Event* showGetHeroPiecePopupEvent = nullptr;
    Kelvane::Events::Event* showShopTabEvent = nullptr;

    void Setup() override;
    void OnBeginShow() override;
    void ListenEvents() override;
    void StopListenEvents() override;
    void OnClassChanged(Class* shown);
    void OnCurrencyChanged(Kelvane::DataType::ShortDouble) { RefreshTop(); }
    void RefreshTop();
    void OnClickUpgrade();
    void OnClickAds();
    void OnClickShop();
    Class* Shown() const { return class_; }
    Engine::SkeletalGraphic* Figure() const { return icon_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    // The ultimate's look as authored, put back for an unlocked class after a locked one.
    struct UltimateLook {
        std::string name, desc;
        Engine::Sprite* sprite = nullptr;
        bool kept = false;
    };
    void RememberAuthoredLook();

    Class* class_ = nullptr;
    Engine::Handle<Engine::SkeletalGraphic> icon_;
    UltimateLook authored_;
    bool listening_ = false;
};

// Trades a rewarded advertisement for one missing piece of the class on display; the ninth piece closes it and
// opens the unlock popup.
class GetHeroPiecePopup : public Kelvane::UI::Popups::BasePopup {
public:
    ClassVariable* heroClass = nullptr;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Jigsaw> jigsaw;
    Engine::Material* grayscaleMat = nullptr;
    Kelvane::Events::Event* showUnlockHeroPopupEvent = nullptr;
    Kelvane::Events::AdsShowRewardedEvent* adsShowRewardedEvent = nullptr;

    void Refresh();
    void OnAdsClicked();
    void Close() override;
    void ListenEvents() override;
    void StopListenEvents() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;

private:
    Class* listened_ = nullptr;
};

// Presents a class just unlocked: its title and its figure.
class UnlockHeroPopup : public Kelvane::UI::Popups::BasePopup {
public:
    ClassVariable* upgradeClass = nullptr;
    Engine::Handle<Engine::Transform> iconContainer;
    Engine::Handle<Engine::Text> title;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;

private:
    Engine::Handle<Engine::GameObject> figure_;
};

// One hero of the pre-run pick: its title and figure, white with the select button while unlocked, black without
// it while locked. Picking makes the hero the run's, dances once and then leaves for the game scene.
class SelectClassButton : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Transform> iconContainer;
    Engine::Handle<Engine::Text> title;
    ClassVariable* selectedClass = nullptr;
    Kelvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;
    Engine::Handle<Engine::GameObject> selectButton;

    void Setup(Class* shown);
    void ToggleShow();
    void OnClicked();
    // Some hero was picked: no second pick may start while the first one dances.
    void OnSelectedClassChanged(Class*);
    Class* Shown() const { return class_; }
    Engine::SkeletalGraphic* Figure() const { return icon_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Class* class_ = nullptr;
    Engine::Handle<Engine::SkeletalGraphic> icon_;
};

// The pre-run hero pick: one cell per class of `classes`, made once, and the way back while nothing is picked.
class SelectClassPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Engine::Handle<Engine::GameObject> backButton;
    SelectClassButton* classButtonPrefab = nullptr;
    Engine::Handle<Engine::RectTransform> content;
    ClassManager* classes = nullptr;

    void OnSelectedClassChanged(Class*);
    void Close() override;
    const std::vector<Engine::Handle<SelectClassButton>>& Buttons() const { return buttons_; }

    static void Reflect(Engine::Registry& registry);

protected:
    void Setup() override;
    void BeforeShow(const std::any& data) override;

private:
    std::vector<Engine::Handle<SelectClassButton>> buttons_;
};

void ReflectHeroScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
