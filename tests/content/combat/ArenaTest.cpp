// The arena scene of the game's content played headless from a recorded input log: the hero walks from its yard
// through the nine pens, and in each the enemy notices it, attacks, hurts it and dies to the pistol; the boss's death
// pays 50 gold. The same run drawn off-screen shows view cones, health bars and floating texts.
//
// The log is the stick of an autopilot session: TORVASK_RECORD_ARENA=1 records it again (after a change of the
// arena's content), and the replay then checks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyFieldOfView.h"
#include "combat/characters/EnemyStates.h"
#include "combat/characters/HpBar.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/weapons/EnemyAction.h"
#include "combat/weapons/EnemyMeleeActions.h"
#include "engine/anim/SkeletalAnimation.h"
#include "framework/variables/Variables.h"
#include "tests/content/combat/ArenaFixture.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

constexpr const char* kArenaLog = "arena-walk.input";
// The stick's centre on a 540 x 960 screen, and how far the finger pushes it.
const Engine::Vector2 kStick(270, 175);
constexpr float kPush = 70;

// Pen k (from 1) lies between z = 12k + 1 and 12k + 12; the hero fights from 4 units inside its south doorway.
Engine::Vector3 FightSpot(int pen) {
    return {0, 0, 12.0f * static_cast<float>(pen) + 4.5f};
}
// The pen (from 0) a point is in, the yard counting as the first.
size_t PenOf(const Engine::Vector3& at) {
    return static_cast<size_t>(std::clamp(static_cast<int>((at.z - 0.5f) / 12) - 1, 0, 8));
}

class ArenaTest : public ArenaFixture {
protected:
    // Opens the scene and makes the run start's calls: the navigation graph, the hero's stats and weapons (and four
    // revives more, so the walk ends), each enemy's set-up and actions.
    void Open() {
        LoadArena();
        const Engine::Vector3 spawn = hero->transform().position();
        hero->Initialize();
        hero->transform().SetPosition(spawn);
        hero->ResetStats(1, 1);
        auto* revives = Keep<StatModifier>("arenaRevives");
        revives->stat = hero->stat->revive;
        revives->modifyValue = 4;
        hero->stat->revive->AddCombat(revives);
        hero->SetupSkills();
        const std::array<const char*, 9> names = {"Zombie", "Slasher",   "Bomber",   "Rifleman", "Flamer",
                                                  "Gunner", "Grenadier", "Summoner", "Boss"};
        for (size_t i = 0; i < names.size(); ++i) {
            pens[i] = Root(names[i])->GetComponent<Enemy>();
            pens[i]->Initialize();
            pens[i]->SetupSkill();
        }
        gold = Asset<Kelvane::Variables::FloatVariable>("runGold");
        gold->SetValue(0);
    }

    // A pen is done once its enemy's body is gone and nothing it summoned lives.
    bool Done(size_t pen) const {
        const Enemy* enemy = pens[pen];
        if (enemy->gameObject().activeSelf())
            return false;
        for (const auto& handle : enemy->Actions()) {
            if (const auto* summon = dynamic_cast<const EnemySummonEnemyAction*>(handle.Get())) {
                for (const auto& summoned : summon->summonedEnemies()) {
                    if (summoned && summoned->Alive())
                        return false;
                }
            }
        }
        return true;
    }
    int CurrentPen() const {
        for (size_t pen = 0; pen < pens.size(); ++pen) {
            if (!Done(pen))
                return static_cast<int>(pen);
        }
        return -1;
    }

    template <class S>
    static bool In(const Enemy& enemy) {
        return dynamic_cast<const S*>(enemy.stateMachine.CurrentState()) != nullptr;
    }

    std::array<Enemy*, 9> pens{};
    Kelvane::Variables::FloatVariable* gold = nullptr;
};

// The autopilot: it walks the hero round the pillars into the yard's doorway, then to each pen's fight spot in
// turn, and lets go of the stick while the pen's enemy (or a summon of it) is left. Only its stick is kept.
TEST_F(ArenaTest, RecordsTheWalkThroughThePensWhenAsked) {
    if (!std::getenv("TORVASK_RECORD_ARENA"))
        GTEST_SKIP() << "set TORVASK_RECORD_ARENA=1 to record the arena walk again";
    Engine::Screen::SetSize(540, 960);
    Open();
    Engine::InputLog recorded(540, 960);
    const int first = Engine::Time::frameCount();
    Engine::Input::StartRecording(&recorded);
    auto queue = [](Engine::PointerAction action, Engine::Vector2 at) { Engine::Input::Queue({0, action, at}); };
    const std::vector<Engine::Vector3> yard = {{2.5f, 0, -3}, {2.5f, 0, 9}, {0, 0, 11.5f}};
    size_t waypoint = 0;
    bool held = false;
    Engine::Vector2 pushed;
    int fought = 0;  // the pen the hero stands for: it stays a second after the pen is done (for grenades in flight)
    int lingered = 0;
    int doneFor = 0;
    for (int frame = 0; frame < 60 * 300 && doneFor < 120; ++frame) {
        const int pen = CurrentPen();
        doneFor = pen < 0 ? doneFor + 1 : 0;
        if (pen != fought && ++lingered > 60) {
            fought = pen;
            lingered = 0;
        }
        Engine::Vector3 goal = fought < 0 ? hero->Position() : FightSpot(fought + 1);
        if (waypoint < yard.size()) {
            goal = yard[waypoint];
            if (Engine::Vector3::Distance(hero->Position(), goal) < 0.4f)
                ++waypoint;
        }
        const Engine::Vector3 offset = goal - hero->Position();
        const bool walk = hero->Alive() && Engine::Vector2(offset.x, offset.z).magnitude() > 0.3f;
        if (walk) {
            const Engine::Vector2 dir = Engine::Vector2(offset.x, offset.z).normalized();
            const Engine::Vector2 at = kStick + dir * kPush;
            if (!held) {
                queue(Engine::PointerAction::Down, kStick);
                held = true;
            }
            if (Engine::Vector2::Distance(at, pushed) > 2.0f) {
                queue(Engine::PointerAction::Move, at);
                pushed = at;
            }
        } else if (held) {
            queue(Engine::PointerAction::Up, pushed);
            held = false;
            pushed = kStick;
        }
        StepFrames(1);
    }
    Engine::Input::StopRecording();
    ASSERT_EQ(CurrentPen(), -1) << "the walk did not end";
    Engine::InputLog log(540, 960);
    for (const auto& entry : recorded.entries())
        log.Add(entry.frame - first, entry.input);
    std::string error;
    ASSERT_TRUE(log.Save(LogPath(kArenaLog), error)) << error;
}

TEST_F(ArenaTest, EachKindNoticesTheHeroAttacksHurtsItAndDiesAndTheBossPaysFifty) {
    Engine::Screen::SetSize(540, 960);
    Open();
    auto* texts = Keep<RecordingTexts>("arenaTexts");
    pens[0]->damageTextSO = texts;
    Replay(kArenaLog);
    struct Pen {
        bool noticed = false, attacked = false;
        float hurt = 0;
    };
    std::array<Pen, 9> seen{};
    // Every use ends by starting the cooldown again (a summon or a knife starts and ends in one frame).
    std::array<std::vector<float>, 9> setUpAt;
    for (size_t i = 0; i < pens.size(); ++i) {
        for (const auto& handle : pens[i]->Actions())
            setUpAt[i].push_back(handle->LastTimeUse);
    }
    float lastHp = hero->Hp();
    float goldBeforeBoss = 0;
    int frames = 0;
    while (CurrentPen() >= 0 && frames < 60 * 300) {
        const int pen = CurrentPen();
        if (pen == 8 && pens[8]->Alive())
            goldBeforeBoss = gold->Value();
        StepFrames(1);
        ++frames;
        for (size_t i = 0; i < pens.size(); ++i) {
            const Enemy& enemy = *pens[i];
            if (!enemy.Alive())
                continue;
            const auto* state = enemy.stateMachine.CurrentState();
            seen[i].noticed = seen[i].noticed || dynamic_cast<const EnemyChaseState*>(state) ||
                              dynamic_cast<const EnemyActionState*>(state);
            for (size_t a = 0; a < enemy.Actions().size(); ++a) {
                const EnemyAction* action = enemy.Actions()[a].Get();
                seen[i].attacked = seen[i].attacked || action->Using || action->LastTimeUse != setUpAt[i][a];
            }
        }
        // A loss of health belongs to the pen the hero stands in (a grenade may outlast its thrower).
        if (hero->Hp() < lastHp)
            seen[static_cast<size_t>(PenOf(hero->Position()))].hurt += lastHp - hero->Hp();
        lastHp = hero->Hp();
    }
    ASSERT_EQ(CurrentPen(), -1) << "the walk did not get through the pens in 5 minutes";
    const std::array<const char*, 9> names = {"zombie", "slasher",   "bomber",   "rifleman", "flamer",
                                              "gunner", "grenadier", "summoner", "boss"};
    for (size_t i = 0; i < pens.size(); ++i) {
        EXPECT_TRUE(seen[i].noticed) << names[i] << " noticed the hero";
        EXPECT_TRUE(seen[i].attacked) << names[i] << " attacked";
        EXPECT_GT(seen[i].hurt, 0) << names[i] << " hurt the hero";
        EXPECT_FALSE(pens[i]->Alive()) << names[i] << " died";
    }
    EXPECT_FLOAT_EQ(gold->Value() - goldBeforeBoss, 50 + hero->GoldBonusPerKill()) << "the boss's 50 and the kill's";
    EXPECT_TRUE(hero->Alive());
    EXPECT_FALSE(Engine::Input::replaying());

    // Every hit on the zombie was the pistol's: the hero's 10 and the pistol's 5, or critical at 1.5 times.
    const std::vector<std::string> lines = texts->Take();
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_TRUE(line == "damage 15" || line == "critical 22.5") << line;
    // Each bullet's death made noise with the vibration on.
    EXPECT_GE(std::count(haptics->played.begin(), haptics->played.end(), Engine::HapticPreset::LightSelection),
              static_cast<long>(lines.size()));
}

class ArenaPictureTest : public ArenaTest, public ::testing::WithParamInterface<Shape> {};

// The first fight: the hero shoots the zombie (its bar down, a number over its head) while the slasher walks its
// round in the next pen with its cone out.
TEST_P(ArenaPictureTest, DrawsViewConesHealthBarsAndFloatingTexts) {
    const Shape shape = GetParam();
    Engine::Testing::OffscreenGL gl("arena", shape.width, shape.height);
    ASSERT_TRUE(gl.ok());
    Open();
    Replay(kArenaLog);
    Enemy* zombie = pens[0];
    Enemy* slasher = pens[1];
    auto numberShown = [&] {
        for (const auto& handle : pools->activePool()) {
            Engine::GameObject* object = handle.Get();
            if (object && object->activeSelf() && object->name() == "DamageText (Clone)" &&
                object->transform().localScale().x > 0.9f)
                return true;
        }
        return false;
    };
    bool ready = false;
    for (int frame = 0; frame < 60 * 40 && !ready; ++frame) {
        StepFrames(1);
        ready = zombie->Alive() && zombie->Hp() < zombie->MaxHp() && numberShown() && In<EnemyPatrolState>(*slasher) &&
                slasher->fieldOfView->gameObject().activeSelf() && !slasher->CanSeePlayer();
    }
    ASSERT_TRUE(ready) << "no frame with the zombie hurt, a number shown and the slasher's cone out";
    const std::vector<Color32> pixels =
        Picture("arena_" + std::to_string(shape.width) + "x" + std::to_string(shape.height));

    const Engine::Transform& body = hero->animator->transform();
    EXPECT_TRUE(Shows(pixels, ScreenOf(body.TransformPoint({0, 0.8f, 0})), {62, 124, 177, 255}, 5))
        << "the hero's body";
    // The zombie's bar: red down to its share of health, then the white trail or the dark back.
    const Engine::Transform& bar = zombie->hpBar->transform();
    EXPECT_TRUE(Shows(pixels, ScreenOf(bar.TransformPoint({-50, 0, 0})), {219, 41, 41, 255}, 3)) << "the red fill";
    EXPECT_FALSE(Shows(pixels, ScreenOf(bar.TransformPoint({52, 0, 0})), {219, 41, 41, 255}, 1)) << "not full";
    // A white number near the zombie's head.
    EXPECT_TRUE(Shows(pixels, ScreenOf(zombie->HeadPos() + Engine::Vector3(0, 0.5f, 0)), {250, 250, 250, 255}, 30, 12))
        << "the floating number";
    // The slasher's cone: half-transparent white over the ground, a few units ahead of it.
    const Engine::Vector3 ahead = slasher->transform().position() + slasher->fieldOfView->currentViewDirection() * 3 +
                                  Engine::Vector3(0, 0.3f, 0);
    EXPECT_TRUE(Shows(pixels, ScreenOf(ahead), {164, 170, 163, 255}, 4, 20)) << "the view cone";
    EXPECT_TRUE(Shows(pixels, ScreenOf({-6, 0, 10}), {71, 79, 69, 255}, 1)) << "the ground";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ArenaPictureTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         ShapeName);

}  // namespace
}  // namespace Torvask::Testing
