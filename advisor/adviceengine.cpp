#include "adviceengine.h"

#include "exactdistribution.h"
#include "lowpriority.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kwintessa::advisor {

namespace {

// The computation's freed pages go back to the system rather than stay with
// the process: the double values the table is made from, the solver's
// scratch, and the final scores' states.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

struct AdviceEngine::Core : std::enable_shared_from_this<Core>
{
    StrategyBytes shipped;
    Deliver deliver;
    Priority priority = Priority::Background;

    mutable std::mutex mutex;
    std::shared_ptr<const ValueTable> table;
    std::shared_ptr<const ScoreDistribution> distribution;
    Origin origin = Origin::None;
    std::string problem;
    bool asked = false;              // the first request has been made
    bool distributionWanted = false; // requestDistribution() was called
    bool working = false;            // a worker is running
    std::vector<std::thread> workers;
    std::atomic<bool> cancel{false};

    // Held while listeners are called, so that unsubscribe() waits for a call
    // under way; recursive, so that a listener may subscribe or unsubscribe.
    std::recursive_mutex listenersMutex;
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;

    void startWorker(); // with `mutex` held
    void work();
    void published();
    void notify();
};

void AdviceEngine::Core::startWorker()
{
    working = true;
    // The engine joins its workers before the core goes.
    workers.emplace_back([this] { work(); });
}

void AdviceEngine::Core::work()
{
    if (priority == Priority::Background)
        lowerToBackgroundPriority();
    std::shared_ptr<const ValueTable> made;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        made = table;
    }
    if (!made) {
        // One thread; the game shows two decimals, which single precision
        // keeps, and the deviations that the second moments give.
        ValueTable::Options options;
        options.threads = 1;
        options.spread = true;
        options.storage = ValueTable::Storage::Single;
        options.cancel = &cancel;
        auto computed = std::make_shared<const ValueTable>(Rules::Ours, options);
        if (!computed->complete())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            table = computed;
            origin = Origin::Computed;
        }
        made = std::move(computed);
        published();
    }
    for (;;) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!distributionWanted || distribution) {
                working = false;
                return;
            }
        }
        ExactDistribution::Options options;
        options.threads = 1;
        options.cancel = &cancel;
        std::vector<double> shares = ExactDistribution::compute(*made, options);
        if (shares.empty()) {
            // Cancelled: the engine goes.
            const std::lock_guard<std::mutex> lock(mutex);
            working = false;
            return;
        }
        auto computed =
            std::make_shared<const ScoreDistribution>(ScoreDistribution::exact(std::move(shares)));
        {
            const std::lock_guard<std::mutex> lock(mutex);
            distribution = std::move(computed);
        }
        published();
    }
}

void AdviceEngine::Core::published()
{
    // Run where the owner's tasks run: the trim locks every heap of the
    // process, the game's own included, and a thread of the lowest priority
    // holding such a lock could keep the game waiting.
    Task task = [weak = weak_from_this()] {
        if (const auto core = weak.lock()) {
            giveBackFreedMemory();
            core->notify();
        }
    };
    if (deliver)
        deliver(std::move(task));
    else
        task();
}

void AdviceEngine::Core::notify()
{
    const std::lock_guard<std::recursive_mutex> lock(listenersMutex);
    const std::vector<std::pair<int, Listener>> now = listeners;
    for (const auto &[id, listener] : now) {
        const bool still = std::any_of(listeners.begin(), listeners.end(),
                                       [id = id](const auto &l) { return l.first == id; });
        if (still)
            listener();
    }
}

AdviceEngine::AdviceEngine(StrategyBytes shipped, Deliver deliver, Priority priority)
    : m_core(std::make_shared<Core>())
{
    m_core->shipped = shipped;
    m_core->deliver = std::move(deliver);
    m_core->priority = priority;
}

AdviceEngine::~AdviceEngine()
{
    m_core->cancel = true;
    std::vector<std::thread> workers;
    {
        const std::lock_guard<std::mutex> lock(m_core->mutex);
        workers.swap(m_core->workers);
    }
    for (std::thread &t : workers)
        t.join();
}

void AdviceEngine::requestTable()
{
    Core &core = *m_core;
    {
        const std::lock_guard<std::mutex> lock(core.mutex);
        if (core.asked)
            return;
        core.asked = true;
        StrategyData shipped = StrategyData::read(core.shipped, Rules::Ours, &core.problem);
        if (shipped.empty()) {
            core.startWorker();
            return;
        }
        core.table = std::move(shipped.table);
        core.distribution = std::move(shipped.distribution);
        core.origin = Origin::Shipped;
    }
    core.notify();
}

void AdviceEngine::requestDistribution()
{
    requestTable();
    Core &core = *m_core;
    const std::lock_guard<std::mutex> lock(core.mutex);
    if (core.distributionWanted)
        return;
    core.distributionWanted = true;
    // A worker still making the table goes on with the final scores.
    if (!core.distribution && !core.working)
        core.startWorker();
}

std::shared_ptr<const ValueTable> AdviceEngine::table() const
{
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->table;
}

std::shared_ptr<const ScoreDistribution> AdviceEngine::distribution() const
{
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->distribution;
}

AdviceEngine::Origin AdviceEngine::origin() const
{
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->origin;
}

bool AdviceEngine::computing() const
{
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->working;
}

std::string AdviceEngine::shippedProblem() const
{
    const std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->problem;
}

int AdviceEngine::subscribe(Listener listener)
{
    Core &core = *m_core;
    const std::lock_guard<std::recursive_mutex> lock(core.listenersMutex);
    const int id = core.nextId++;
    core.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AdviceEngine::unsubscribe(int id)
{
    Core &core = *m_core;
    const std::lock_guard<std::recursive_mutex> lock(core.listenersMutex);
    core.listeners.erase(std::remove_if(core.listeners.begin(), core.listeners.end(),
                                        [id](const auto &l) { return l.first == id; }),
                         core.listeners.end());
}

} // namespace kwintessa::advisor
