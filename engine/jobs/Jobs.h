#pragma once

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Engine {

namespace Detail {
// The worker threads' library is not built for the thread sanitizer, so the order it keeps (every batch starts after
// the call begins and ends before it returns) is told to the sanitizer here; batches stay unordered among themselves.
// Does nothing in other builds.
class JobsOrder {
public:
    JobsOrder() { Release(&started_); }
    ~JobsOrder() { Acquire(&finished_); }
    JobsOrder(const JobsOrder&) = delete;
    JobsOrder& operator=(const JobsOrder&) = delete;

    struct Batch {
        explicit Batch(JobsOrder& order) : order(order) { Acquire(&order.started_); }
        ~Batch() { Release(&order.finished_); }
        JobsOrder& order;
    };

private:
#if defined(__SANITIZE_THREAD__)
    static void Acquire(void* address) {
        __tsan_acquire(address);
    }
    static void Release(void* address) {
        __tsan_release(address);
    }
#else
    static void Acquire(void*) {}
    static void Release(void*) {}
#endif
    char started_ = 0;
    char finished_ = 0;
};
}  // namespace Detail

// Work spread over the worker threads.
class Jobs {
public:
    // Calls fn(i) once for every i in [0, count), in runs of `batch` consecutive indices handed to the worker
    // threads (the calling thread takes part). Everything has run when the call returns; an exception thrown by fn
    // reaches the caller after the running batches have stopped. fn must only touch state owned by its index.
    template <class Fn>
    static void ParallelFor(int count, int batch, Fn&& fn) {
        if (count <= 0) {
            return;
        }
        const int grain = std::max(batch, 1);
        Detail::JobsOrder order;
        tbb::parallel_for(
            tbb::blocked_range<int>(0, count, grain),
            [&fn, &order](const tbb::blocked_range<int>& range) {
                const Detail::JobsOrder::Batch batch(order);
                for (int i = range.begin(); i != range.end(); ++i) {
                    fn(i);
                }
            },
            tbb::simple_partitioner());
    }
};

}  // namespace Engine
