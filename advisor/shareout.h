#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kwintessa::advisor {

// The number of threads to use: `requested`, or every core when it is 0.
inline unsigned threadsOrAll(unsigned requested)
{
    return requested ? requested : std::max(1u, std::thread::hardware_concurrency());
}

// Shares the items 0 .. count - 1 out between up to `threads` threads, the
// calling one included, and returns once all are done. Each thread runs
// work(take) once; take() hands out the next item not yet taken, or a value
// of at least `count` once none is left. Whatever a thread needs for itself
// (a solver, scratch rows) is made inside `work`.
template <class Work> void shareOut(std::size_t count, unsigned threads, Work work)
{
    std::atomic<std::size_t> next{0};
    auto take = [&next] { return next++; };
    auto run = [&] { work(take); };
    const std::size_t helpers = std::min<std::size_t>(threads, count);
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < helpers; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread &t : pool)
        t.join();
}

} // namespace kwintessa::advisor
