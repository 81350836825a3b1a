// The HUD's widgets on the game's content (scene test/RunScreens): the health bar, the ultimate's button, the owned
// abilities, the side weapons' buttons, the flash, and the health bar a character carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/characters/DamageData.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/skills/CooldownSkill.h"
#include "combat/skills/Skill.h"
#include "combat/skills/SkillCollections.h"
#include "combat/skills/SkillGroup.h"
#include "combat/stats/Stat.h"
#include "combat/weapons/SideWeaponButton.h"
#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/PulseAnimation.h"
#include "framework/core/BaseMono.h"
#include "framework/core/Ticker.h"
#include "framework/variables/Variables.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/hud/EnemyHpBar.h"
#include "screens/run/hud/FlashFx.h"
#include "screens/run/hud/PlayerStatBar.h"
#include "screens/run/hud/SkillSlots.h"
#include "screens/run/hud/UltimateBtn.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

// A character's health as the bar reads it.
class TestTaker : public Kelvane::Core::BaseMono, public IDamageTaker {
public:
    // Public so that a test can change the reading between two frames. 80 of 100 is the first
    // expected fill of 0.8.
    float hp = 80, maxHp = 100;
    Engine::Vector3 Position() const override { return {}; }
    void SetPosition(const Engine::Vector3&) override {}
    Engine::Vector3 CastPosition() const override { return {}; }
    float Hp() const override { return hp; }
    float MaxHp() const override { return maxHp; }
    bool Alive() const override { return hp > 0; }
    bool CanBeTargeted() const override { return true; }
    void TakeDamage(DamageData) override {}
    void DoDie() override {}
};

// Opens the run's scene afresh for each test and keeps the HUD popup, under whose transform the
// widgets are looked up.
class HudTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OpenScene("test/RunScreens");
        // A fatal failure in SetUp keeps the test body from running, so the bodies use hud without
        // checking it again.
        hud = Get<UI::GamePopupController>("Interface (Clone)/Popups").GetPopup<UI::GameplayPopup>();
        ASSERT_NE(hud, nullptr);
        StepFrames(1);
    }
    // Takes a path relative to the HUD's own transform. The path must exist and its object must
    // carry a T, because both results are dereferenced without a check.
    template <class T>
    T& Widget(const char* path) {
        return *hud->transform().Find(path)->gameObject().GetComponent<T>();
    }

    UI::GameplayPopup* hud = nullptr;
};

// No frame is stepped between a SetValue and its check, so the bar has to follow the variable's
// change itself rather than a tick.
TEST_F(HudTest, TheHealthBarFollowsTheHitPointsOverTheMaximum) {
    auto* maxHp = Asset<Stat>("playerMaxHp");
    // The maximum is a stat, evaluated before the hit points change. The expected fills hold for a
    // maximum of 100: 40 / 100 = 0.4.
    maxHp->Evaluate();
    auto* hp = Asset<Kelvane::Variables::FloatVariable>("playerHp");
    Engine::Image& fill = *Widget<UI::PlayerStatBar>("SafeArea/Top/Health").hpBar.Get();
    hp->SetValue(40);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.4f);
    hp->SetValue(100);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
}

// Builds a body with a bar as its child by hand, then reads the fill after a tick. The second half
// gives a bar no character above it.
TEST_F(HudTest, ACarriedBarShowsTheHealthOfTheCharacterAboveIt) {
    Engine::GameObject* body = Engine::GameObject::Create("Body");
    auto* taker = body->AddComponent<TestTaker>();
    // The bar is never handed its taker. Being a child of the body is its one link to it.
    Engine::GameObject* barObject = Engine::GameObject::Create("Bar", &body->transform());
    auto* image = barObject->AddComponent<Engine::Image>();
    auto* bar = barObject->AddComponent<UI::EnemyHpBar>();
    bar->progress = image;
    bar->ticker = Asset<Kelvane::Core::Ticker>("ticker");
    bar->tick = true;
    // AddComponent runs before the fields are set, so the bar is switched off and on again to be
    // enabled with its ticker and tick in place.
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    bar->Initialize();
    StepFrames(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);
    // Nothing tells the bar about the change. The next frame's tick has to read it: 25 / 100 =
    // 0.25.
    taker->hp = 25;
    StepFrames(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);

    // A bar with nothing to read leaves its fill alone.
    Engine::GameObject* lone = Engine::GameObject::Create("Lone");
    auto* loneImage = lone->AddComponent<Engine::Image>();
    auto* loneBar = lone->AddComponent<UI::EnemyHpBar>();
    loneBar->progress = loneImage;
    loneBar->Initialize();
    loneImage->SetFillAmount(0.6f);
    // This bar was given no ticker, so it is ticked by hand. The fill is set after Initialize, and
    // a bar that fell back to 0 or 1 without a taker would overwrite the 0.6.
    loneBar->Tick();
    EXPECT_FLOAT_EQ(loneImage->fillAmount(), 0.6f);
}

// Follows the button through a whole cooldown: hidden with a countdown, sliding in once the skill
// is usable, and sliding out again while it is in use.
TEST_F(HudTest, TheUltimateSlidesInByATenthOfTheGapPerTenthOfASecondOnceUsable) {
    auto& button = Widget<UI::UltimateBtn>("SafeArea/Bottom/Ultimate");
    auto* ultimate = Keep<CooldownSkill>("testUltimate");
    ultimate->cooldown = 2;
    ultimate->Activated = true;
    // The skill counts as used just now, so the whole cooldown of 2 seconds lies ahead when the
    // button first reads it.
    ultimate->LastTimeUse = Engine::Time::time();
    button.ultimate = ultimate;
    EXPECT_FLOAT_EQ(button.hidePos.x, -300);
    EXPECT_FLOAT_EQ(button.showPos.x, 200);
    // The slide is horizontal: the shown position keeps the height the button already has.
    EXPECT_FLOAT_EQ(button.showPos.y, button.rect->anchoredPosition().y);

    StepFrames(1);
    EXPECT_EQ(button.text->text(), "2");
    EXPECT_TRUE(button.text->enabled());
    EXPECT_FALSE(button.pulseAnimation->enabled());
    EXPECT_FLOAT_EQ(button.rect->anchoredPosition().x, -300);
    // With the frame before it, about 1.52 s have passed and 0.48 s remain, which rounds up to 1.
    StepSeconds(1.5f);
    EXPECT_EQ(button.text->text(), "1") << "whole seconds left, rounded up";

    // This brings the total to about 2.02 s, just past the cooldown.
    StepSeconds(0.5f);
    ASSERT_TRUE(ultimate->CanUse());
    EXPECT_FALSE(button.text->enabled());
    EXPECT_TRUE(button.pulseAnimation->enabled());
    // Each frame closes 10 × 1/60 of the distance left.
    float expected = button.rect->anchoredPosition().x;
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        // The start is the measured position, because the button may have moved already in the
        // step above. From -300 the first frame would close 500 / 6 = 83.3 and reach -216.7, the
        // next 416.7 / 6 = 69.4.
        expected += (200 - expected) / 6;
        EXPECT_NEAR(button.rect->anchoredPosition().x, expected, 1e-3f) << frame;
    }
    // The gap shrinks by a factor of 5/6 a frame and so nears 200 without a fixed end, hence the
    // tolerance. After 120 frames next to nothing of it is left.
    StepSeconds(2.0f);
    EXPECT_NEAR(button.rect->anchoredPosition().x, 200, 0.5f);

    ultimate->Using = true;
    StepSeconds(2.0f);
    EXPECT_NEAR(button.rect->anchoredPosition().x, -300, 0.5f) << "back out while in use";
}

// Runs the row twice over the same two groups, with a different one active each time, to tell a
// slot that is filled from one that keeps what it had.
TEST_F(HudTest, SkillSlotsShowEachGroupsActiveSkillAndKeepItWhenNoneIsActive) {
    auto makeSkill = [&](const char* name) {
        auto* skill = Keep<Skill>(name);
        // Both skills share one icon, so the last checks tell the slots apart by their skill
        // pointers.
        skill->icon = Asset<Engine::Sprite>("RunGold");
        return skill;
    };
    Skill* first = makeSkill("testSlotFirst");
    Skill* second = makeSkill("testSlotSecond");
    auto group = [&](const char* name, Skill* skill) {
        auto* made = Keep<SkillGroup>(name);
        // With a single skill in the group, switching that skill off leaves the group with none
        // active.
        made->skills = {skill};
        return made;
    };
    auto* groups = Keep<SkillGroupCollection>("testGroups");
    groups->Add(group("testGroupFirst", first));
    groups->Add(group("testGroupSecond", second));
    auto& row = Widget<UI::SkillSlots>("SafeArea/Top/Skills");
    row.collection = groups;
    first->Activated = true;

    // Reads one flag per slot, so comparing with a list of six also fixes the number of slots.
    const auto icons = [&] {
        std::vector<bool> shown;
        for (const auto& slot : row.slots)
            shown.push_back(slot->icon->gameObject().activeSelf());
        return shown;
    };
    // The collection was swapped under a row that is already running. Switching it off and on
    // makes it read the groups again.
    row.SetEnabled(false);
    row.SetEnabled(true);
    EXPECT_EQ(icons(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(row.slots[0]->icon->sprite(), first->icon);

    // Now the first group has nothing active and the second has, so slot 0 shows what the earlier
    // pass left there.
    first->Activated = false;
    second->Activated = true;
    row.SetEnabled(false);
    row.SetEnabled(true);
    EXPECT_EQ(icons(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(row.slots[0]->skill, first) << "a group with none active keeps its slot's skill";
    EXPECT_EQ(row.slots[1]->skill, second);
}

TEST_F(HudTest, EachSideWeaponOfTheHeroGetsAButtonShownWhileItHasAChargeOrIsInUse) {
    Engine::Instantiate(*Engine::Content::FindPrefab("stages/Hero"));
    Engine::Transform& column = hud->container.Get()->transform();
    // 0.9 s and then 1.1 s in total lie on either side of the one-second delay.
    StepSeconds(0.9f);
    EXPECT_EQ(column.childCount(), 0) << "the buttons come a second of real time after the hero";
    StepSeconds(0.2f);
    ASSERT_EQ(column.childCount(), 4);
    std::vector<SideWeaponSkill*> skills;
    for (int i = 0; i < column.childCount(); ++i) {
        auto* button = column.GetChild(i)->gameObject().GetComponent<SideWeaponButton>();
        skills.push_back(button->Skill());
        EXPECT_FALSE(button->gameObject().activeSelf());
    }
    EXPECT_EQ(skills[0], Asset<SideWeaponSkill>("drone"));
    EXPECT_EQ(skills[3], Asset<SideWeaponSkill>("missile"));

    // One weapon gets a charge and another is marked in use, so each condition is tested alone,
    // while the outer two meet neither and stay hidden.
    skills[1]->Amount = 1;
    skills[2]->Using = true;
    StepFrames(1);
    std::vector<bool> shown;
    for (int i = 0; i < column.childCount(); ++i)
        shown.push_back(column.GetChild(i)->gameObject().activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    // The buttons hold the content's own skill assets, as the two pointer checks above show, so
    // the changes are undone before the test ends.
    skills[1]->Amount = 0;
    skills[2]->Using = false;
}

TEST_F(HudTest, TheFlashShowsWhiteAndIsGoneAfterAFifthOfASecond) {
    auto& fx = *hud->GetComponent<UI::FlashFx>();
    // No frame is stepped before the first checks: the flash has to be up at full strength as soon
    // as the call returns.
    fx.Flash();
    Engine::Image& flash = *fx.flash.Get();
    EXPECT_TRUE(flash.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(flash.color().a, 1.0f);
    // Halfway through, the test asks just for a value strictly between the ends and leaves the
    // shape of the fade open.
    StepSeconds(0.1f);
    EXPECT_GT(flash.color().a, 0.0f);
    EXPECT_LT(flash.color().a, 1.0f);
    // 0.25 s in total, past the fifth of a second, when the object itself is switched off and not
    // merely transparent.
    StepSeconds(0.15f);
    EXPECT_FALSE(flash.gameObject().activeSelf());
}

}  // namespace
}  // namespace Torvask::Testing
