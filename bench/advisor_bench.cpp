// The advisor's costs: building the whole table (wall time on every core,
// and the memory it holds), reading the strategy the program ships, the
// exact final scores, one query for a position, and simulated games.
//
//   advisor_bench --benchmark_filter=Table
//
// Each table run reports the table's own bytes ("tableMB"), what the process
// holds resident for it once built ("residentMB": resident memory with the
// table alive less before it was made) and the peak resident memory of the
// process ("peakMB"; run a table benchmark alone to read it for one table).
// BM_TableInGame builds the table as the game does when it must: one thread,
// single precision, with the variances.
// BM_ShippedQuery* time Advisor::choices() over the shipped table with and
// without the deviations.

#include "advisor.h"
#include "exactdistribution.h"
#include "shippedstrategy.h"
#include "simulator.h"
#include "strategydata.h"
#include "valuetable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

using namespace kwintessa::advisor;

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

// Resident memory of the process now (the second field of statm, in pages).
double residentMegabytes()
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

void tableBenchmark(benchmark::State &state, Rules rules, ValueTable::Options options)
{
    // The first table shows what a process pays for one: once it is freed
    // the allocator keeps blocks of its size on its heap, not in maps of
    // their own, and the later tables' figures tell of that instead.
    double resident = -1;
    for (auto _ : state) {
        const double before = residentMegabytes();
        ValueTable table(rules, options);
        benchmark::DoNotOptimize(table.startValue());
        if (resident < 0)
            resident = residentMegabytes() - before;
        state.counters["tableMB"] = static_cast<double>(table.memoryBytes()) / kMegabyte;
    }
    state.counters["residentMB"] = resident;
    state.counters["peakMB"] = peakMegabytes();
}

ValueTable::Options withSpread()
{
    ValueTable::Options options;
    options.spread = true;
    return options;
}

ValueTable::Options asInTheGame()
{
    ValueTable::Options options;
    options.threads = 1;
    options.spread = true;
    options.storage = ValueTable::Storage::Single;
    return options;
}

void BM_TableOurs(benchmark::State &state)
{
    tableBenchmark(state, Rules::Ours, {});
}
void BM_TableTournament(benchmark::State &state)
{
    tableBenchmark(state, Rules::Tournament, {});
}
void BM_TableOursWithSpread(benchmark::State &state)
{
    tableBenchmark(state, Rules::Ours, withSpread());
}
void BM_TableInGame(benchmark::State &state)
{
    tableBenchmark(state, Rules::Ours, asInTheGame());
}
BENCHMARK(BM_TableInGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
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
// What the first F6 of a run costs the engine: the shipped bytes checked and
// read into a table and the final scores.
void BM_ReadShippedStrategy(benchmark::State &state)
{
    for (auto _ : state) {
        const StrategyData data = StrategyData::read(shippedStrategy(), Rules::Ours);
        if (data.empty())
            state.SkipWithError("the shipped strategy was refused");
        benchmark::DoNotOptimize(data.table.get());
    }
}
BENCHMARK(BM_ReadShippedStrategy)->Unit(benchmark::kMillisecond);

// The optimal player's exact final scores from the game's table: on every
// core as the build makes them, and on one as the engine does when it must.
void BM_ExactDistribution(benchmark::State &state)
{
    ValueTable::Options options;
    options.storage = ValueTable::Storage::Single;
    const ValueTable table(Rules::Ours, options);
    ExactDistribution::Options exact;
    exact.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactDistribution::compute(table, exact).size());
    state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_ExactDistribution)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void queryBenchmark(benchmark::State &state, int rollsLeft)
{
    Advisor advisor(sharedTable());
    Position positions[2];
    positions[1].open = kAllOpen & ~categoryBit(kwintessa::Category::Chance);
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

// The same queries as the game asks them, of the shipped table: without the
// deviations (its values alone, argument 0) and with them (1).
const ValueTable &shippedTable(bool deviations)
{
    static const StrategyData data = StrategyData::read(shippedStrategy(), Rules::Ours);
    static const std::unique_ptr<ValueTable> valuesOnly =
        data.empty() ? nullptr
                     : ValueTable::overSingle(Rules::Ours, data.table->singleValues(),
                                              data.table->cellCount());
    return deviations || !valuesOnly ? *data.table : *valuesOnly;
}

void shippedQueryBenchmark(benchmark::State &state, int rollsLeft)
{
    if (StrategyData::read(shippedStrategy(), Rules::Ours).empty()) {
        state.SkipWithError("the shipped strategy was refused");
        return;
    }
    Advisor advisor(shippedTable(state.range(0) != 0));
    Position positions[2];
    positions[1].open = kAllOpen & ~categoryBit(kwintessa::Category::Chance);
    const std::array<int, 5> dice{2, 3, 3, 5, 6};
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(advisor.choices(positions[n++ & 1], rollsLeft, dice));
}

void BM_ShippedQueryKeepsTwoRollsLeft(benchmark::State &state)
{
    shippedQueryBenchmark(state, 2);
}
void BM_ShippedQueryKeepsOneRollLeft(benchmark::State &state)
{
    shippedQueryBenchmark(state, 1);
}
void BM_ShippedQueryCategories(benchmark::State &state)
{
    shippedQueryBenchmark(state, 0);
}
BENCHMARK(BM_ShippedQueryKeepsTwoRollsLeft)
    ->ArgName("deviations")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedQueryKeepsOneRollLeft)
    ->ArgName("deviations")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedQueryCategories)
    ->ArgName("deviations")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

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
