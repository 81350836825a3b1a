// The game scene played headless on the first stage: the hero is steered with the stick to each open door, the
// enemies of each room (two, then three) are killed by the hero's hits through their damage intake, the skill choice is
// answered by picking its first card (its close lets the doors open), and the final room's clear wins the stage with
// its rewards.
#include <gtest/gtest.h>

#include "combat/characters/Enemy.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/RippleButton.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/SelectSkillItem.h"
#include "screens/run/SelectSkillPopup.h"
#include "stages/map/Door.h"
#include "stages/map/DoorPassTrigger.h"
#include "stages/map/MapController.h"
#include "stages/run/GamePlayController.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

class Heard0 : public Kelvane::Events::IEventListener<> {
public:
    explicit Heard0(Kelvane::Events::Event& channel) : channel_(channel) { channel.AddListener(*this); }
    ~Heard0() override { channel_.RemoveListener(*this); }
    void OnEventRaised() override { ++count; }
    int count = 0;

private:
    Kelvane::Events::Event& channel_;
};

class GameSceneTest : public StageTest {
protected:
    void Open() {
        auto load = Engine::SceneManager::LoadSceneAsync("GameScene");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        StepFrames(1);
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (auto* run = root->GetComponent<GamePlayController>())
                controller = run;
        }
        ASSERT_NE(controller, nullptr);
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (auto* popups = root->GetComponentInChildren<UI::GamePopupController>())
                choice = popups->GetPopup<UI::SelectSkillPopup>();
        }
        ASSERT_NE(choice, nullptr);
        map = controller->Map();
        hero = controller->SpawnedPlayer();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(hero, nullptr);
    }

    // The pass trigger of an open door of the current room that leads on to a higher room, or null.
    Engine::Transform* WayOn() const {
        const RoomConfig& room = *map->currentRoom;
        for (const auto& handle : room.doors) {
            Door* door = handle.Get();
            if (!door || !door->Activated() || !door->doorPassTriggerA->gameObject().activeSelf())
                continue;
            for (DoorPassTrigger* near : {door->doorPassTriggerA.Get(), door->doorPassTriggerB.Get()}) {
                DoorPassTrigger* far =
                    near == door->doorPassTriggerA.Get() ? door->doorPassTriggerB.Get() : door->doorPassTriggerA.Get();
                if (room.Contains(near->transform().position()) && !room.Contains(far->transform().position()))
                    return &near->transform();
            }
        }
        return nullptr;
    }

    // One frame of play: kill what lives in the room, answer the skill choice, walk to the way on.
    void Play(Heard0& offers, int& answered) {
        Stick(0, 0);
        if (map->currentRoom && !map->isTransitioning) {
            for (const auto& enemy : map->currentRoom->enemies) {
                if (enemy && enemy->Alive() && enemy->gameObject().activeInHierarchy()) {
                    DamageData hit;
                    hit.SkillCaster = Engine::Handle<ISkillCaster>(hero);
                    hit.Damage = 1e6f;
                    enemy->TakeDamage(hit);
                }
            }
            if (offers.count > answered && choice->gameObject().activeSelf()) {
                UI::SelectSkillItem* first = choice->items.front().Get();
                if (first->gameObject().activeSelf() && first->button->enabled()) {
                    answered = offers.count;
                    first->Select();
                }
            }
            if (Engine::Transform* way = WayOn()) {
                Vector3 to = way->position() - hero->transform().position();
                to.y = 0;
                to = to.normalized();
                Stick(to.x, to.z);
            }
        }
        StepFrames(1);
    }

    GamePlayController* controller = nullptr;
    UI::SelectSkillPopup* choice = nullptr;
    MapController* map = nullptr;
    Player* hero = nullptr;
};

TEST_F(GameSceneTest, TheFirstStageIsPlayedThroughToAWin) {
    Heard0 offers(*Asset<Kelvane::Events::Event>("showSelectSkillPopup"));
    Heard0 wins(*Asset<Kelvane::Events::Event>("showWinPopupEvent"));
    Open();
    EXPECT_EQ(map->level, Asset<Level>("Stage_1"));
    const double goldBefore = Asset<Kelvane::Variables::ShortDoubleVariable>("gold")->Value();

    int answered = 0;
    float entered = 0;
    for (int frame = 0; frame < 60 * 60 && wins.count == 0; ++frame) {
        const float before = map->currentRoom ? map->currentRoom->id : 0;
        Play(offers, answered);
        if (map->currentRoom && map->currentRoom->id != before)
            entered = map->currentRoom->id;
    }
    ASSERT_EQ(wins.count, 1);
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(offers.count, 1);  // room 2 offers skills
    StepFrames(120);
    EXPECT_EQ(wins.count, 1);

    EXPECT_TRUE(Asset<Level>("Stage_1")->Won());
    EXPECT_TRUE(hero->Win);
    EXPECT_EQ(Asset<Kelvane::Variables::StringVariable>("currentLevelId")->Value(), "Stage_2");
    std::vector<std::string> listed;
    for (const RewardData& reward : Asset<RewardDataCollection>("rewardCollection")->List())
        listed.push_back(Engine::Strings::Format("{0} {1}", static_cast<int>(reward.Type), reward.Value.Value()));
    // Gold 100, diamonds 5, account experience 50, and the run's gold: three cleared rooms at 10 and five kills at 1.
    EXPECT_EQ(listed, (std::vector<std::string>{"6 100", "5 5", "7 50", "6 35"}));
    EXPECT_EQ(Asset<Kelvane::Variables::ShortDoubleVariable>("adventureExp")->Value(), 50);
    EXPECT_EQ(Asset<Kelvane::Variables::ShortDoubleVariable>("gold")->Value() - goldBefore, 135);
    EXPECT_EQ(Asset<Kelvane::Variables::ShortDoubleVariable>("diamond")->Value(), 5);
}

}  // namespace
}  // namespace Torvask::Testing
