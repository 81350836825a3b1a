#pragma once

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>

namespace Engine {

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
        tbb::parallel_for(
            tbb::blocked_range<int>(0, count, grain),
            [&fn](const tbb::blocked_range<int>& range) {
                for (int i = range.begin(); i != range.end(); ++i) {
                    fn(i);
                }
            },
            tbb::simple_partitioner());
    }
};

}  // namespace Engine
