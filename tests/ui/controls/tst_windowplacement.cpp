// The shared window helpers: the window font and centring on the screen.

#include "centreonscreen.h"
#include "windowfont.h"

#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QWidget>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void centresTheFrameOnTheArea_data();
    void centresTheFrameOnTheArea();
    void windowFontIsTheLaidOutFace();
};

void TestWindowPlacement::centresTheFrameOnTheArea_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QSize>("size");
    QTest::newRow("available, even") << int(kwintessa::ScreenArea::Available) << QSize(200, 100);
    QTest::newRow("whole, odd") << int(kwintessa::ScreenArea::Whole) << QSize(301, 77);
}

// Wherever the window stood, its frame ends up centred on the area.
void TestWindowPlacement::centresTheFrameOnTheArea()
{
    QFETCH(int, area);
    QFETCH(QSize, size);
    QWidget window;
    window.resize(size);
    window.move(3, 5);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto which = kwintessa::ScreenArea(area);
    kwintessa::centreOnScreen(&window, which);
    const QScreen *screen = window.screen();
    const QRect target = which == kwintessa::ScreenArea::Available ? screen->availableGeometry()
                                                                   : screen->geometry();
    QRect expected = window.frameGeometry();
    expected.moveCenter(target.center());
    QTRY_COMPARE(window.frameGeometry(), expected);
    QVERIFY(window.frameGeometry().topLeft() != QPoint(3, 5));
}

// The face the windows are laid out for, at the size asked for, bold only
// when asked.
void TestWindowPlacement::windowFontIsTheLaidOutFace()
{
    const QFont plain = kwintessa::windowFont();
    QCOMPARE(QFontInfo(plain).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(plain.pixelSize(), 11);
    QVERIFY(!plain.bold());
    const QFont bold = kwintessa::windowFont(24, QFont::Bold);
    QCOMPARE(bold.pixelSize(), 24);
    QVERIFY(bold.bold());
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
