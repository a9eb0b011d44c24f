#include "diepainter.h"
#include "dieview.h"
#include "imageprobe.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using kwintessa::DieView;

namespace {

// The number of separate dark spots (4-connected pixels darker than a die's
// outline) in a picture: the pips of a die.
int darkSpots(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    auto dark = [&](int x, int y) { return probe::lightness(image.pixel(x, y)) < 90; };
    int spots = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * w + x] || !dark(x, y))
                continue;
            ++spots;
            std::vector<QPoint> stack{{x, y}};
            seen[size_t(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                        continue;
                    char &mark = seen[size_t(n.y()) * w + n.x()];
                    if (!mark && dark(n.x(), n.y())) {
                        mark = 1;
                        stack.push_back(n);
                    }
                }
            }
        }
    }
    return spots;
}

const QColor Blue(0, 128, 255);

} // namespace

class TestDieView : public QObject
{
    Q_OBJECT
private slots:
    void startsAsAOneOfDefaultSize();
    void showsAsManyPipsAsItsFace_data();
    void showsAsManyPipsAsItsFace();
    void ignoresFacesOutsideOneToSix_data();
    void ignoresFacesOutsideOneToSix();
    void colourShowsAroundTheDie();
    void clickIsALeftReleaseInside_data();
    void clickIsALeftReleaseInside();
    void accessibleNameAndFace();
    void accessibleAsAPictureThatCanBePressed();
    void adviceMarkStaysInTheCorner();
    void categoryPicturesShowTheirDice_data();
    void categoryPicturesShowTheirDice();
};

// A new die shows a one and is the 66 x 66 control of the table.
void TestDieView::startsAsAOneOfDefaultSize()
{
    DieView die;
    QCOMPARE(die.face(), 1);
    QCOMPARE(die.size(), QSize(66, 66));
    QCOMPARE(die.sizeHint(), QSize(66, 66));
    die.setColor(Blue);
    QCOMPARE(darkSpots(probe::grabImage(die)), 1);
}

void TestDieView::showsAsManyPipsAsItsFace_data()
{
    QTest::addColumn<int>("face");
    for (int face = 1; face <= 6; ++face)
        QTest::addRow("face %d", face) << face;
}

// Each face is drawn with its own number of pips, and every face looks
// different from every other.
void TestDieView::showsAsManyPipsAsItsFace()
{
    QFETCH(int, face);
    DieView die;
    die.setColor(Blue);
    die.setFace(face);
    QCOMPARE(die.face(), face);
    const QImage shown = probe::grabImage(die);
    QCOMPARE(darkSpots(shown), face);
    for (int other = 1; other <= 6; ++other) {
        if (other == face)
            continue;
        DieView second;
        second.setColor(Blue);
        second.setFace(other);
        QVERIFY2(probe::grabImage(second) != shown, qPrintable(QString::number(other)));
    }
}

void TestDieView::ignoresFacesOutsideOneToSix_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("seven") << 7;
    QTest::newRow("negative") << -3;
}

// Values outside 1..6 leave the face and its picture alone.
void TestDieView::ignoresFacesOutsideOneToSix()
{
    QFETCH(int, value);
    DieView die;
    die.setColor(Blue);
    die.setFace(4);
    const QImage before = probe::grabImage(die);
    die.setFace(value);
    QCOMPARE(die.face(), 4);
    QCOMPARE(probe::grabImage(die), before);
}

// The control's colour fills the one-pixel margin and the corners the die's
// rounded edge leaves free; the die itself stays white. Without a colour of
// its own the die takes its container's background.
void TestDieView::colourShowsAroundTheDie()
{
    QWidget container;
    QPalette pal = container.palette();
    pal.setColor(QPalette::Window, QColor(10, 120, 40));
    container.setPalette(pal);
    auto *die = new DieView(&container);
    QCOMPARE(die->color(), QColor(10, 120, 40));

    for (const QColor &colour : {Blue, QColor(200, 30, 90)}) {
        die->setColor(colour);
        const QImage image = probe::grabImage(*die);
        for (const QPoint corner : {QPoint(0, 0), QPoint(2, 2), QPoint(65, 0), QPoint(63, 63),
                                    QPoint(33, 0), QPoint(0, 33)}) {
            QVERIFY2(probe::distance(image.pixel(corner), colour) == 0,
                     qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        }
        // Between the pips of a one the die's face is white.
        QVERIFY(probe::distance(image.pixel(20, 33), QColor(Qt::white)) < 8);
    }
}

void TestDieView::clickIsALeftReleaseInside_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("left, inside") << Qt::LeftButton << QPoint(33, 33) << QPoint(33, 33) << true;
    QTest::newRow("left, on the margin") << Qt::LeftButton << QPoint(0, 0) << QPoint(0, 0) << true;
    QTest::newRow("left, released outside")
        << Qt::LeftButton << QPoint(33, 33) << QPoint(80, 33) << false;
    QTest::newRow("right button") << Qt::RightButton << QPoint(33, 33) << QPoint(33, 33) << false;
}

// clicked() comes from a left button pressed and released on the die.
void TestDieView::clickIsALeftReleaseInside()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, clicked);
    DieView die;
    QSignalSpy spy(&die, &DieView::clicked);
    QTest::mousePress(&die, button, {}, pressAt);
    QTest::mouseRelease(&die, button, {}, releaseAt);
    QCOMPARE(!spy.isEmpty(), clicked);
    QCOMPARE(die.face(), 1);
}

// Screen readers know a die by its objectName until its owner names it (with
// its face, in the owner's language); a turning die's faces say nothing of
// their own, so a reader is not told of every tick.
void TestDieView::accessibleNameAndFace()
{
    DieView die;
    die.setObjectName(QStringLiteral("Dice3"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&die);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Dice3"));
    die.setFace(6);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Dice3"));
    QCOMPARE(iface->text(QAccessible::Description), QString());
    die.setAccessibleName(QStringLiteral("Third die"));
    die.setObjectName(QStringLiteral("Dice3C"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Third die"));
}

// A screen reader hears a die as a picture, and can press it as a click
// does (which stops a turning die).
void TestDieView::accessibleAsAPictureThatCanBePressed()
{
    DieView die;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&die);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicked(&die, &DieView::clicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

// The advice mark is off at first; switched on, it changes only the top-right
// corner of the control and shows gold there; switched off, the die is as
// before.
void TestDieView::adviceMarkStaysInTheCorner()
{
    DieView die;
    die.setColor(Blue);
    die.setFace(5);
    QVERIFY(!die.adviceMark());
    const QImage plain = probe::grabImage(die);

    die.setAdviceMark(true);
    const QImage marked = probe::grabImage(die);
    const QRect changed = probe::differenceBounds(plain, marked);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(QRect(66 - 12, 0, 12, 12).contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(changed.x())
                                                                         .arg(changed.y())
                                                                         .arg(changed.width())
                                                                         .arg(changed.height())));
    const QRgb centre = marked.pixel(changed.center());
    QVERIFY(qRed(centre) > 200 && qGreen(centre) > 150 && qBlue(centre) < 80);

    die.setAdviceMark(false);
    QCOMPARE(probe::grabImage(die), plain);
}

void TestDieView::categoryPicturesShowTheirDice_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("faces");
    for (int face = 1; face <= 6; ++face)
        QTest::addRow("upper %d", face) << face << QSize(16, 16) << QList<int>{face};
    QTest::newRow("3 of a kind") << 7 << QSize(84, 16) << QList<int>{5, 5, 5, 0, 0};
    QTest::newRow("4 of a kind") << 8 << QSize(84, 16) << QList<int>{5, 5, 5, 5, 0};
    QTest::newRow("full house") << 9 << QSize(84, 16) << QList<int>{5, 5, 5, 2, 2};
    QTest::newRow("small straight") << 10 << QSize(84, 16) << QList<int>{1, 2, 3, 4, 0};
    QTest::newRow("large straight") << 11 << QSize(84, 16) << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("five of a kind") << 12 << QSize(84, 16) << QList<int>{1, 1, 1, 1, 1};
    QTest::newRow("chance") << 13 << QSize(84, 16) << QList<int>{5, 1, 4, 2, 6};
}

// A category's picture has the size of its button's picture and shows, in
// each 16-pixel slot, a die with the listed number of pips; a blank slot stays
// transparent. The greyed picture shows the same dice, muted.
void TestDieView::categoryPicturesShowTheirDice()
{
    QFETCH(int, category);
    QFETCH(QSize, size);
    QFETCH(QList<int>, faces);
    const QPixmap picture = kwintessa::categoryPicture(category, 1.0);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);

    // Pips are counted on a die drawn four times larger, where they are
    // clearly apart; the 16-pixel slots are checked for a die or for nothing.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage large =
        kwintessa::categoryPicture(category, 4.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(large.size(), size * 4);
    for (int slot = 0; slot < faces.size(); ++slot) {
        const QRect area(slot * 17, 0, 16, 16);
        const QImage slotImage = image.copy(area);
        const QRect opaque = probe::boundsWhere(slotImage, [](QRgb p) { return qAlpha(p) > 0; });
        if (faces[slot] == 0) {
            QVERIFY2(opaque.isNull(), qPrintable(QString::number(slot)));
            continue;
        }
        QVERIFY(opaque.width() >= 15 && opaque.height() >= 15);
        QImage onBlue(64, 64, QImage::Format_ARGB32);
        onBlue.fill(Blue);
        QPainter(&onBlue).drawImage(0, 0, large.copy(area.x() * 4, 0, 64, 64));
        QCOMPARE(darkSpots(onBlue), faces[slot]);
    }
    const QImage greyed = kwintessa::categoryPicture(category, 1.0, true)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(greyed.size(), image.size());
    QVERIFY(greyed != image);
    QVERIFY(probe::boundsWhere(greyed, [](QRgb p) { return qAlpha(p) > 0; }) ==
            probe::boundsWhere(image, [](QRgb p) { return qAlpha(p) > 0; }));
}

QTEST_MAIN(TestDieView)
#include "tst_dieview.moc"
