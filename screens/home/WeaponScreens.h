#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/ui/popups/BasePopup.h"
#include "screens/home/HomeTabs.h"

namespace Engine {
class AudioClip;
class GameObject;
class Image;
class Registry;
class Sprite;
class Text;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
class PlayAudioEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class BooleanVariable;
}

namespace Torvask {
class Skill;
class SkillManager;
class WeaponSkill;
class WeaponVariable;
}  // namespace Torvask

namespace Torvask::UI {

// A weapon's card: its name, icon and level, and the upgrade badge; a tap selects it and opens the upgrade popup.
class WeaponCardUI : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> weaponName;
    Engine::Handle<Engine::Image> weaponIcon;
    Engine::Handle<Engine::Text> level;
    WeaponVariable* selectedWeapon = nullptr;
    Kelvane::Events::Event* showUpgradePopupEvent = nullptr;
    Engine::Handle<Engine::GameObject> noti;
    WeaponSkill* weapon = nullptr;

    void Setup(WeaponSkill* shown);
    void Refresh();
    void DoEnable() override;
    void ListenEvents() override;
    void StopListenEvents() override;
    void OnClick();

    static void Reflect(Engine::Registry& registry);
};

// One skill a weapon supports in a run: its icon, its description with the numbers coloured, and the lock and new
// marks.
class WeaponCardSkill : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Text> des;
    Engine::Handle<Engine::GameObject> lockGO;
    Engine::Handle<Engine::GameObject> notiGO;

    void Setup(Skill* shown);
    void Refresh();
    void DoEnable() override;
    Skill* skill() const { return skill_; }

    static void Reflect(Engine::Registry& registry);

private:
    Skill* skill_ = nullptr;
};

// A row of the weapons tab: the weapon's card and one cell per skill it supports.
class WeaponCardGroup : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<WeaponCardUI> weaponCardUI;
    WeaponCardSkill* cardSkills = nullptr;
    Engine::Handle<Engine::Transform> cardSkillContainter;

    void Setup(WeaponSkill* shown);
    void Refresh();
    void ListenEvents() override;
    void StopListenEvents() override;
    WeaponSkill* weapon() const { return weapon_; }
    const std::vector<Engine::Handle<WeaponCardSkill>>& Cards() const { return cards_; }

    static void Reflect(Engine::Registry& registry);

private:
    WeaponSkill* weapon_ = nullptr;
    std::vector<Engine::Handle<WeaponCardSkill>> cards_;
};

// The weapons tab: one row per weapon unlocked when the tab is built (the rows are built once). Leaving the tab after
// it was shown clears every skill's new mark.
class WeaponTab : public Tab {
public:
    SkillManager* skillManager = nullptr;
    WeaponCardGroup* prefab = nullptr;
    Engine::Handle<Engine::Transform> container;

    void Setup() override;
    void OnShown() override;
    void OnDismissed() override;
    const std::vector<Engine::Handle<WeaponCardGroup>>& Rows() const { return weaponCards_; }

    static void Reflect(Engine::Registry& registry);

private:
    std::vector<Engine::Handle<WeaponCardGroup>> weaponCards_;
    bool shown_ = false;
};

// One effect line of the upgrade popup: the effect's text with its numbers coloured and a lock while it is locked.
class WeaponDesLine : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> text;
    Engine::Handle<Engine::GameObject> lockIcon;

    void Set(const std::string& value, bool isLocked);

    static void Reflect(Engine::Registry& registry);
};

// A small icon of a supported skill; shows the sprite it is given.
class SupportedEvoSkillIcon : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> icon;

    void Setup(Engine::Sprite* sprite);

    static void Reflect(Engine::Registry& registry);
};

// The selected weapon's upgrade: its card, its effects (effect e unlocks at level e + 2), the cards held against the
// cards the next level costs, and the upgrade button while the weapon can be upgraded. Upgrading takes cards only.
class UpgradeWeaponPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    WeaponVariable* selectedWeapon = nullptr;
    Engine::Handle<WeaponCardUI> weaponCardUI;
    std::vector<Engine::Handle<WeaponDesLine>> weaponDesLines;
    Engine::Handle<Engine::Text> weaponName;
    Engine::Handle<Engine::Text> amountText;
    Engine::Handle<Engine::GameObject> upgradeButton;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* upgradeAudioClip = nullptr;

    void Refresh();
    void Upgrade();
    void ListenEvents() override;
    void StopListenEvents() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;

private:
    // The weapon whose changes this popup follows while it is enabled.
    WeaponSkill* listened_ = nullptr;
};

void ReflectWeaponScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
