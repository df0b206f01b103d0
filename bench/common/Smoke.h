#pragma once
// The smoke run (bench/smoke.sh, from ./test.sh under the sanitizers) sets
// QUORIX_BENCH_SMOKE=1 and runs every case once for the least time: it shows that each case
// still runs to its end and measures nothing. A case registered with a fixed iteration count
// takes it through SmokeIterations, and the largest pictures their side through SmokeSide,
// so that the run stays short. Without the variable both give back the normal figure. A case
// without a fixed count needs neither: the run's --benchmark_min_time=0 stops it after one
// iteration.

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Asked while the cases are registered, during static initialisation; the function-local
// static keeps that safe whatever order the registrations run in.
inline bool SmokeRun() {
    static const bool smoke = [] {
        const char* value = std::getenv("QUORIX_BENCH_SMOKE");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return smoke;
}

inline int64_t SmokeIterations(int64_t iterations) {
    return SmokeRun() ? 1 : iterations;
}

inline int SmokeSide(int side, int smokeSide) {
    return SmokeRun() ? smokeSide : side;
}
