#include "picturewindow.h"
#include "splashscreen.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using kwintessa::PictureWindow;
using kwintessa::TSplashScreen;

// The splash screen greets the player at start and closes itself on its timer.
class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    // A borderless window of 601 x 334 whose picture fills it.
    void isBorderlessWithItsPictureFillingIt()
    {
        TSplashScreen splash;
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash.size(), QSize(601, 334));
        auto *picture = splash.findChild<PictureWindow *>(QStringLiteral("CoolForm1"));
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), splash.rect());
        QVERIFY(picture->hasPicture());
    }

    // The timer counts 5000 ms from the creation of the window, not from its showing.
    void timerRunsFromCreation()
    {
        TSplashScreen splash;
        auto *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 5000);
        QVERIFY(!splash.isVisible());
    }

    // Every firing hides the window, and a hidden window stays hidden. Once
    // the greeting has been shown and closed the timer stops, so an idle game
    // is never woken; until it has been shown the timer goes on, for the main
    // window may be activated only after the first firing.
    void firingHides_data()
    {
        QTest::addColumn<bool>("shownBeforeFirstFiring");
        QTest::addColumn<bool>("shownBeforeSecondFiring");
        QTest::addColumn<bool>("runsAtTheEnd");
        QTest::newRow("shown, one firing") << true << false << false;
        QTest::newRow("shown after the first firing") << false << true << false;
        QTest::newRow("never shown") << false << false << true;
    }
    void firingHides()
    {
        QFETCH(bool, shownBeforeFirstFiring);
        QFETCH(bool, shownBeforeSecondFiring);
        QFETCH(bool, runsAtTheEnd);
        TSplashScreen splash;
        auto *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
        for (bool shown : {shownBeforeFirstFiring, shownBeforeSecondFiring}) {
            if (shown) {
                splash.show();
                QVERIFY(QTest::qWaitForWindowExposed(&splash));
            }
            if (!timer->isActive())
                break;
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
            QVERIFY(!splash.isVisible());
        }
        QCOMPARE(timer->isActive(), runsAtTheEnd);
    }

    // Shown centred on the desktop, without blocking the other windows.
    void centredOnDesktopAndNotModal()
    {
        TSplashScreen splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.frameGeometry().center(), splash.screen()->geometry().center());
        QVERIFY(!splash.isModal());
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"
