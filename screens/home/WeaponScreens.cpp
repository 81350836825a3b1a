/*
 * Shows the weapons of the home scene and lets the player upgrade them. WeaponTab builds one
 * WeaponCardGroup per unlocked weapon, and each group fills its main card and one cell per
 * supporting skill. A click on a card stores its weapon in the selected-weapon variable and raises
 * the popup event; UpgradeWeaponPopup reads its weapon from such a variable. Redraws come from the
 * weapon's change event or from the owner calling Refresh. Since cards hold plain weapon pointers,
 * a subscription must be removed before the pointer it was made through is replaced.
 */
#include "screens/home/WeaponScreens.h"

#include "combat/progression/ProgressionVariables.h"
#include "combat/skills/Skill.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/utils/TextUtils.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

using Kelvane::Utils::TextUtils;

namespace {

// The two helpers let every handle be optional: one that resolves to nothing is skipped without
// stopping the rest of a redraw.
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* found = text.Get())
        found->SetText(value);
}

}  // namespace

// ---- WeaponCardUI

void WeaponCardUI::Setup(WeaponSkill* shown) {
    // Only swaps the pointer and redraws. A card that is already subscribed needs StopListenEvents
    // before the swap and ListenEvents after it, as WeaponCardGroup::Setup does.
    weapon = shown;
    Refresh();
}

void WeaponCardUI::Refresh() {
    if (!weapon)
        return;
    Write(weaponName, weapon->title);
    if (Engine::Image* image = weaponIcon.Get())
        image->SetSprite(weapon->icon);
    Write(level, Engine::Strings::Format("{0}", weapon->Level()));
    SetShown(noti, weapon->CanUpgrade());
}

void WeaponCardUI::DoEnable() {
    BaseMono::DoEnable();
    if (Engine::Image* image = weaponIcon.Get())
        image->SetNativeSize();
    Refresh();
}

void WeaponCardUI::ListenEvents() {
    BaseMono::ListenEvents();
    if (weapon)
        weapon->OnChangedEvent.Add(this, &WeaponCardUI::Refresh);
}

void WeaponCardUI::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (weapon)
        weapon->OnChangedEvent.Remove(this, &WeaponCardUI::Refresh);
}

void WeaponCardUI::OnClick() {
    if (!weapon)
        return;
    // The selection is stored before the event is raised, because the popup reads it while being
    // prepared and would otherwise show the previous weapon.
    if (selectedWeapon)
        selectedWeapon->SetValue(weapon);
    if (showUpgradePopupEvent)
        showUpgradePopupEvent->Raise();
}

void WeaponCardUI::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponCardUI, Kelvane::Core::BaseMono>("Torvask::UI::WeaponCardUI")
        .Field("weaponName", &WeaponCardUI::weaponName)
        .Field("weaponIcon", &WeaponCardUI::weaponIcon)
        .Field("level", &WeaponCardUI::level)
        .Field("selectedWeapon", &WeaponCardUI::selectedWeapon)
        .Field("showUpgradePopupEvent", &WeaponCardUI::showUpgradePopupEvent)
        .Field("noti", &WeaponCardUI::noti)
        .Method("OnClick", &WeaponCardUI::OnClick);
}

// ---- WeaponCardSkill

void WeaponCardSkill::Setup(Skill* shown) {
    // A null skill leaves the cell as it was, unlike WeaponCardUI::Setup, which accepts null and
    // drops its weapon.
    if (!shown)
        return;
    skill_ = shown;
    Refresh();
}

// The cell subscribes to nothing, so lock and new marks change only when its owner calls this. The
// two marks are independent: the lock follows Unlocked, the badge follows IsNew.
void WeaponCardSkill::Refresh() {
    if (!skill_)
        return;
    if (Engine::Image* image = icon.Get())
        image->SetSprite(skill_->icon);
    Write(des, TextUtils::ColorizeNumbers(skill_->desc));
    SetShown(lockGO, !skill_->Unlocked());
    SetShown(notiGO, skill_->IsNew());
}

void WeaponCardSkill::DoEnable() {
    BaseMono::DoEnable();
    if (Engine::Image* image = icon.Get())
        image->SetNativeSize();
}

void WeaponCardSkill::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponCardSkill, Kelvane::Core::BaseMono>("Torvask::UI::WeaponCardSkill")
        .Field("icon", &WeaponCardSkill::icon)
        .Field("des", &WeaponCardSkill::des)
        .Field("lockGO", &WeaponCardSkill::lockGO)
        .Field("notiGO", &WeaponCardSkill::notiGO);
}

// ---- WeaponCardGroup

void WeaponCardGroup::Setup(WeaponSkill* shown) {
    // Unsubscribes while weapon_ still points to the old weapon; after the assignment the old one
    // could no longer be reached, and it would keep calling Refresh on this group.
    StopListenEvents();
    weapon_ = shown;
    // An inactive group does not subscribe here; that is left to a later ListenEvents call, which
    // will use the new weapon_.
    if (isActiveAndEnabled())
        ListenEvents();
    if (WeaponCardUI* card = weaponCardUI.Get()) {
        // The main card has its own subscription, so it gets the same stop, swap and listen
        // sequence, with its own active state deciding whether it listens.
        card->StopListenEvents();
        card->weapon = shown;
        if (card->isActiveAndEnabled())
            card->ListenEvents();
        card->Refresh();
    }
    Engine::Transform* parent = cardSkillContainter.Get();
    // This exit comes after the subscriptions are moved, so passing null still detaches the group
    // and its card from the old weapon; it merely adds no skill cells.
    if (!shown || !cardSkills || !parent)
        return;
    for (Skill* skill : shown->supportSkill) {
        if (!skill)
            continue;
        Engine::GameObject* cell = Engine::Instantiate(cardSkills->gameObject(), parent);
        auto* card = cell->GetComponent<WeaponCardSkill>();
        card->Setup(skill);
        cards_.emplace_back(card);
    }
}

// Skill cells are redrawn along with the main card because they have no event of their own.
// Handles are resolved on each pass, so a cell that no longer exists is skipped.
void WeaponCardGroup::Refresh() {
    for (const auto& entry : cards_) {
        if (WeaponCardSkill* card = entry.Get())
            card->Refresh();
    }
    if (WeaponCardUI* card = weaponCardUI.Get())
        card->Refresh();
}

void WeaponCardGroup::ListenEvents() {
    BaseMono::ListenEvents();
    if (weapon_)
        weapon_->OnChangedEvent.Add(this, &WeaponCardGroup::Refresh);
}

void WeaponCardGroup::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (weapon_)
        weapon_->OnChangedEvent.Remove(this, &WeaponCardGroup::Refresh);
}

void WeaponCardGroup::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponCardGroup, Kelvane::Core::BaseMono>("Torvask::UI::WeaponCardGroup")
        .Field("weaponCardUI", &WeaponCardGroup::weaponCardUI)
        .Field("cardSkills", &WeaponCardGroup::cardSkills)
        .Field("cardSkillContainter", &WeaponCardGroup::cardSkillContainter);
}

// ---- WeaponTab

void WeaponTab::Setup() {
    Tab::Setup();
    Engine::Transform* parent = container.Get();
    if (skillManager && prefab && parent) {
        for (WeaponSkill* weapon : skillManager->weapons) {
            // Rows are made only here and only for weapons unlocked at this moment, so the list
            // reflects the unlock state at setup.
            if (!weapon || !weapon->Unlocked())
                continue;
            Engine::GameObject* row = Engine::Instantiate(prefab->gameObject(), parent);
            auto* group = row->GetComponent<WeaponCardGroup>();
            group->Setup(weapon);
            weaponCards_.emplace_back(group);
        }
    }
    // Stays false until OnShown, so a dismissal that comes before the tab was first displayed does
    // not clear the new marks.
    shown_ = false;
}

void WeaponTab::OnShown() {
    Tab::OnShown();
    shown_ = true;
    // Rows follow their weapon's changes but not those of the skills, so everything is read again
    // each time the tab opens.
    for (const auto& entry : weaponCards_) {
        if (WeaponCardGroup* row = entry.Get())
            row->Refresh();
    }
}

void WeaponTab::OnDismissed() {
    Tab::OnDismissed();
    // Marks are cleared on leaving rather than on opening, so the player can still see which
    // skills are new while the tab is open. Rows are not redrawn here; the next OnShown does that.
    if (shown_ && skillManager)
        skillManager->SetAllUnnew();
}

void WeaponTab::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponTab, Tab>("Torvask::UI::WeaponTab")
        .Field("skillManager", &WeaponTab::skillManager)
        .Field("prefab", &WeaponTab::prefab)
        .Field("container", &WeaponTab::container);
}

// ---- WeaponDesLine, SupportedEvoSkillIcon

void WeaponDesLine::Set(const std::string& value, bool isLocked) {
    Write(text, TextUtils::ColorizeNumbers(value));
    SetShown(lockIcon, isLocked);
}

void WeaponDesLine::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponDesLine, Kelvane::Core::BaseMono>("Torvask::UI::WeaponDesLine")
        .Field("text", &WeaponDesLine::text)
        .Field("lockIcon", &WeaponDesLine::lockIcon);
}

void SupportedEvoSkillIcon::Setup(Engine::Sprite* sprite) {
    if (Engine::Image* image = icon.Get())
        image->SetSprite(sprite);
}

void SupportedEvoSkillIcon::Reflect(Engine::Registry& registry) {
    registry.Class<SupportedEvoSkillIcon, Kelvane::Core::BaseMono>("Torvask::UI::SupportedEvoSkillIcon")
        .Field("icon", &SupportedEvoSkillIcon::icon);
}

// ---- UpgradeWeaponPopup

void UpgradeWeaponPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    Refresh();
}

void UpgradeWeaponPopup::ListenEvents() {
    BasePopup::ListenEvents();
    // Remembers which weapon was subscribed to, because the selection can change while the popup
    // listens. StopListenEvents then removes the handler from that weapon and not from the newly
    // selected one.
    listened_ = selectedWeapon ? selectedWeapon->Value() : nullptr;
    if (listened_)
        listened_->OnChangedEvent.Add(this, &UpgradeWeaponPopup::Refresh);
}

void UpgradeWeaponPopup::StopListenEvents() {
    BasePopup::StopListenEvents();
    if (listened_)
        listened_->OnChangedEvent.Remove(this, &UpgradeWeaponPopup::Refresh);
    listened_ = nullptr;
}

void UpgradeWeaponPopup::Refresh() {
    WeaponSkill* weapon = selectedWeapon ? selectedWeapon->Value() : nullptr;
    if (!weapon)
        return;
    if (WeaponCardUI* card = weaponCardUI.Get()) {
        card->weapon = weapon;
        card->Refresh();
    }
    // A weapon with fewer effects than the popup has lines hides the lines it has no effect for.
    const int level = weapon->Level();
    for (size_t e = 0; e < weaponDesLines.size(); ++e) {
        WeaponDesLine* line = weaponDesLines[e].Get();
        if (!line)
            continue;
        const bool hasEffect = e < weapon->effects.size();
        line->gameObject().SetActive(hasEffect);
        // The effect at index e opens at level e + 2, so a weapon at level 1 has none. At level 3,
        // indexes 0 and 1 need levels 2 and 3 and are open, while index 2 needs level 4 and is
        // locked. The hasEffect test also keeps the index within the effects list.
        if (hasEffect)
            line->Set(weapon->effects[e].description, level < static_cast<int>(e) + 2);
    }
    Write(weaponName, weapon->title);
    const bool canUpgrade = weapon->CanUpgrade();
    SetShown(upgradeButton, canUpgrade);
    // The colour follows CanUpgrade, the same answer that shows the button, and not a comparison
    // made here. With 3 cards held, a cost of 5 and no upgrade possible, the text is a red 3
    // followed by / 5.
    Write(amountText, Engine::Strings::Format("<color={0}>{1}</color> / {2}", canUpgrade ? "green" : "red",
                                              weapon->Card(), weapon->CardCost()));
}

void UpgradeWeaponPopup::Upgrade() {
    WeaponSkill* weapon = selectedWeapon ? selectedWeapon->Value() : nullptr;
    // Hiding the button is not enough, since it shows the state at the last Refresh; the check is
    // repeated before anything is spent.
    if (!weapon || !weapon->CanUpgrade())
        return;
    weapon->Upgrade();
    // Redraws directly because the popup may be subscribed to another weapon, or to none, if the
    // selection changed after ListenEvents.
    Refresh();
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(Engine::HapticPreset::Selection);
    if (playAudioEvent)
        playAudioEvent->Raise(upgradeAudioClip);
}

void UpgradeWeaponPopup::Reflect(Engine::Registry& registry) {
    registry.Class<UpgradeWeaponPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::UpgradeWeaponPopup")
        .Field("vibrate", &UpgradeWeaponPopup::vibrate)
        .Field("selectedWeapon", &UpgradeWeaponPopup::selectedWeapon)
        .Field("weaponCardUI", &UpgradeWeaponPopup::weaponCardUI)
        .Field("weaponDesLines", &UpgradeWeaponPopup::weaponDesLines)
        .Field("weaponName", &UpgradeWeaponPopup::weaponName)
        .Field("amountText", &UpgradeWeaponPopup::amountText)
        .Field("upgradeButton", &UpgradeWeaponPopup::upgradeButton)
        .Field("playAudioEvent", &UpgradeWeaponPopup::playAudioEvent)
        .Field("upgradeAudioClip", &UpgradeWeaponPopup::upgradeAudioClip)
        .Method("Upgrade", &UpgradeWeaponPopup::Upgrade);
}

// Single entry point for registering this group of screens; a class added to it needs its own call
// here.
void ReflectWeaponScreens(Engine::Registry& registry) {
    WeaponCardUI::Reflect(registry);
    WeaponCardSkill::Reflect(registry);
    WeaponCardGroup::Reflect(registry);
    WeaponTab::Reflect(registry);
    WeaponDesLine::Reflect(registry);
    SupportedEvoSkillIcon::Reflect(registry);
    UpgradeWeaponPopup::Reflect(registry);
}

}  // namespace Torvask::UI
