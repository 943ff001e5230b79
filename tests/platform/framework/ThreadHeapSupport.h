// Helpers for the allocator tests: threads that are all alive at once, and
// the check that each had a heap of its own.
#pragma once

#include <gtest/gtest.h>

#include <mimalloc.h>

#include <atomic>
#include <thread>
#include <vector>

// Runs body(t) for t = 0..n-1, each on a thread of its own, and ends no
// thread before every body is done: no thread hands its heap on to another
// while they run.
template<class Body> void RunThreadsTogether(int n, Body body)
{
    std::atomic<int> started{0}, done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t) {
        threads.emplace_back([&, t] {
            ++started;
            while (started.load() < n)
                std::this_thread::yield();
            body(t);
            ++done;
            while (done.load() < n)
                std::this_thread::yield();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

// Each heap differs from the others and from the calling thread's.
inline void ExpectHeapsOfTheirOwn(const std::vector<mi_heap_t*>& heaps)
{
    for (size_t t = 0; t < heaps.size(); ++t) {
        SCOPED_TRACE(testing::Message() << "thread " << t);
        EXPECT_NE(heaps[t], nullptr);
        EXPECT_NE(heaps[t], mi_heap_get_default());
        for (size_t u = 0; u < t; ++u)
            EXPECT_NE(heaps[t], heaps[u]) << "thread " << u;
    }
}
