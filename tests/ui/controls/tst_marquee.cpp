#include "marquee.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QTimer>

using kwintessa::Marquee;

namespace {

// Over the pixels of one column of device pixels, the largest distance of any
// channel from `background`: 0 when the whole column shows the background.
int inkInColumn(const QImage &image, int x, QRgb background)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb p = image.pixel(x, y);
        ink = qMax(ink, qAbs(qRed(p) - qRed(background)));
        ink = qMax(ink, qAbs(qGreen(p) - qGreen(background)));
        ink = qMax(ink, qAbs(qBlue(p) - qBlue(background)));
    }
    return ink;
}

bool columnHasColour(const QImage &image, int x, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        if ((image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK))
            return true;
    }
    return false;
}

} // namespace

class TestMarquee : public QObject
{
    Q_OBJECT
private slots:
    void timerRunsOnlyWhileVisible();
    void screenReaderReadsTheWholeText();
    void textMovesLeftAndComesBackAtTheRight_data();
    void textMovesLeftAndComesBackAtTheRight();
    void newTextStartsAtTheRightEdge();
    void textIsDrawnAtItsOffset();
    void edgesFadeIntoTheBackground_data();
    void edgesFadeIntoTheBackground();
};

// The strip moves one pixel every 50 ms, but only while it can be seen: hiding
// it, or the window it sits in, stops the timer, and showing it starts it again.
// A screen reader reads the moving text whole, as the banner's name.
void TestMarquee::screenReaderReadsTheWholeText()
{
    Marquee marquee;
    marquee.setText(QStringLiteral("You've reached a high score."));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&marquee);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("You've reached a high score."));
    marquee.setText(QStringLiteral("Bravo"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Bravo"));
}

void TestMarquee::timerRunsOnlyWhileVisible()
{
    QWidget window;
    window.resize(200, 40);
    auto *marquee = new Marquee(&window);
    marquee->setGeometry(10, 10, 120, 18);
    marquee->setText(QStringLiteral("Good luck"));
    QVERIFY(!marquee->isRunning());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(marquee->isRunning());
    const auto timers = marquee->findChildren<QTimer *>();
    QVERIFY(std::any_of(timers.begin(), timers.end(),
                        [](const QTimer *t) { return t->isActive() && t->interval() == 50; }));
    const int before = marquee->offset();
    QTRY_VERIFY(marquee->offset() < before);

    marquee->hide();
    QVERIFY(!marquee->isRunning());
    marquee->show();
    QVERIFY(marquee->isRunning());

    window.hide();
    QVERIFY(!marquee->isRunning());
    const int hiddenAt = marquee->offset();
    QTest::qWait(3 * Marquee::kTickMs);
    QCOMPARE(marquee->offset(), hiddenAt);
    window.show();
    QVERIFY(marquee->isRunning());
}

void TestMarquee::textMovesLeftAndComesBackAtTheRight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("short text, wide strip") << 161 << QStringLiteral("Hi");
    QTest::newRow("text wider than the strip")
        << 40 << QStringLiteral("For all who rolled the dice with us");
}

// The text starts just outside the right edge, moves one pixel to the left per
// tick while any of it is still inside the strip, and once its last column has
// left at the left edge it starts again just outside the right edge.
void TestMarquee::textMovesLeftAndComesBackAtTheRight()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    Marquee marquee;
    marquee.resize(width, 18);
    marquee.setText(text);
    const int textWidth = QFontMetrics(marquee.font()).horizontalAdvance(text);
    QVERIFY(textWidth > 0);

    QCOMPARE(marquee.offset(), width);
    for (int previous = marquee.offset(); previous + textWidth > 1; previous = marquee.offset()) {
        marquee.step();
        QCOMPARE(marquee.offset(), previous - 1);
    }
    // The last column of the text is at x 0; the next tick takes it out.
    QCOMPARE(marquee.offset() + textWidth, 1);
    marquee.step();
    QCOMPARE(marquee.offset(), width);
    marquee.step();
    QCOMPARE(marquee.offset(), width - 1);
}

// A different text starts again from the right edge; setting the same text
// again leaves a moving text where it is.
void TestMarquee::newTextStartsAtTheRightEdge()
{
    Marquee marquee;
    marquee.resize(105, 18);
    marquee.setText(QStringLiteral("Well done"));
    for (int i = 0; i < 30; ++i)
        marquee.step();
    QCOMPARE(marquee.offset(), 75);
    marquee.setText(QStringLiteral("Well done"));
    QCOMPARE(marquee.offset(), 75);
    marquee.setText(QStringLiteral("Bien joué"));
    QCOMPARE(marquee.offset(), 105);
}

// What is painted follows offset(): left of the text's start the strip shows
// only its background, and the text's first letter is inked just after it.
void TestMarquee::textIsDrawnAtItsOffset()
{
    Marquee marquee;
    marquee.resize(160, 24);
    marquee.setBackgroundColor(Qt::white);
    marquee.setTextColor(Qt::black);
    marquee.setText(QStringLiteral("HHHH"));
    while (marquee.offset() > 80)
        marquee.step();

    const QImage image = marquee.grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QRgb white = qRgb(255, 255, 255);
    int firstInk = -1;
    for (int x = 0; x < image.width() && firstInk < 0; ++x) {
        if (inkInColumn(image, x, white) > 0)
            firstInk = x;
    }
    const int stem = QFontMetrics(marquee.font()).leftBearing(QLatin1Char('H'));
    QVERIFY2(qAbs(firstInk / dpr - (80 + stem)) <= 1.0,
             qPrintable(QStringLiteral("first ink at %1").arg(firstInk / dpr)));
}

void TestMarquee::edgesFadeIntoTheBackground_data()
{
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QColor>("background");
    QTest::newRow("yellow on navy") << QColor(Qt::yellow) << QColor(0, 0, 128);
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white);
}

// Near each end the text blends into the background: the outermost pixel shows
// the background only, the pixel 15 px inwards the pure text colour, and the
// pixels between a mixture of the two.
void TestMarquee::edgesFadeIntoTheBackground()
{
    QFETCH(QColor, textColor);
    QFETCH(QColor, background);

    // A row of underscores is one unbroken bar, so every column has ink.
    Marquee marquee;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(60);
    marquee.setFont(font);
    marquee.resize(200, 100);
    marquee.setTextColor(textColor);
    marquee.setBackgroundColor(background);
    marquee.setText(QString(40, QLatin1Char('_')));
    while (marquee.offset() > 0)
        marquee.step();

    const QImage image = marquee.grab().toImage();
    const int dpr = qRound(image.devicePixelRatio());
    const QRgb bg = background.rgb();
    const int last = image.width() - 1;
    const int fade = Marquee::kFadeWidth * dpr;

    for (int edge : {0, last})
        QCOMPARE(inkInColumn(image, edge, bg), 0);
    // 15 px in the text has its own colour; one pixel further out it has not yet.
    for (auto [inside, outwards] : {std::pair{fade, -1}, std::pair{last - fade, 1}}) {
        QVERIFY(columnHasColour(image, inside, textColor.rgb()));
        QVERIFY(!columnHasColour(image, inside + outwards, textColor.rgb()));
    }
    const int full = inkInColumn(image, image.width() / 2, bg);
    for (int between : {fade / 2, last - fade / 2}) {
        const int ink = inkInColumn(image, between, bg);
        QVERIFY2(ink > 0 && ink < full, qPrintable(QString::number(ink)));
    }
    // The blend grows steadily from each edge inwards.
    for (int i = 1; i <= fade; ++i) {
        QVERIFY(inkInColumn(image, i, bg) >= inkInColumn(image, i - 1, bg));
        QVERIFY(inkInColumn(image, last - i, bg) >= inkInColumn(image, last - i + 1, bg));
    }
}

QTEST_MAIN(TestMarquee)
#include "tst_marquee.moc"
