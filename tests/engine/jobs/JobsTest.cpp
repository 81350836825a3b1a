/*
 * Runs Jobs::ParallelFor over a range of counts and batch sizes and checks that each index is
 * visited exactly once before the call returns, and that an exception thrown in the body comes out
 * of the call.
 */
#include "engine/jobs/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

struct ParallelForCase {
    int count;
    int batch;
};

class ParallelForTest : public ::testing::TestWithParam<ParallelForCase> {};

TEST_P(ParallelForTest, VisitsEveryIndexOnceBeforeReturning) {
    const auto [count, batch] = GetParam();
    // The clamp matters for the count of -3, which would turn into a huge size when cast to
    // size_t.
    std::vector<int> visits(static_cast<size_t>(std::max(count, 0)), 0);
    std::atomic<int> calls{0};
    Jobs::ParallelFor(count, batch, [&](int i) {
        // Plain ints suffice because each index has its own element; the call counter is shared
        // between indices and so is atomic.
        visits[static_cast<size_t>(i)] += 1;
        calls.fetch_add(1, std::memory_order_relaxed);
    });
    EXPECT_EQ(calls.load(), std::max(count, 0));
    for (size_t i = 0; i < visits.size(); ++i) {
        ASSERT_EQ(visits[i], 1) << "index " << i;
    }
}

// Covers empty and negative counts, a batch larger than the count, and a batch of 0, which must
// still visit all 777 indices.
INSTANTIATE_TEST_SUITE_P(Counts, ParallelForTest,
                         ::testing::Values(ParallelForCase{0, 8}, ParallelForCase{-3, 8}, ParallelForCase{1, 8},
                                           ParallelForCase{1000, 1}, ParallelForCase{1000, 64},
                                           ParallelForCase{1000, 5000}, ParallelForCase{777, 0},
                                           ParallelForCase{100000, 32}));

TEST(JobsTest, ExceptionFromTheBodyReachesTheCaller) {
    EXPECT_THROW(Jobs::ParallelFor(1000, 10,
                                   [](int i) {
                                       if (i == 500) {
                                           throw std::runtime_error("bad record");
                                       }
                                   }),
                 std::runtime_error);
}

}  // namespace
}  // namespace Engine
