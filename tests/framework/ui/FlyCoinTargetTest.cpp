/*
 * Checks the coins that fly from a touched point to a counter on the canvas. FlyCoin takes a
 * screen point and an optional callback; its coins come from a pool on the following frame,
 * scatter, wait, fly to the target's rect and go back to the pool, and the callback runs after the
 * burst's last coin. The tests seed or step this process and watch flyCoins, the target's list of
 * coins in flight. They also cover missing parts, failed spawns and a target that is disabled
 * mid-burst.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/pooling/Pools.h"
#include "framework/ui/FlyCoinTarget.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

class FlyCoinTargetTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        pools = std::make_unique<Pooling::Pools>();
        // The coin template lives in a scene of its own, apart from the canvas.
        Engine::Scene& templates = Engine::Scenes::Create("Templates");
        coinPrefab = GameObject::Create("Coin", templates);
        coinPrefab->AddComponent<Engine::RectTransform>()->SetSizeDelta({40, 40});

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        GameObject* counter = GameObject::Create("Gold", &canvas->transform());
        goal = counter->AddComponent<Engine::RectTransform>();
        goal->SetAnchoredPosition({300, 800});
        target = counter->AddComponent<UI::FlyCoinTarget>();
        target->rect = goal;
        target->flyCoinPrefab = coinPrefab;
        target->pools = pools.get();
        StepFrames(1);
    }
    void TearDown() override {
        UiKitTest::TearDown();
        // Released after the base tear-down, because the target holds a plain pointer to the pools
        // and gives its coins back to them when it is disabled.
        pools.reset();
    }

    // Copies the list as plain pointers, so a test can still look at the coins once the target has
    // dropped them.
    std::vector<GameObject*> Flying() const {
        std::vector<GameObject*> coins;
        for (const auto& coin : target->flyCoins)
            coins.push_back(coin.Get());
        return coins;
    }
    Vector3 GoalCentre() const {
        const auto corners = goal->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot
        // is.
        return (corners[0] + corners[2]) * 0.5f;
    }

    std::unique_ptr<Pooling::Pools> pools;
    GameObject* coinPrefab = nullptr;
    Engine::RectTransform* goal = nullptr;
    UI::FlyCoinTarget* target = nullptr;
};

TEST_F(FlyCoinTargetTest, EachBurstSpawnsFiveToNineCoinsAtTheTouchedPoint) {
    std::set<size_t> counts;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // A fixed seed per round makes the random coin counts the same on every run.
        Engine::Random::InitState(seed);
        target->FlyCoin({{200, 300}, nullptr});
        StepFrames(1);
        const auto coins = Flying();
        counts.insert(coins.size());
        // The expected position is the touched point less the screen's centre (540, 960): 200 -
        // 540 = -340 and 300 - 960 = -660.
        for (GameObject* coin : coins) {
            // Screen point (200, 300) in the canvas, whose centre is the middle of the 1080x1920 screen.
            EXPECT_EQ(static_cast<Engine::RectTransform&>(coin->transform()).anchoredPosition(), Vector2(-340, -660));
        }
        // Disabling the target empties its list, so the next round counts only its own burst.
        target->gameObject().SetActive(false);
        target->gameObject().SetActive(true);
    }
    // The set is sorted, so its first and last elements are the smallest and largest counts; both
    // limits must turn up within the 60 seeds.
    EXPECT_EQ(*counts.begin(), 5u);
    EXPECT_EQ(*counts.rbegin(), 9u);
}

TEST_F(FlyCoinTargetTest, BurstsInOneFrameCompleteEachAfterItsOwnLastCoin) {
    // The callbacks refer to these lists, which are filled only after the coins have spawned. An
    // empty list would count as fully returned, hence the size checks further down.
    std::vector<GameObject*> first, second;
    int firstDone = 0, secondDone = 0;
    auto allReturned = [](const std::vector<GameObject*>& coins) {
        return std::none_of(coins.begin(), coins.end(), [](GameObject* c) { return c->activeSelf(); });
    };
    target->FlyCoin({{100, 100}, [&] {
                         ++firstDone;
                         EXPECT_TRUE(allReturned(first));
                     }});
    target->FlyCoin({{900, 1700}, [&] {
                         ++secondDone;
                         EXPECT_TRUE(allReturned(second));
                     }});
    StepFrames(1);
    // Both bursts share one list, so the coins are told apart by side: x 100 lies at -440 from the
    // centre and x 900 at 360.
    for (GameObject* coin : Flying()) {
        const Vector2 at = static_cast<Engine::RectTransform&>(coin->transform()).anchoredPosition();
        (at.x < 0 ? first : second).push_back(coin);
    }
    ASSERT_GE(first.size(), 5u);
    ASSERT_GE(second.size(), 5u);

    // The first coin can arrive 1.1 s after the spawn: scatter 0.3 s, delay at least 0.3 s, flight at least 0.5 s.
    StepFrames(65);
    // Nothing has landed yet, so no coin may have left the list and no callback may have run.
    EXPECT_EQ(target->flyCoins.size(), first.size() + second.size());
    EXPECT_EQ(firstDone + secondDone, 0);
    StepFrames(90);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_TRUE(target->flyCoins.empty());
}

// A coin that destroys itself as it is enabled: the pool's spawn fails.
class Vanishing : public Engine::Behaviour {
public:
    // Spawning enables the coin, so it is destroyed before the pool can hand it out.
    void OnEnable() override { Engine::Destroy(&gameObject()); }
};

TEST_F(FlyCoinTargetTest, CoinsThatFailToSpawnAreSkippedAndTheBurstStillCompletes) {
    coinPrefab->AddComponent<Vanishing>();
    int done = 0;
    Engine::LogCapture log;
    target->FlyCoin({{540, 200}, [&] { ++done; }});
    StepFrames(3);
    // The callback must come even though no coin ever flew, or a caller waiting for it would be
    // stuck.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(target->flyCoins.empty());
}

TEST_F(FlyCoinTargetTest, AMissingPartIsLoggedOnceAndTheBurstStillCompletes) {
    using Break = void (*)(UI::FlyCoinTarget&);
    struct Case {
        const char* what;
        // Takes one part away from a working target; the lambdas capture nothing, so they convert
        // to plain function pointers.
        Break apply;
        const char* reason;
    };
    const Case cases[] = {
        {"no pools", [](UI::FlyCoinTarget& t) { t.pools = nullptr; }, "it has no pools"},
        {"no coin template", [](UI::FlyCoinTarget& t) { t.flyCoinPrefab = nullptr; }, "it has no coin template"},
        {"no rect", [](UI::FlyCoinTarget& t) { t.rect = nullptr; }, "its rect has no canvas scaler above it"},
        {"rect outside a scaled canvas",
         [](UI::FlyCoinTarget& t) {
             // Has a rect but no parent, and so no canvas scaler above it.
             GameObject* loose = GameObject::Create("Loose");
             t.rect = loose->AddComponent<Engine::RectTransform>();
         },
         "its rect has no canvas scaler above it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one target, so all three parts are put back before the next one is taken
        // away.
        target->rect = goal;
        target->flyCoinPrefab = coinPrefab;
        target->pools = pools.get();
        c.apply(*target);
        int done = 0;
        // A new capture for each case, so the count below covers only this burst.
        Engine::LogCapture log;
        target->FlyCoin({{540, 200}, [&] { ++done; }});
        StepFrames(3);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(target->flyCoins.empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(
            log.Contains(std::string("FlyCoinTarget Gold flies no coins: ") + c.reason, Engine::LogLevel::Error));
    }
}

TEST_F(FlyCoinTargetTest, CoinsEndOnTheCentreOfATargetThatMoves) {
    target->FlyCoin({{540, 200}, nullptr});
    StepFrames(1);
    // Kept now because the list is empty by the time the positions are compared.
    const auto coins = Flying();
    StepFrames(40);
    // Moves the goal before any coin can have arrived, so they land on its centre only if the
    // flight follows the target's current position.
    goal->SetAnchoredPosition({-250, 500});
    StepFrames(100);
    ASSERT_TRUE(target->flyCoins.empty());
    for (GameObject* coin : coins) {
        EXPECT_FALSE(coin->activeSelf());
        // A returned coin is inactive but keeps its last position, which shows where the flight
        // ended.
        EXPECT_NEAR((coin->transform().position() - GoalCentre()).magnitude(), 0.0f, 1e-3f);
    }
}

TEST_F(FlyCoinTargetTest, DisablingReturnsTheCoinsAndSkipsThoseASceneChangeTookBack) {
    int done = 0;
    target->FlyCoin({{540, 200}, [&] { ++done; }});
    StepFrames(10);
    auto coins = Flying();
    ASSERT_FALSE(coins.empty());

    // A scene change returns and destroys every pooled object while the coins are still listed.
    pools->DespawnAll();
    pools->DestroyAll();
    StepFrames(1);
    Engine::LogCapture log;
    // The listed coins no longer exist, so the target must pass over them without logging
    // anything.
    target->gameObject().SetActive(false);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(target->flyCoins.empty());

    target->gameObject().SetActive(true);
    target->FlyCoin({{540, 200}, [&] { ++done; }});
    StepFrames(10);
    // Replaces the earlier pointers, whose coins have been destroyed.
    coins = Flying();
    target->gameObject().SetActive(false);
    for (GameObject* coin : coins)
        EXPECT_TRUE(pools->Contains(*coin));
    // Longer than a whole burst, which is over within 141 frames in the moving-target test, so a
    // callback left pending would have run by now. Neither of the two bursts may report
    // completion.
    StepFrames(150);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace Kelvane::Testing
