#include "imageprobe.h"
#include "shadowlabel.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using kwintessa::ShadowLabel;

namespace {

const QColor Fill(0, 128, 255);
const QColor Ink(0, 0, 160);
const QColor Aqua(0, 255, 255);

QFont boldFont(int pixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

class TestShadowLabel : public QObject
{
    Q_OBJECT
private slots:
    void rightAlignedLabelKeepsItsRightEdge_data();
    void rightAlignedLabelKeepsItsRightEdge();
    void markupIsShownAsPlainText();
    void shadowFallsOnePixelUpAndLeft_data();
    void shadowFallsOnePixelUpAndLeft();
    void defaultShadowIsThePaletteLight();
    void labelIsOpaqueInItsColour();
    void doubleClickIsReported();
};

void TestShadowLabel::rightAlignedLabelKeepsItsRightEdge_data()
{
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<bool>("changeFont");
    QTest::newRow("right-aligned, text 0 -> 25") << true << false;
    QTest::newRow("right-aligned, larger font") << true << true;
    QTest::newRow("left-aligned, text 0 -> 25") << false << false;
    QTest::newRow("left-aligned, larger font") << false << true;
}

// A label is sized to its text. When the text or the font changes, a
// right-aligned label keeps its right edge and grows to the left (a result
// column), a left-aligned one keeps its left edge.
void TestShadowLabel::rightAlignedLabelKeepsItsRightEdge()
{
    QFETCH(bool, rightAligned);
    QFETCH(bool, changeFont);
    QWidget sheet;
    sheet.resize(200, 100);
    auto *label = new ShadowLabel(QStringLiteral("0"), &sheet);
    if (rightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->move(104, 56);
    const QRect before = label->geometry();

    if (changeFont)
        label->setFont(boldFont(24));
    else
        label->setText(QStringLiteral("25"));
    const QRect after = label->geometry();

    QVERIFY(after.width() > before.width());
    QCOMPARE(after.size(), label->sizeHint());
    QCOMPARE(after.top(), before.top());
    if (rightAligned) {
        QCOMPARE(after.right(), before.right());
        QVERIFY(after.left() < before.left());
    } else {
        QCOMPARE(after.left(), before.left());
    }
    const QRect ink = probe::inkBounds(probe::grabImage(*label), label->color());
    QVERIFY(!ink.isNull());
    QVERIFY(ink.width() <= after.width());
}

// The text is never read as markup: "<b>x</b>" shows all eight characters,
// and the label is sized to them.
void TestShadowLabel::markupIsShownAsPlainText()
{
    ShadowLabel markup;
    markup.setFont(boldFont(16));
    markup.setText(QStringLiteral("<b>x</b>"));
    ShadowLabel single;
    single.setFont(boldFont(16));
    single.setText(QStringLiteral("x"));
    QCOMPARE(markup.textFormat(), Qt::PlainText);
    QCOMPARE(markup.text(), QStringLiteral("<b>x</b>"));
    const QRect markupInk = probe::inkBounds(probe::grabImage(markup), markup.color());
    const QRect singleInk = probe::inkBounds(probe::grabImage(single), single.color());
    QVERIFY2(markupInk.width() > 5 * singleInk.width(),
             qPrintable(QStringLiteral("%1 %2").arg(markupInk.width()).arg(singleInk.width())));
    QVERIFY(markup.width() > 5 * single.width() / 2);
    QCOMPARE(QAccessible::queryAccessibleInterface(&markup)->text(QAccessible::Name),
             QStringLiteral("<b>x</b>"));
}

void TestShadowLabel::shadowFallsOnePixelUpAndLeft_data()
{
    QTest::addColumn<bool>("shadow");
    QTest::newRow("shadow label") << true;
    QTest::newRow("plain label") << false;
}

// The text has a copy in the shadow colour one pixel up and one to the left;
// with the shadow off there is none and the label is a pixel smaller.
void TestShadowLabel::shadowFallsOnePixelUpAndLeft()
{
    QFETCH(bool, shadow);
    ShadowLabel label;
    label.setFont(boldFont(24));
    label.setText(QStringLiteral("Score Board"));
    label.setColor(Fill);
    label.setTextColor(Ink);
    label.setShadowColor(Aqua);
    const QSize withShadow = label.size();
    label.setShadowEnabled(shadow);
    QCOMPARE(label.size(), withShadow - (shadow ? QSize(0, 0) : QSize(1, 1)));

    const QImage shown = probe::grabImage(label);
    const QRect text = probe::boundsOfColour(shown, Ink, 16);
    const QRect shade = probe::boundsOfColour(shown, Aqua, 16);
    QVERIFY(!text.isNull());
    if (!shadow) {
        QVERIFY(shade.isNull());
        return;
    }
    QCOMPARE(shade.topLeft(), text.topLeft() - QPoint(1, 1));
    // The text hides most of its shadow: what shows lies up and left of it.
    QVERIFY(shade.bottom() <= text.bottom() && shade.right() <= text.right());
    QCOMPARE(label.size(), label.sizeHint());
}

// Unless told otherwise the shadow takes the palette's light colour, white
// in the usual scheme.
void TestShadowLabel::defaultShadowIsThePaletteLight()
{
    ShadowLabel label(QStringLiteral("Top Half"));
    QCOMPARE(label.shadowColor(), label.palette().color(QPalette::Light));
    QPalette pal = label.palette();
    pal.setColor(QPalette::Light, QColor(250, 240, 10));
    label.setPalette(pal);
    label.setFont(boldFont(24));
    label.setColor(Fill);
    label.setTextColor(Ink);
    QVERIFY(!probe::boundsOfColour(probe::grabImage(label), QColor(250, 240, 10), 16).isNull());
}

// The whole label is painted in its colour, which defaults to its container's
// background and can be set apart from it.
void TestShadowLabel::labelIsOpaqueInItsColour()
{
    QWidget container;
    QPalette pal = container.palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 255));
    container.setPalette(pal);
    auto *label = new ShadowLabel(QStringLiteral("TOTAL :"), &container);
    QCOMPARE(label->color(), QColor(0, 128, 255));
    label->setColor(QColor(120, 20, 20));
    const QImage shown = probe::grabImage(*label);
    QCOMPARE(probe::distance(shown.pixel(0, 0), QColor(120, 20, 20)), 0);
    QCOMPARE(
        probe::distance(shown.pixel(label->width() - 1, label->height() - 1), QColor(120, 20, 20)),
        0);
}

// A double click on the label raises doubleClicked(); a single click does not.
void TestShadowLabel::doubleClickIsReported()
{
    ShadowLabel label(QStringLiteral("Score Board"));
    QSignalSpy spy(&label, &ShadowLabel::doubleClicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(spy.isEmpty());
    QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!spy.isEmpty());
}

QTEST_MAIN(TestShadowLabel)
#include "tst_shadowlabel.moc"
