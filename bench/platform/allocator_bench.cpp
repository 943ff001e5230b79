// Small new/delete pairs, the commonest allocation there is, against the
// same pairs made on a heap the caller already holds (mi_heap_malloc and
// mi_free, no lookup of the thread's heap) in alternating rounds of one run.
// The difference is what finding the thread's default heap costs per
// allocation; the goal is that it costs next to nothing.
#include "BenchReport.h"

#include <mimalloc.h>

#include <cstdio>
#include <new>

namespace {

const int nPairs = 1000000;
const int nRounds = 31;

// Sizes of the small objects a document is made of, cycled through.
const size_t kSizes[] = {16, 24, 32, 48, 64, 96, 128, 40};
const size_t nSizes = sizeof kSizes / sizeof kSizes[0];

// Keeps a few blocks alive at a time, as real code does, and returns a
// checksum so that no allocation can be optimised away.
volatile size_t g_sink;

double NewDelete()
{
    void* held[nSizes] = {};
    size_t sum = 0;
    const double start = bench::NowMs();
    for (int i = 0; i < nPairs; ++i) {
        const size_t k = static_cast<size_t>(i) % nSizes;
        ::operator delete(held[k]);
        held[k] = ::operator new(kSizes[k]);
        sum += reinterpret_cast<size_t>(held[k]) & 0xff;
    }
    for (void* p : held)
        ::operator delete(p);
    const double ms = bench::NowMs() - start;
    g_sink = sum;
    return ms;
}

double HeldHeap(mi_heap_t* heap)
{
    void* held[nSizes] = {};
    size_t sum = 0;
    const double start = bench::NowMs();
    for (int i = 0; i < nPairs; ++i) {
        const size_t k = static_cast<size_t>(i) % nSizes;
        mi_free(held[k]);
        held[k] = mi_heap_malloc(heap, kSizes[k]);
        sum += reinterpret_cast<size_t>(held[k]) & 0xff;
    }
    for (void* p : held)
        mi_free(p);
    const double ms = bench::NowMs() - start;
    g_sink = sum;
    return ms;
}

} // namespace

int main()
{
    // The thread's own heap, found once: the same heap new allocates from.
    mi_heap_t* heap = mi_heap_get_default();
    NewDelete();
    HeldHeap(heap);
    const bench::Ratios r = bench::Interleave(nRounds, NewDelete, [heap] { return HeldHeap(heap); });
    bench::Describe("new/delete pairs / the same pairs on a held heap", r);
    std::printf("per pair: new/delete %.2f ns, held heap %.2f ns\n", bench::Quantile(r.a, 0.5) * 1e6 / nPairs,
                bench::Quantile(r.b, 0.5) * 1e6 / nPairs);
    bench::RatioMetrics("allocator_new_delete_vs_held_heap", r, "<=", 1.2);
    return 0;
}
