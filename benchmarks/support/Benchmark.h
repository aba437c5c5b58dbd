#pragma once

#include <benchmark/benchmark.h>

/// Measures two Google Benchmark functions that do the same work, ours and a peer's, and prints their times and the
/// ratio as one row. Both run several times, in turns, in a test sandbox; the fastest wall-clock time of each counts,
/// because a busy machine only ever adds to it.
#define TAVORIN_COMPARE(name, ours, peer) \
    BENCHMARK(ours)->Name(name "/ours")->UseRealTime(); \
    BENCHMARK(peer)->Name(name "/peer")->UseRealTime()

namespace tavorin::bench {

/// A pair that sets `state.counters[kMemory]`, in MiB, gets a second row that compares these.
inline constexpr char kMemory[] = "memory";

} // namespace tavorin::bench
