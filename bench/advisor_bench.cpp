// The advisor's costs: building the whole table (wall time on every core,
// and the memory it holds), one query for a position, and simulated games.
//
//   advisor_bench --benchmark_filter=Table
//
// The peak resident memory of the process is reported with each table run
// ("peakMB"); run a table benchmark alone to read the figure for one table.

#include "advisor.h"
#include "simulator.h"
#include "valuetable.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace kwintessa::advisor;

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

void tableBenchmark(benchmark::State &state, Rules rules, bool spread)
{
    for (auto _ : state) {
        ValueTable::Options options;
        options.spread = spread;
        ValueTable table(rules, options);
        benchmark::DoNotOptimize(table.startValue());
        state.counters["tableMB"] = static_cast<double>(table.memoryBytes()) / (1024.0 * 1024.0);
    }
    state.counters["peakMB"] = peakMegabytes();
}

void BM_TableOurs(benchmark::State &state)
{
    tableBenchmark(state, Rules::Ours, false);
}
void BM_TableTournament(benchmark::State &state)
{
    tableBenchmark(state, Rules::Tournament, false);
}
void BM_TableOursWithSpread(benchmark::State &state)
{
    tableBenchmark(state, Rules::Ours, true);
}
BENCHMARK(BM_TableOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TableTournament)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_TableOursWithSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

const ValueTable &sharedTable()
{
    static const ValueTable table(Rules::Ours);
    return table;
}

// Two positions in turn, so that every query solves its turn afresh: the
// empty sheet (the most open categories, the most work) and a sheet with
// Chance filled.
void queryBenchmark(benchmark::State &state, int rollsLeft)
{
    Advisor advisor(sharedTable());
    Position positions[2];
    positions[1].open = kAllOpen & ~categoryBit(kChance);
    const std::array<int, 5> dice{2, 3, 3, 5, 6};
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(advisor.choices(positions[n++ & 1], rollsLeft, dice));
    }
}

void BM_QueryKeepsTwoRollsLeft(benchmark::State &state)
{
    queryBenchmark(state, 2);
}
void BM_QueryKeepsOneRollLeft(benchmark::State &state)
{
    queryBenchmark(state, 1);
}
void BM_QueryCategories(benchmark::State &state)
{
    queryBenchmark(state, 0);
}
BENCHMARK(BM_QueryKeepsTwoRollsLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryKeepsOneRollLeft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryCategories)->Unit(benchmark::kMicrosecond);

void BM_Simulate(benchmark::State &state)
{
    const Simulator simulator(sharedTable());
    std::uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(simulator.run(static_cast<std::uint64_t>(state.range(0)), seed++));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Simulate)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
