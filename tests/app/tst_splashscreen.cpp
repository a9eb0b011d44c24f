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

    // Every firing hides the window; a hidden window stays hidden and the timer goes on.
    void firingHides_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<int>("firings");
        QTest::newRow("shown, one firing") << true << 1;
        QTest::newRow("shown, a second firing") << true << 2;
        QTest::newRow("never shown") << false << 1;
    }
    void firingHides()
    {
        QFETCH(bool, shownFirst);
        QFETCH(int, firings);
        TSplashScreen splash;
        auto *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
        if (shownFirst) {
            splash.show();
            QVERIFY(QTest::qWaitForWindowExposed(&splash));
        }
        for (int i = 0; i < firings; ++i) {
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
            QVERIFY(!splash.isVisible());
            QVERIFY(timer->isActive());
        }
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
