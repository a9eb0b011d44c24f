#include "imageprobe.h"
#include "roundedbutton.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

using kwintessa::RoundedButton;

namespace {

const QColor Fill(0, 128, 255);
const QColor Caption(255, 255, 0);
const QColor HotTrack(0, 0, 128);

// A button like the table's roll button: bold 16-pixel caption, yellow on
// blue, navy while hovered; the new-game button has a 35-pixel caption.
void dress(RoundedButton &button, const QString &text, int width, int pixelSize = 16)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    button.setFont(font);
    button.setText(text);
    button.resize(width, 33);
    button.setColor(Fill);
    button.setTextColor(Caption);
    button.setHotTrackColor(HotTrack);
}

void hover(QWidget &widget, bool inside)
{
    if (inside) {
        const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
        QEnterEvent enter(at, at, widget.mapToGlobal(at));
        QCoreApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &leave);
    }
}

// The caption's pixels: those far from the fill and from the outline's
// light and dark shades, i.e. anywhere inside the rounded ends.
QRect captionInk(const QImage &image, const QColor &colour)
{
    return probe::boundsOfColour(image, colour, 40);
}

} // namespace

class TestRoundedButton : public QObject
{
    Q_OBJECT
private slots:
    void longCaptionsAreElided_data();
    void longCaptionsAreElided();
    void captionTakesHotTrackColourWhileHovered_data();
    void captionTakesHotTrackColourWhileHovered();
    void pressedCaptionMovesOnePixel();
    void outlineFollowsFlatHoverAndPress_data();
    void outlineFollowsFlatHoverAndPress();
    void colourFillsTheRoundedBody();
    void onlyTheRoundedBodyTakesClicks_data();
    void onlyTheRoundedBodyTakesClicks();
};

void TestRoundedButton::longCaptionsAreElided_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << QStringLiteral("Roll Dice") << 137 << 16 << false;
    QTest::newRow("French fits") << QStringLiteral("Arrêter les dés") << 160 << 16 << false;
    QTest::newRow("French too long") << QStringLiteral("Arrêter les dés") << 90 << 16 << true;
    QTest::newRow("far too long") << QStringLiteral("Lancer les dés encore une fois") << 137 << 16
                                  << true;
    // The new-game button: 233 pixels, a 35-pixel caption that fills it.
    QTest::newRow("New Game") << QStringLiteral("New Game") << 233 << 35 << false;
    QTest::newRow("Nouveau Jeu") << QStringLiteral("Nouveau Jeu") << 233 << 35 << false;
    QTest::newRow("Nouveau Jeu, narrower") << QStringLiteral("Nouveau Jeu") << 200 << 35 << true;
}

// A caption that fits inside the rounded body is drawn whole and centred; one
// that does not is cut and ends with "…", staying on one line inside the body.
// The button still carries the whole caption (text and accessible name).
void TestRoundedButton::longCaptionsAreElided()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(int, pixelSize);
    QFETCH(bool, elided);
    RoundedButton button;
    dress(button, caption, width, pixelSize);
    const QImage shown = probe::grabImage(button);
    const QRect ink = captionInk(shown, Caption);
    QVERIFY(!ink.isNull());
    QPainterPath body;
    const qreal radius = qMin(width / 8.0, button.height() / 2.0);
    body.addRoundedRect(QRectF(button.rect()).adjusted(1, 1, -1, -1), radius, radius);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (probe::distance(shown.pixel(x, y), Caption) <= 40)
                QVERIFY2(body.contains(QPointF(x + 0.5, y + 0.5)),
                         qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
    QVERIFY(ink.height() <= QFontMetrics(button.font()).height());

    // The drawing equals that of some start of the caption followed by "…",
    // or of the whole caption: search the starts rather than assume a cut.
    int matchingPrefix = -1;
    for (int length = caption.size(); length >= 0 && matchingPrefix < 0; --length) {
        RoundedButton other;
        const QString text =
            length == caption.size() ? caption : caption.left(length) + QChar(0x2026);
        dress(other, text, 4 * width, pixelSize);
        const QRect otherInk = captionInk(probe::grabImage(other), Caption);
        // Text may fall on a different sub-pixel position: allow one pixel.
        const bool sameSize = qAbs(otherInk.width() - ink.width()) <= 1 &&
                              qAbs(otherInk.height() - ink.height()) <= 1;
        if (sameSize && !elided == (length == caption.size()))
            matchingPrefix = length;
    }
    QVERIFY(matchingPrefix >= 0);
    if (!elided)
        QVERIFY(qAbs(ink.left() - (width - 1 - ink.right())) <= 2);

    QCOMPARE(button.text(), caption);
    QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), caption);
}

void TestRoundedButton::captionTakesHotTrackColourWhileHovered_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("hotTrack");
    QTest::newRow("resting") << false << false << false;
    QTest::newRow("hovered") << true << false << true;
    QTest::newRow("hovered and pressed") << true << true << false;
    QTest::newRow("pressed, pointer gone") << false << true << false;
}

// The caption is drawn in the font colour, and in the hot-track colour only
// while the pointer is over the button and it is not pressed.
void TestRoundedButton::captionTakesHotTrackColourWhileHovered()
{
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(bool, hotTrack);
    RoundedButton button;
    dress(button, QStringLiteral("Roll Dice"), 137);
    hover(button, hovered);
    button.setDown(pressed);
    QCOMPARE(button.isHovered(), hovered);
    const QImage shown = probe::grabImage(button);
    const QRect hot = probe::boundsOfColour(shown, HotTrack, 10);
    const QRect plain = probe::boundsOfColour(shown, Caption, 10);
    QCOMPARE(!hot.isNull(), hotTrack);
    QCOMPARE(!plain.isNull(), !hotTrack);

    hover(button, false);
    button.setDown(false);
    QVERIFY(probe::boundsOfColour(probe::grabImage(button), HotTrack, 10).isNull());
}

// Pressed, the caption moves one pixel right and one down and keeps its shape.
void TestRoundedButton::pressedCaptionMovesOnePixel()
{
    RoundedButton button;
    dress(button, QStringLiteral("Roll Dice"), 137);
    const QImage up = probe::grabImage(button);
    button.setDown(true);
    const QImage down = probe::grabImage(button);
    const QRect before = captionInk(up, Caption);
    const QRect after = captionInk(down, Caption);
    QVERIFY(!before.isNull());
    QCOMPARE(after, before.translated(1, 1));
    const QRect inner = before.adjusted(1, 1, -1, -1);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            QCOMPARE(down.pixel(x + 1, y + 1), up.pixel(x, y));
}

void TestRoundedButton::outlineFollowsFlatHoverAndPress_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("edge"); // 0 none, 1 raised, -1 sunken
    QTest::newRow("raised button") << false << false << false << 1;
    QTest::newRow("raised button, hovered") << false << true << false << 1;
    QTest::newRow("pressed button") << false << true << true << -1;
    QTest::newRow("flat, pointer away") << true << false << false << 0;
    QTest::newRow("flat, hovered") << true << true << false << 1;
    QTest::newRow("flat, pressed") << true << true << true << -1;
}

// A button's outline is light at the top and dark at the bottom (raised), the
// other way round while pressed (sunken); a flat button shows no outline until
// the pointer is over it.
void TestRoundedButton::outlineFollowsFlatHoverAndPress()
{
    QFETCH(bool, flat);
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(int, edge);
    RoundedButton button;
    dress(button, QString(), 137);
    button.setFlat(flat);
    hover(button, hovered);
    button.setDown(pressed);
    const QImage shown = probe::grabImage(button);
    const int x = 137 / 2;
    const int fill = probe::lightness(Fill.rgb());
    const int top = probe::lightness(shown.pixel(x, 0)) - fill;
    const int bottom = probe::lightness(shown.pixel(x, 32)) - fill;
    const QString seen = QStringLiteral("top %1 bottom %2").arg(top).arg(bottom);
    if (edge == 0) {
        QVERIFY2(probe::distance(shown.pixel(x, 1), Fill) <= 2, qPrintable(seen));
        QVERIFY2(probe::distance(shown.pixel(x, 31), Fill) <= 2, qPrintable(seen));
    } else {
        QVERIFY2(top * edge > 20, qPrintable(seen));
        QVERIFY2(bottom * edge < -20, qPrintable(seen));
    }
}

// The body is filled with the button's colour; the corners outside its
// rounded ends (diameter a quarter of the width) are not painted.
void TestRoundedButton::colourFillsTheRoundedBody()
{
    RoundedButton button;
    dress(button, QString(), 137);
    QPalette pal = button.palette();
    pal.setColor(QPalette::Window, QColor(0, 160, 0));
    button.setPalette(pal);
    const QImage shown = probe::grabImage(button);
    QCOMPARE(probe::distance(shown.pixel(68, 16), Fill), 0);
    QCOMPARE(probe::distance(shown.pixel(4, 16), Fill), 0);
    const QColor behind = button.palette().color(QPalette::Window);
    QCOMPARE(probe::distance(shown.pixel(0, 0), behind), 0);
    QCOMPARE(probe::distance(shown.pixel(136, 32), behind), 0);
    // The corner radius is 137 / 8 but the ends are clamped to half the
    // height: a point 2 pixels in from the corner is still outside.
    QCOMPARE(probe::distance(shown.pixel(2, 2), behind), 0);

    button.setColor(QColor(200, 0, 0));
    QCOMPARE(probe::distance(probe::grabImage(button).pixel(68, 16), QColor(200, 0, 0)), 0);
}

void TestRoundedButton::onlyTheRoundedBodyTakesClicks_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("centre") << QPoint(68, 16) << true;
    QTest::newRow("left end, middle") << QPoint(1, 16) << true;
    QTest::newRow("top edge, middle") << QPoint(68, 1) << true;
    QTest::newRow("top-left corner") << QPoint(1, 1) << false;
    QTest::newRow("bottom-right corner") << QPoint(135, 31) << false;
}

// A click counts inside the rounded rectangle only, not in the cut corners.
void TestRoundedButton::onlyTheRoundedBodyTakesClicks()
{
    QFETCH(QPoint, at);
    QFETCH(bool, clicked);
    RoundedButton button;
    dress(button, QStringLiteral("Roll Dice"), 137);
    QSignalSpy spy(&button, &RoundedButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, at);
    QCOMPARE(!spy.isEmpty(), clicked);
}

QTEST_MAIN(TestRoundedButton)
#include "tst_roundedbutton.moc"
