// The rhythm of the dice while the advisor's table is computed: the game's
// main window with its advisor, as the program puts them together, rolls its
// dice and records when each 60 ms tick of its dice clock runs. Each round
// is a span in which the advisor's engine computes its table afresh (a new
// engine without the shipped strategy each time, so that it must compute, and
// an advisor window asking it as the game's does) and a quiet span of the
// same length right after; the standard deviation of the tick intervals of
// each kind is printed:
//
//   dice_jitter [rounds] [busy threads]     (defaults 4 and 0; run on X)
//
// With busy threads the measurement runs beside that many threads of
// ordinary priority that keep a processor busy three quarters of the time,
// as other programs on a busy machine would: the table then competes with
// them for the time the game leaves, and the dice must not notice.
//
// Output: "idle_sd_ms X p95_ms Y intervals N", "busy_sd_ms X p95_ms Y
// intervals N" and "table_ms X" (wall time of one computation, median of the
// rounds). Beside the standard deviation, p95 is the 95th percentile of the
// intervals' distance from their mean: the deviation feels a single late tick
// strongly, the percentile does not.

#include "adviceengine.h"
#include "advisorwindow.h"
#include "gameadvice.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace kwintessa;

namespace {

struct Spread
{
    double sd = 0;
    double p95 = 0;
    std::size_t count = 0;
};

// The deviation of the intervals between consecutive ticks of each span.
Spread intervals(const std::vector<std::vector<qint64>> &spans)
{
    std::vector<double> gaps;
    for (const auto &ticks : spans) {
        for (std::size_t i = 1; i < ticks.size(); ++i)
            gaps.push_back(static_cast<double>(ticks[i] - ticks[i - 1]) / 1e6);
    }
    Spread s;
    s.count = gaps.size();
    if (gaps.size() < 2)
        return s;
    double mean = 0;
    for (double g : gaps)
        mean += g;
    mean /= static_cast<double>(gaps.size());
    double sum = 0;
    std::vector<double> distance;
    for (double g : gaps) {
        sum += (g - mean) * (g - mean);
        distance.push_back(std::abs(g - mean));
    }
    s.sd = std::sqrt(sum / static_cast<double>(gaps.size() - 1));
    std::sort(distance.begin(), distance.end());
    s.p95 = distance[distance.size() * 95 / 100];
    return s;
}

// Runs the event loop for `ms` milliseconds, or until `done` holds (looked at
// every 20 ms). QTest::qWait would sleep between its rounds of events and
// delay the very ticks being timed.
template <class Done> void runEvents(int ms, Done done)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(20);
    if (ms > 0)
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void runFor(int ms)
{
    runEvents(ms, [] { return false; });
}

} // namespace

// Keeps a processor busy 15 ms out of every 20 until `stop`.
void keepBusy(const std::atomic<bool> &stop)
{
    using Clock = std::chrono::steady_clock;
    while (!stop) {
        const auto until = Clock::now() + std::chrono::milliseconds(15);
        while (Clock::now() < until) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const int loadThreads = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;

    TForm1 form1;
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1)) {
        std::fprintf(stderr, "dice_jitter: the window was not shown\n");
        return 1;
    }
    auto *clock = form1.findChild<QTimer *>(QStringLiteral("DiceClock"));
    if (!clock) {
        std::fprintf(stderr, "dice_jitter: no dice clock\n");
        return 1;
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int i = 0; i < loadThreads; ++i)
        load.emplace_back(keepBusy, std::cref(stop));
    QElapsedTimer time;
    time.start();
    std::vector<qint64> *recording = nullptr;
    QObject::connect(clock, &QTimer::timeout, [&] {
        if (recording)
            recording->push_back(time.nsecsElapsed());
    });
    form1.Rollclick(); // the dice turn until the next press
    runFor(1000);

    std::vector<std::vector<qint64>> idle;
    std::vector<std::vector<qint64>> busy;
    std::vector<double> tableMs;
    for (int round = 0; round < rounds; ++round) {
        busy.emplace_back();
        auto engine = std::make_unique<advisor::AdviceEngine>(advisor::StrategyBytes{},
                                                              deliverThroughEventLoop());
        auto advisor = std::make_unique<AdvisorWindow>(*engine, &form1);
        const qint64 started = time.nsecsElapsed();
        recording = &busy.back();
        advisor->requestTable();
        runEvents(0, [&] { return advisor->isReady(); });
        recording = nullptr;
        const double took = static_cast<double>(time.nsecsElapsed() - started) / 1e6;
        tableMs.push_back(took);
        advisor.reset();
        engine.reset();

        // A quiet span as long, right after: what else runs on the machine
        // changes slowly, so the two spans of a round see much the same.
        idle.emplace_back();
        recording = &idle.back();
        runFor(std::max(1000, static_cast<int>(took)));
        recording = nullptr;
    }
    form1.Rollclick();
    stop = true;
    for (std::thread &t : load)
        t.join();

    const Spread quiet = intervals(idle);
    const Spread loaded = intervals(busy);
    std::sort(tableMs.begin(), tableMs.end());
    std::printf("idle_sd_ms %.2f p95_ms %.2f intervals %zu\n", quiet.sd, quiet.p95, quiet.count);
    std::printf("busy_sd_ms %.2f p95_ms %.2f intervals %zu\n", loaded.sd, loaded.p95, loaded.count);
    std::printf("table_ms %.0f\n", tableMs[tableMs.size() / 2]);
    return 0;
}
