// The memory a simulation holds: this program counts every byte it takes
// from the heap (operator new is replaced below), so that a run of many
// games can be weighed against a run of few.

#include "simulator.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void *take(std::size_t size, std::size_t alignment)
{
    void *p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size ? size : 1)
                  : std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) /
                                                      alignment * alignment);
    if (!p)
        throw std::bad_alloc();
    const std::size_t live = g_live += malloc_usable_size(p);
    std::size_t peak = g_peak;
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void give(void *p) noexcept
{
    if (!p)
        return;
    g_live -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void *operator new(std::size_t size)
{
    return take(size, 0);
}
void *operator new[](std::size_t size)
{
    return take(size, 0);
}
void *operator new(std::size_t size, std::align_val_t alignment)
{
    return take(size, static_cast<std::size_t>(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return take(size, static_cast<std::size_t>(alignment));
}
void operator delete(void *p) noexcept
{
    give(p);
}
void operator delete[](void *p) noexcept
{
    give(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    give(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    give(p);
}
void operator delete(void *p, std::align_val_t) noexcept
{
    give(p);
}
void operator delete[](void *p, std::align_val_t) noexcept
{
    give(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept
{
    give(p);
}
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept
{
    give(p);
}

namespace kwintessa::advisor {
namespace {

// The most heap a run of `games` holds on top of what was taken before it.
std::size_t peakOfRun(const Simulator &simulator, std::uint64_t games)
{
    const std::size_t before = g_live;
    g_peak = before;
    const SimulationSummary s = simulator.run(games, 3, 2);
    EXPECT_EQ(s.games, games);
    return g_peak - before;
}

// Ten times the games in batches of 2000: not one byte more per added game.
TEST(SimulationMemory, StaysFlatInTheNumberOfGames)
{
    const ValueTable table(Rules::Ours);
    const Simulator simulator(table, 2000);
    const std::size_t few = peakOfRun(simulator, 4000);
    const std::size_t many = peakOfRun(simulator, 40000);
    EXPECT_LT(many, few + 36000) << few << " bytes for 4000 games, " << many << " for 40000";
}

} // namespace
} // namespace kwintessa::advisor
