#include "holdbox.h"
#include "imageprobe.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using kwintessa::HoldBox;

namespace {

const QColor Fill(0, 128, 255);

// A hold box as it sits under a die: 65 x 22, caption "Hold".
void dress(HoldBox &box, int width = 65)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    box.setFont(font);
    box.setText(QStringLiteral("Hold"));
    box.resize(width, 22);
    box.setColor(Fill);
}

} // namespace

class TestHoldBox : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheInsideOfTheSquareToggles_data();
    void onlyTheInsideOfTheSquareToggles();
    void looksTheSameEnabledAndDisabled_data();
    void looksTheSameEnabledAndDisabled();
    void tickIsDrawnInsideTheSquare();
    void captionSitsFourPixelsRightOfTheSquare();
    void wholeControlIsFilledWithItsColour();
    void accessibleAsACheckBox();
};

void TestHoldBox::onlyTheInsideOfTheSquareToggles_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("centre of the square") << QPoint(11, 11) << true << true;
    QTest::newRow("just inside, top left") << QPoint(1, 1) << true << true;
    QTest::newRow("just inside, bottom right") << QPoint(20, 20) << true << true;
    QTest::newRow("left border") << QPoint(0, 11) << true << false;
    QTest::newRow("right border") << QPoint(21, 11) << true << false;
    QTest::newRow("top border") << QPoint(11, 0) << true << false;
    QTest::newRow("bottom border") << QPoint(11, 21) << true << false;
    QTest::newRow("gap before the caption") << QPoint(24, 11) << true << false;
    QTest::newRow("on the caption") << QPoint(34, 11) << true << false;
    QTest::newRow("disabled, centre of the square") << QPoint(11, 11) << false << false;
}

// A click strictly inside the 22 x 22 tick square toggles the tick; a click
// on the square's one-pixel border, beside it or on the caption does not, and
// a disabled box ignores every click.
void TestHoldBox::onlyTheInsideOfTheSquareToggles()
{
    QFETCH(QPoint, at);
    QFETCH(bool, enabled);
    QFETCH(bool, toggles);
    QWidget window;
    auto *box = new HoldBox(&window);
    dress(*box);
    box->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(box, &HoldBox::toggled);

    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QCOMPARE(box->isChecked(), toggles);
    QCOMPARE(!spy.isEmpty(), toggles);
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QVERIFY(!box->isChecked());
}

void TestHoldBox::looksTheSameEnabledAndDisabled_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("unticked") << false;
    QTest::newRow("ticked") << true;
}

// A disabled hold box is drawn pixel for pixel like an enabled one, ticked or
// not: the game disables the boxes while the dice turn and they must not
// change look.
void TestHoldBox::looksTheSameEnabledAndDisabled()
{
    QFETCH(bool, checked);
    HoldBox box;
    dress(box);
    box.setChecked(checked);
    const QImage enabled = probe::grabImage(box);
    box.setEnabled(false);
    const QImage disabled = probe::grabImage(box);
    QCOMPARE(disabled, enabled);
    QCOMPARE(box.isChecked(), checked);
}

// The tick changes only the inside of the square, and the tick is dark on the
// square's light ground.
void TestHoldBox::tickIsDrawnInsideTheSquare()
{
    HoldBox box;
    dress(box);
    const QImage off = probe::grabImage(box);
    box.setChecked(true);
    const QImage on = probe::grabImage(box);
    const QRect changed = probe::differenceBounds(off, on);
    QVERIFY(!changed.isEmpty());
    QVERIFY(QRect(1, 1, 20, 20).contains(changed));
    QVERIFY(probe::lightness(off.pixel(11, 11)) > 200);
    QVERIFY(probe::boundsWhere(on.copy(1, 1, 20, 20), [](QRgb p) {
                return probe::lightness(p) < 60;
            }).width() > 8);
}

// The caption starts 4 pixels right of the square, on one line, centred in
// the height; what does not fit is cut at the right edge.
void TestHoldBox::captionSitsFourPixelsRightOfTheSquare()
{
    HoldBox box;
    dress(box);
    const QImage shown = probe::grabImage(box);
    const QRect caption = probe::inkBounds(shown.copy(22, 0, 65 - 22, 22), Fill, 60);
    QVERIFY(!caption.isNull());
    // 26 is where the caption begins; the letter's own side bearing may add
    // a pixel or two.
    QVERIFY2(caption.left() + 22 >= 26 && caption.left() + 22 <= 28,
             qPrintable(QString::number(caption.left() + 22)));
    const int above = caption.top();
    const int below = 21 - caption.bottom();
    QVERIFY2(qAbs(above - below) <= 2, qPrintable(QStringLiteral("%1 %2").arg(above).arg(below)));

    HoldBox narrow;
    dress(narrow, 32);
    narrow.setText(QStringLiteral("Hold Hold Hold"));
    const QRect cut = probe::inkBounds(probe::grabImage(narrow).copy(22, 0, 10, 22), Fill, 60);
    QVERIFY(cut.height() <= caption.height() + 1);
}

// Everything outside the square, caption background included, is the box's
// colour; a box without a colour of its own takes its container's.
void TestHoldBox::wholeControlIsFilledWithItsColour()
{
    QWidget container;
    QPalette pal = container.palette();
    pal.setColor(QPalette::Window, QColor(30, 90, 30));
    container.setPalette(pal);
    auto *box = new HoldBox(&container);
    QCOMPARE(box->color(), QColor(30, 90, 30));
    dress(*box);
    const QImage shown = probe::grabImage(*box);
    for (const QPoint at :
         {QPoint(23, 0), QPoint(24, 11), QPoint(64, 0), QPoint(64, 21), QPoint(50, 21)})
        QCOMPARE(probe::distance(shown.pixel(at), Fill), 0);
}

// Screen readers see a check box named by its caption, with its tick state.
void TestHoldBox::accessibleAsACheckBox()
{
    HoldBox box;
    dress(box);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::CheckBox);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Hold"));
    QVERIFY(!iface->state().checked);
    box.setChecked(true);
    QVERIFY(iface->state().checked);
}

QTEST_MAIN(TestHoldBox)
#include "tst_holdbox.moc"
