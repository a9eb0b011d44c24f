// The rhythm of the dice while the advisor's table is computed: the game's
// main window with its advisor, as the program puts them together, rolls its
// dice and records when each 60 ms tick of its dice clock runs. Quiet spans
// alternate with spans in which the advisor computes its table afresh (a new
// advisor window each time, started as the game starts it); the standard
// deviation of the tick intervals of each kind is printed:
//
//   dice_jitter [rounds]          (default 4; run on X, as the game runs)
//
// Output: "idle_sd_ms X intervals N", "busy_sd_ms X intervals N",
// "table_ms X" (wall time of one computation, median of the rounds).

#include "advisorwindow.h"
#include "tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kwintessa;

namespace {

struct Spread
{
    double sd = 0;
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
    for (double g : gaps)
        sum += (g - mean) * (g - mean);
    s.sd = std::sqrt(sum / static_cast<double>(gaps.size() - 1));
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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;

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
        idle.emplace_back();
        recording = &idle.back();
        runFor(2000);

        busy.emplace_back();
        auto advisor = std::make_unique<AdvisorWindow>(&form1);
        const qint64 started = time.nsecsElapsed();
        recording = &busy.back();
        advisor->startComputing();
        runEvents(0, [&] { return advisor->isReady(); });
        recording = nullptr;
        tableMs.push_back(static_cast<double>(time.nsecsElapsed() - started) / 1e6);
        advisor.reset();
        runFor(300);
    }
    form1.Rollclick();

    const Spread quiet = intervals(idle);
    const Spread loaded = intervals(busy);
    std::sort(tableMs.begin(), tableMs.end());
    std::printf("idle_sd_ms %.2f intervals %zu\n", quiet.sd, quiet.count);
    std::printf("busy_sd_ms %.2f intervals %zu\n", loaded.sd, loaded.count);
    std::printf("table_ms %.0f\n", tableMs[tableMs.size() / 2]);
    return 0;
}
