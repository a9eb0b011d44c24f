// The game's record fed by the real main window through its advisor hook,
// which looks at the game only while no die moves: a whole game clicked
// through the window's own buttons leaves a complete record, with a hold for
// every press of the roll button that had rolls left and the window's final
// score at the end of the review's course; undo through the window takes
// the last entry back and entering again puts it back.

#include "advisor.h"
#include "casualplayer.h"
#include "gamerecord.h"
#include "gamereview.h"
#include "tform1.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace kwintessa;

class RecordFromWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordsAWholeGameClickedThroughTheWindow_data();
    void recordsAWholeGameClickedThroughTheWindow();

private:
    std::unique_ptr<advisor::ValueTable> m_table;
};

void RecordFromWindowTest::initTestCase()
{
    m_table = std::make_unique<advisor::ValueTable>(advisor::Rules::Ours);
}

void RecordFromWindowTest::recordsAWholeGameClickedThroughTheWindow_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::newRow("seed 1") << quint64(1);
    QTest::newRow("seed 2") << quint64(2);
}

void RecordFromWindowTest::recordsAWholeGameClickedThroughTheWindow()
{
    QFETCH(quint64, seed);
    TForm1 form(std::make_unique<Game>(seed));
    advisor::GameRecord record;
    form.setAdvisor(nullptr, [&record](const Game &game) { record.observe(game); });

    test::CasualPlayer player(form);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const test::CasualPlayer::Step step = player.step();
        if (step == test::CasualPlayer::GameOver)
            break;
        if (step == test::CasualPlayer::Waiting)
            QTest::qWait(10); // the window's dice clock
        QVERIFY2(clock.elapsed() < 120000, "the game did not end");
    }

    const GameFields &f = form.game().fields();
    QCOMPARE(f.turncounter, 13);
    QVERIFY(record.complete());
    QCOMPARE(record.entries(), 13);
    int holds = 0;
    for (const advisor::Decision &d : record.decisions())
        holds += d.kind == advisor::Decision::Hold ? 1 : 0;
    QCOMPARE(holds, player.holdsMade());

    advisor::Advisor advisor(*m_table);
    record.rate(advisor);
    QVERIFY(record.fullyRated());
    const advisor::GameReview review(record.decisions(), record.ratings(), m_table->startValue());
    QVERIFY(review.over);
    QCOMPARE(review.finalScore, f.finalscore);
    QCOMPARE(review.course.back().expected, double(f.finalscore));

    // Undo through the window, then the same entry again.
    const int last = record.decisions().back().category;
    const std::size_t size = record.decisions().size();
    form.Undo2Click();
    QCOMPARE(record.entries(), 12);
    QCOMPARE(record.decisions().size(), size - 1);
    player.enter(static_cast<Category>(last));
    QCOMPARE(form.game().fields().turncounter, 13);
    QCOMPARE(record.entries(), 13);
    QCOMPARE(record.decisions().back().category, last);
    record.rate(advisor);
    QVERIFY(record.fullyRated());
}

QTEST_MAIN(RecordFromWindowTest)
#include "tst_recordfromwindow.moc"
