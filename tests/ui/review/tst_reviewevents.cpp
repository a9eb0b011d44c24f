// What the review tells a screen reader when the language or the game
// changes: each chart's description changed, and the description then holds
// the new figures. Run on a real accessibility bus (on_accessibility_bus.sh
// of the main window's tests): only there does Qt send accessibility events.

#include "adviceengine.h"
#include "gamerecord.h"
#include "reviewwindow.h"
#include "shippedstrategy.h"

#include "game.h"

#include <QAccessible>
#include <QTest>

#include <memory>

using namespace kwintessa;

namespace {

struct Heard
{
    QObject *object = nullptr;
    QString description; // after the event
};

QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::DescriptionChanged)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    heard.append({event->object(), iface ? iface->text(QAccessible::Description) : QString()});
}

// A game of `turns` turns, one roll each as the dice land, entered in the
// categories in order.
advisor::GameRecord playedTurns(int turns)
{
    Game game(29);
    advisor::GameRecord record;
    record.observe(game);
    for (int t = 1; t <= turns; ++t) {
        game.pressRoll();
        game.pressRoll();
        while (game.anyDieMoving())
            game.tickDice();
        record.observe(game);
        game.enterScore(static_cast<Category>(t));
        record.observe(game);
    }
    return record;
}

} // namespace

class ReviewEventsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(listen);
        // Qt turns to the accessibility bus once the event loop runs: a minute
        // at the most, on a busy machine.
        for (int i = 0; i < 600 && !QAccessible::isActive(); ++i)
            QTest::qWait(100);
        if (!QAccessible::isActive()) {
            if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
                QFAIL("the accessibility bus never answered");
            QSKIP("no accessibility bus: Qt sends no accessibility events");
        }
    }

    void chartsTellTheirNewFigures_data()
    {
        QTest::addColumn<bool>("french"); // the language switched, or the game changed
        QTest::newRow("the language switched") << true;
        QTest::newRow("another look at the game") << false;
    }

    void chartsTellTheirNewFigures()
    {
        QFETCH(bool, french);
        advisor::AdviceEngine engine(advisor::shippedStrategy());
        review::ReviewWindow window(engine, playedTurns(3));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        heard.clear();
        if (french)
            window.setLanguage(Language::French);
        else
            window.setRecord(playedTurns(13)); // now over: the percentile is told
        for (const char *name : {"ReviewCourse", "ReviewTurnLoss", "ReviewDistribution"}) {
            const QWidget *chart = window.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY(chart);
            QStringList told;
            for (const Heard &h : heard) {
                if (h.object == chart)
                    told << h.description;
            }
            QVERIFY2(!told.isEmpty(), name);
            QCOMPARE(told.last(), chart->accessibleDescription());
        }
        const QWidget *course = window.findChild<QWidget *>(QStringLiteral("ReviewCourse"));
        QVERIFY2(course->accessibleDescription().contains(french ? QStringLiteral("au tour")
                                                                 : QStringLiteral("after turn 13")),
                 qPrintable(course->accessibleDescription()));
    }
};

QTEST_MAIN(ReviewEventsTest)
#include "tst_reviewevents.moc"
