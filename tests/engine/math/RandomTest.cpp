/*
 * Checks the shared random generator: repeatable sequences, range ends and the shapes of geometric
 * draws. The generator is static state used by all callers, so the fixture saves it before each
 * test and puts it back after. Each test seeds first, which makes its draws the same in each run.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using Engine::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved = Random::GetState(); }
    void TearDown() override { Random::SetState(saved); }

    Random::State saved{};
};

// Advances the shared generator by drawing values from 0 to 999, so the order of calls matters to
// the caller.
std::vector<int> Draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::Range(0, 1000));
    }
    return out;
}

}  // namespace

TEST_F(RandomTest, SeedFixesTheSequence) {
    Random::InitState(12345);
    const std::vector<int> first = Draws(8);
    // The sequence for a seed is part of the contract: replays and saved runs depend on it.
    EXPECT_EQ(first, (std::vector<int>{746, 201, 121, 156, 162, 875, 576, 928}));

    Random::InitState(12345);
    EXPECT_EQ(Draws(8), first);
    Random::InitState(12346);
    EXPECT_NE(Draws(8), first);

    Random::InitState(99);
    // Moves off the freshly seeded state, so the saved state must hold a position within the
    // sequence and not just the seed.
    Draws(3);
    const Random::State mid = Random::GetState();
    const std::vector<int> rest = Draws(5);
    Random::SetState(mid);
    EXPECT_EQ(Draws(5), rest);
}

TEST_F(RandomTest, IntegerRangeExcludesUpperBound) {
    Random::InitState(1);
    const struct {
        int a, b;
        // The first argument can be drawn and the second cannot, even when reversed: (3, 0) gives
        // 1, 2 and 3. Equal ends give that value.
        std::set<int> expected;
    } cases[] = {{0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 5, {5}}, {3, 0, {1, 2, 3}}, {7, 8, {7}}};
    for (const auto& c : cases) {
        std::set<int> seen;
        // With at most three values, 300 draws make missing one practically impossible.
        for (int i = 0; i < 300; ++i) {
            seen.insert(Random::Range(c.a, c.b));
        }
        EXPECT_EQ(seen, c.expected) << c.a << ", " << c.b;
    }
    for (int i = 0; i < 1000; ++i) {
        // The span from INT_MIN to INT_MAX does not fit in an int, so a signed subtraction would
        // overflow.
        const int full = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(full, INT_MAX);
        const int reversed = Random::Range(INT_MAX, INT_MIN);
        ASSERT_NE(reversed, INT_MIN);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(1);
    bool sawZero = false;
    bool sawOne = false;
    Random::State beforeOne{};
    // Each end comes up about once in 8 million draws.
    for (int i = 0; i < 100'000'000 && !(sawZero && sawOne); ++i) {
        // Must be taken before the draw, because drawing advances the state.
        const Random::State before = Random::GetState();
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        if (v == 1.0f && !sawOne) {
            sawOne = true;
            beforeOne = before;
        }
    }
    ASSERT_TRUE(sawZero);
    ASSERT_TRUE(sawOne);
    // Going back to just before the draw of 1 makes the next float range use its top value. It
    // must give 7.3f exactly, without rounding past or short of it.
    Random::SetState(beforeOne);
    EXPECT_EQ(Random::Range(-2.5f, 7.3f), 7.3f);

    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_EQ(Random::Range(4.5f, 4.5f), 4.5f);
}

TEST_F(RandomTest, GeometricDrawsStayInTheirShapes) {
    Random::InitState(5);
    Engine::Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        const Engine::Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        // Each axis of a uniform unit ball has variance 1/5, so the mean of 2000 draws strays by
        // about 0.01 per axis, a tenth of the limit checked below.
        sum += inside;
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        const Engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(Engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Centred on the origin: the mean of 2000 draws lies well within 0.1 of it.
    EXPECT_LT((sum / 2000.0f).magnitude(), 0.1f);
}
