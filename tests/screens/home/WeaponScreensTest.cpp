// The weapons tab and the weapon upgrade popup on the real home scene: rows for the weapons unlocked when the tab is
// built, the new marks cleared on leaving, and the popup's lines, card count and upgrade.
#include <gtest/gtest.h>

#include <memory>

#include "combat/progression/ProgressionVariables.h"
#include "combat/skills/Skill.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"
#include "screens/home/WeaponScreens.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// Counts the haptic patterns played.
class RecordingHaptics : public Engine::HapticsService {
public:
    explicit RecordingHaptics(int& played) : played_(played) {}
    // Adds 1 for the Selection preset and 0 for any other, as the comparison's bool is added as a
    // number.
    void Play(Engine::HapticPreset preset) override { played_ += preset == Engine::HapticPreset::Selection; }

private:
    int& played_;
};

class WeaponScreensTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        skills = Asset<SkillManager>("skillManager");
        katana = Asset<WeaponSkill>("katana");
        pistol = Asset<WeaponSkill>("pistol");
        Engine::Haptics::SetService(std::make_unique<RecordingHaptics>(selections));
    }
    // The service writes into selections, so it is removed while the fixture is still whole.
    void TearDown() override {
        Engine::Haptics::SetService(nullptr);
        HomeTest::TearDown();
    }
    // Weapons have to be unlocked before this call to get a row. The tab and popup pointers lead
    // into the opened scene.
    void Open() {
        OpenHome();
        tab = &Get<UI::WeaponTab>(Page("Weapons"));
        popup = controller->GetPopup<UI::UpgradeWeaponPopup>();
    }
    // Taps the weapon's card in its row and lets the popup grow in.
    void OpenPopupOf(const WeaponSkill* weapon) {
        // Without a row for the weapon nothing is tapped and the popup stays closed.
        for (const auto& row : tab->Rows()) {
            if (row->weapon() == weapon)
                Tap(row->weaponCardUI->gameObject());
        }
        StepSeconds(0.3f);
    }
    struct LineLook {
        bool shown, locked;
        bool operator==(const LineLook&) const = default;
    };
    std::vector<LineLook> Lines() const {
        std::vector<LineLook> looks;
        // The lock is looked at only on a shown line, so a hidden line reads {false, false}
        // whatever its lock icon's state.
        for (const auto& line : popup->weaponDesLines)
            looks.push_back(
                {line->gameObject().activeSelf(), line->gameObject().activeSelf() && line->lockIcon->activeSelf()});
        return looks;
    }

    SkillManager* skills = nullptr;
    WeaponSkill* katana = nullptr;
    WeaponSkill* pistol = nullptr;
    UI::WeaponTab* tab = nullptr;
    UI::UpgradeWeaponPopup* popup = nullptr;
    int selections = 0;
};

TEST_F(WeaponScreensTest, TheTabHasARowForEachWeaponUnlockedWhenItWasBuilt) {
    // The pistol gets a row without being unlocked here; the katana needs the call.
    katana->Unlock();
    Open();
    std::vector<std::string> rows;
    for (const auto& row : tab->Rows())
        rows.push_back(row->weapon()->id);
    EXPECT_EQ(rows, (std::vector<std::string>{katana->id, pistol->id})) << "in the manager's order";
    EXPECT_EQ(tab->Rows()[0]->Cards().size(), katana->supportSkill.size());
    // A weapon unlocked while the scene is open waits for the next build.
    Asset<WeaponSkill>("smg")->Unlock();
    TapTab("Weapons");
    // Showing the tab doesn't rebuild its rows: katana and pistol remain, and the smg is missing.
    EXPECT_EQ(tab->Rows().size(), 2u);
}

TEST_F(WeaponScreensTest, LeavingTheShownTabClearsTheNewMarks) {
    katana->Unlock();
    Open();
    EXPECT_TRUE(katana->IsNew()) << "the tab bar's start-up hides the tab without clearing";
    TapTab("Weapons");
    EXPECT_TRUE(tab->Rows()[0]->weaponCardUI->gameObject().activeInHierarchy());
    EXPECT_TRUE(katana->IsNew());
    TapTab("Fight");
    EXPECT_FALSE(katana->IsNew());
}

TEST_F(WeaponScreensTest, TheLinesUnlockOneEffectPerLevelAndExtraLinesHide) {
    katana->Unlock();
    // Three effects against the popup's four lines leave the fourth line hidden in each case.
    ASSERT_EQ(katana->effects.size(), 3u);
    Open();
    TapTab("Weapons");
    OpenPopupOf(katana);
    ASSERT_EQ(controller->Current(), popup);
    ASSERT_EQ(popup->weaponDesLines.size(), 4u);
    // Effect n opens at level n + 1: level 1 has none, level 2 the first, level 4 all three. At
    // level 4 the upgrade is no longer offered, even with 100 cards in hand.
    struct Case {
        int level;
        std::vector<LineLook> lines;
        bool upgrade;
    };
    const Case cases[] = {
        {1, {{true, true}, {true, true}, {true, true}, {false, false}}, true},
        {2, {{true, false}, {true, true}, {true, true}, {false, false}}, true},
        {4, {{true, false}, {true, false}, {true, false}, {false, false}}, false},
    };
    for (const Case& row : cases) {
        katana->SetLevel(row.level);
        katana->SetCard(100);
        // The test doesn't rely on SetLevel and SetCard to redraw the popup; Refresh does it here,
        // and OnChangedEvent in the next test.
        popup->Refresh();
        EXPECT_EQ(Lines(), row.lines) << "level " << row.level;
        EXPECT_EQ(popup->upgradeButton->activeSelf(), row.upgrade) << "level " << row.level;
        // rfind with a start of 0 can match only at the beginning, so the result 0 means the text
        // starts with that colour.
        EXPECT_EQ(popup->amountText->text().rfind(row.upgrade ? "<color=green>" : "<color=red>", 0), 0u)
            << popup->amountText->text();
    }
    EXPECT_EQ(popup->weaponName->text(), "Katana");
    EXPECT_EQ(popup->weaponDesLines[0]->text->text(), "Damage <color=green>+20%</color>");
}

TEST_F(WeaponScreensTest, TheCardCountAgainstTheCostDecidesTheUpgrade) {
    Open();
    TapTab("Weapons");
    OpenPopupOf(pistol);
    const int cost = pistol->CardCost();
    pistol->SetCard(cost - 1);
    popup->Refresh();
    EXPECT_EQ(popup->amountText->text(),
              "<color=red>" + std::to_string(cost - 1) + "</color> / " + std::to_string(cost));
    EXPECT_FALSE(popup->upgradeButton->activeSelf());
    // Called directly, since the button is hidden: Upgrade itself has to refuse when a card is
    // missing.
    popup->Upgrade();
    EXPECT_EQ(pistol->Level(), 1) << "one card short";

    // Switched on so that the upgrade's haptic is played and counted below.
    Asset<Kelvane::Variables::BooleanVariable>("vibrate")->SetValue(true);
    // Listening starts this late so that sounds from opening the tab and the popup stay out of the
    // journal.
    Listen(Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent"), "audio");
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    gold->SetValue(500);
    pistol->SetCard(cost);
    // This time the popup redraws through the weapon's own event, with no call to Refresh.
    pistol->OnChangedEvent.Invoke();
    EXPECT_EQ(popup->amountText->text(), "<color=green>" + std::to_string(cost) + "</color> / " + std::to_string(cost));
    ASSERT_TRUE(popup->upgradeButton->activeSelf());
    Tap(*popup->upgradeButton);
    EXPECT_EQ(pistol->Level(), 2);
    // The upgrade uses up its cost: cost - cost = 0 cards remain.
    EXPECT_EQ(pistol->Card(), 0);
    EXPECT_EQ(static_cast<double>(gold->Value()), 500.0) << "weapons take no gold";
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(journal.Take().size(), 1u) << "the upgrade's sound";
    EXPECT_TRUE(popup->weaponDesLines[0]->text->gameObject().activeInHierarchy());
    EXPECT_FALSE(popup->weaponDesLines[0]->lockIcon->activeSelf()) << "the first effect is unlocked";
    EXPECT_EQ(popup->weaponCardUI->level->text(), "2");
}

}  // namespace
}  // namespace Torvask::Testing
