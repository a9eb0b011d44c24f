#pragma once

#include "scoredistribution.h"
#include "strategydata.h"
#include "valuetable.h"

#include <functional>
#include <memory>
#include <string>

namespace kwintessa::advisor {

// The optimal-play engine of a run of the game: the one owner of the game's
// table (single precision, with every state's variance, 4.7 MB) and of the
// optimal player's final scores, and of all the work that makes them. The
// advisor window and the review ask it for them and subscribe; they hold no
// thread, cache or memory call of their own.
//
// Nothing happens until something asks. The first request reads the
// strategy the program ships (StrategyData), at once and on the caller's
// thread: a few milliseconds, whatever else the machine runs. When the
// shipped bytes are missing, broken or another engine's, the engine computes
// instead, on one thread of its own at the lowest priority (lowpriority.h)
// so that it takes only time the game does not want: the table (two to three
// seconds), and the final scores only once asked for (a few seconds, and some
// 200 MB while they are worked out). That thread is the first to wait when
// other programs keep the processors busy; an owner that waits for the
// computation itself (a test of it) may have it run at ordinary priority. Once computed work is
// published, the memory it used is given back to the system (malloc_trim, which locks every heap of
// the process: it runs where the owner's tasks run, see `deliver`).
//
// Listeners are told each time the table or the final scores arrive: from a
// request, on its caller's thread; from the engine's own thread, through
// `deliver` when the owner gave one (a task to run on the owner's thread,
// such as its event loop), or on that thread itself. A listener is never
// called once unsubscribe() has returned. Destroying the engine stops a
// computation at its next state and waits for it.
class AdviceEngine
{
public:
    using Task = std::function<void()>;
    using Deliver = std::function<void(Task)>;
    using Listener = std::function<void()>;

    enum class Origin
    {
        None,     // nothing asked for yet, or still computing
        Shipped,  // read from the shipped strategy
        Computed, // computed by this run
    };

    enum class Priority
    {
        Background, // the lowest there is: the game's
        Ordinary,   // the caller's own
    };

    explicit AdviceEngine(StrategyBytes shipped = {}, Deliver deliver = {},
                          Priority priority = Priority::Background);
    ~AdviceEngine();
    AdviceEngine(const AdviceEngine &) = delete;
    AdviceEngine &operator=(const AdviceEngine &) = delete;

    // Asks for the table; a second request changes nothing.
    void requestTable();
    // Asks for the table and the final scores.
    void requestDistribution();

    // What has arrived so far; null until then.
    std::shared_ptr<const ValueTable> table() const;
    std::shared_ptr<const ScoreDistribution> distribution() const;
    Origin origin() const;
    // Whether the engine's thread is at work.
    bool computing() const;
    // Why the shipped strategy was not used; empty when it was, or before
    // the first request.
    std::string shippedProblem() const;

    // Returns the listener's id for unsubscribe().
    int subscribe(Listener listener);
    void unsubscribe(int id);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

} // namespace kwintessa::advisor
