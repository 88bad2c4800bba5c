// A full reload, as the menu and F5 run it, and what many reloads leave behind in memory.
#include "bench_world.h"
#include "micro.h"

namespace bench {
namespace {

void reload(benchmark::State& state)
{
    World world;
    for (auto _ : state)
        World::reload();
}

} // namespace

std::vector<Micro> reloadBenchmarks() { return {{"reload", reload}}; }

ReloadGrowth measureReloadGrowth(int warmup, int reloads)
{
    World world;
    for (int i = 0; i < warmup; ++i)
        World::reload();
    const qint64 heap = heapInUse();
    const qint64 resident = residentKb();
    for (int i = 0; i < reloads; ++i)
        World::reload();
    return {reloads, heapInUse() - heap, residentKb() - resident};
}

} // namespace bench
