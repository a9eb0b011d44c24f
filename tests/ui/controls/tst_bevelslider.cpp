#include "bevel.h"
#include "imageprobe.h"
#include "tickslider.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using kwintessa::Bevel;
using kwintessa::TickSlider;

class TestBevelSlider : public QObject
{
    Q_OBJECT
private slots:
    void bevelLetsClicksThroughAndStaysBelow();
    void bevelShapeDecidesWhichEdgesAreDark_data();
    void bevelShapeDecidesWhichEdgesAreDark();
    void sliderPressPicksTheNearestStep_data();
    void sliderPressPicksTheNearestStep();
    void sliderDragFollowsThePointer();
    void sliderShowsATickUnderEveryStep();
    void sliderIsOpaqueInItsColour();
};

// A bevel made after the controls it frames lies beneath them, and clicks on
// it reach whatever is under the pointer.
void TestBevelSlider::bevelLetsClicksThroughAndStaysBelow()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("Under"), &window);
    button->setGeometry(20, 20, 80, 30);
    auto *bevel = new Bevel(Bevel::Raised, &window);
    bevel->setGeometry(0, 0, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.childAt(40, 30), button);
    QCOMPARE(window.childAt(150, 80), nullptr);
    QVERIFY(bevel->testAttribute(Qt::WA_TransparentForMouseEvents));

    QSignalSpy spy(button, &QPushButton::clicked);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 30));
    QVERIFY(!spy.isEmpty());
}

void TestBevelSlider::bevelShapeDecidesWhichEdgesAreDark_data()
{
    QTest::addColumn<Bevel::Shape>("shape");
    QTest::addColumn<bool>("topLeftDark");
    QTest::newRow("raised") << Bevel::Raised << false;
    QTest::newRow("lowered") << Bevel::Lowered << true;
}

// A lowered bevel is dark at the top and left and light at the bottom and
// right; a raised one the other way round. Inside the frame it paints nothing.
void TestBevelSlider::bevelShapeDecidesWhichEdgesAreDark()
{
    QFETCH(Bevel::Shape, shape);
    QFETCH(bool, topLeftDark);
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 255));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.resize(140, 80);
    auto *bevel = new Bevel(shape, &window);
    bevel->setGeometry(10, 10, 113, 57);
    const QImage shown = probe::grabImage(window);
    const int top = probe::lightness(shown.pixel(60, 10));
    const int left = probe::lightness(shown.pixel(10, 40));
    const int bottom = probe::lightness(shown.pixel(60, 66));
    const int right = probe::lightness(shown.pixel(122, 40));
    QCOMPARE(top < bottom, topLeftDark);
    QCOMPARE(left < right, topLeftDark);
    QCOMPARE(probe::distance(shown.pixel(60, 40), QColor(0, 128, 255)), 0);
    QCOMPARE(probe::distance(shown.pixel(11, 11), QColor(0, 128, 255)), 0);
}

void TestBevelSlider::sliderPressPicksTheNearestStep_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("nudge");
    for (int v = 1; v <= 6; ++v)
        QTest::addRow("step %d", v) << v << 0;
    QTest::newRow("a little right of 3") << 3 << 3;
    QTest::newRow("a little left of 5") << 5 << -3;
}

// A press on the slider moves the thumb to the step nearest the pointer and
// reports the new value.
void TestBevelSlider::sliderPressPicksTheNearestStep()
{
    QFETCH(int, target);
    QFETCH(int, nudge);
    TickSlider slider;
    slider.setRange(1, 6);
    slider.setValue(target == 1 ? 6 : 1);
    slider.resize(65, 40);
    QSignalSpy spy(&slider, &TickSlider::valueChanged);
    const int x = qRound(slider.positionOf(target)) + nudge;
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(x, 12));
    QCOMPARE(slider.value(), target);
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().first().toInt(), target);
}

// Dragging with the button held moves the value step by step with the
// pointer, beyond the ends it stays at the end.
void TestBevelSlider::sliderDragFollowsThePointer()
{
    TickSlider slider;
    slider.setRange(1, 6);
    slider.resize(65, 40);
    const int y = 12;
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(qRound(slider.positionOf(1)), y));
    QCOMPARE(slider.value(), 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(slider.positionOf(4), y),
                     slider.mapToGlobal(QPointF(slider.positionOf(4), y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &move);
    QCOMPARE(slider.value(), 4);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(200, y));
    QCOMPARE(slider.value(), 6);
    QVERIFY(!slider.isSliderDown());
}

// Under the thumb's track, each step from the minimum to the maximum has a
// tick mark.
void TestBevelSlider::sliderShowsATickUnderEveryStep()
{
    TickSlider slider;
    slider.setRange(1, 6);
    slider.resize(65, 40);
    slider.setColor(QColor(0, 128, 255));
    const QImage shown = probe::grabImage(slider);
    const QImage ticks = shown.copy(0, 26, 65, 14);
    const QRect all = probe::inkBounds(ticks, QColor(0, 128, 255), 60);
    QVERIFY(!all.isNull());
    for (int v = 1; v <= 6; ++v) {
        const int x = int(slider.positionOf(v));
        QVERIFY2(!probe::inkBounds(ticks.copy(x, 0, 1, 14), QColor(0, 128, 255), 60).isNull(),
                 qPrintable(QString::number(v)));
        // Between two steps there is no mark.
        if (v < 6) {
            const int between = int((slider.positionOf(v) + slider.positionOf(v + 1)) / 2);
            QVERIFY(
                probe::inkBounds(ticks.copy(between, 0, 1, 14), QColor(0, 128, 255), 60).isNull());
        }
    }
}

// The slider's colour fills it everywhere the track and thumb are not.
void TestBevelSlider::sliderIsOpaqueInItsColour()
{
    QWidget container;
    QPalette pal = container.palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 255));
    container.setPalette(pal);
    auto *slider = new TickSlider(&container);
    QCOMPARE(slider->color(), QColor(0, 128, 255));
    slider->resize(65, 40);
    slider->setColor(QColor(90, 0, 90));
    const QImage shown = probe::grabImage(*slider);
    QCOMPARE(probe::distance(shown.pixel(0, 0), QColor(90, 0, 90)), 0);
    QCOMPARE(probe::distance(shown.pixel(64, 39), QColor(90, 0, 90)), 0);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
}

QTEST_MAIN(TestBevelSlider)
#include "tst_bevelslider.moc"
