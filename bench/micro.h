#pragma once
// The micro-benchmarks, each a function of a Google Benchmark state, listed by the file that
// measures them; micro_main.cpp runs them in interleaved rounds and prints the budget.
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Micro {
    std::string name;
    std::function<void(benchmark::State&)> run;
};

std::vector<Micro> paintBenchmarks();
std::vector<Micro> settingsBenchmarks();
// Ctrl+wheel steps at small, middle and large sizes, with the floor's rescale beside them.
std::vector<Micro> wheelBenchmarks();
std::vector<Micro> reloadBenchmarks();

// Heap and resident-set growth over many reloads, after a few to warm the caches up.
struct ReloadGrowth {
    int reloads = 0;
    qint64 heapBytes = 0;
    qint64 residentKb = 0;
};
ReloadGrowth measureReloadGrowth(int warmup, int reloads);

} // namespace bench
