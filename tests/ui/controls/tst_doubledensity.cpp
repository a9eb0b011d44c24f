#include "diepainter.h"
#include "dieview.h"
#include "holdbox.h"
#include "imagebutton.h"
#include "picturepanel.h"
#include "picturewindow.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "tickslider.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace kwintessa;

namespace {

// True when some 2 x 2 block of device pixels, aligned on a logical pixel, is
// not one colour: the picture holds detail finer than a logical pixel, so it
// was drawn for this density rather than enlarged from a coarser drawing.
bool hasDetailFinerThanALogicalPixel(const QImage &image, const QRect &area)
{
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                return true;
        }
    return false;
}

using Maker = std::function<QWidget *()>;

} // namespace

Q_DECLARE_METATYPE(Maker)

class TestDoubleDensity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void controlsAreDrawnForTheScreenDensity_data();
    void controlsAreDrawnForTheScreenDensity();

private:
    QTemporaryDir m_dir;
    QString m_svg; // a disc: curved edges to find detail on
};

// This program runs with QT_SCALE_FACTOR=2.
void TestDoubleDensity::initTestCase()
{
    QWidget probe;
    QCOMPARE(probe.devicePixelRatioF(), 2.0);
    m_svg = m_dir.filePath(QStringLiteral("disc.svg"));
    QFile file(m_svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' "
               "viewBox='0 0 40 40'><circle cx='20' cy='20' r='15' fill='#000080'/></svg>");
}

void TestDoubleDensity::controlsAreDrawnForTheScreenDensity_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QRect>("detailArea"); // logical pixels
    QTest::newRow("die") << Maker([] {
        auto *die = new DieView;
        die->setFace(5);
        return die;
    }) << QRect(0, 0, 66, 66);
    QTest::newRow("rounded button") << Maker([] {
        auto *button = new RoundedButton;
        button->setText(QStringLiteral("Roll Dice"));
        button->resize(137, 33);
        return button;
    }) << QRect(0, 0, 137, 33);
    QTest::newRow("ticked hold box") << Maker([] {
        auto *box = new HoldBox;
        box->setChecked(true);
        box->resize(22, 22);
        return box;
    }) << QRect(1, 1, 20, 20);
    QTest::newRow("shadow label") << Maker([] {
        return new ShadowLabel(QStringLiteral("Score Board"));
    }) << QRect(0, 0, 40, 12);
    QTest::newRow("category button") << Maker([] {
        auto *button = new ImageButton;
        button->setPictureProvider(
            [](qreal dpr, bool greyed) { return categoryPicture(13, dpr, greyed); });
        button->resize(97, 22);
        return button;
    }) << QRect(8, 4, 80, 14);
    const QString svg = m_svg;
    QTest::newRow("picture panel") << Maker([svg] {
        auto *panel = new PicturePanel;
        panel->setPicture(svg);
        panel->resize(40, 40);
        return panel;
    }) << QRect(0, 0, 40, 40);
    QTest::newRow("picture window") << Maker([svg] {
        auto *face = new PictureWindow;
        face->setPicture(svg);
        face->resize(40, 40);
        return face;
    }) << QRect(0, 0, 40, 40);
    QTest::newRow("slider") << Maker([] {
        auto *slider = new TickSlider;
        slider->setRange(1, 6);
        slider->resize(65, 40);
        return slider;
    }) << QRect(0, 0, 65, 40);
}

// At twice the density every painted control grabs at twice its logical size
// and shows detail finer than a logical pixel where it draws curves, text or
// pictures.
void TestDoubleDensity::controlsAreDrawnForTheScreenDensity()
{
    QFETCH(Maker, make);
    QFETCH(QRect, detailArea);
    const std::unique_ptr<QWidget> control(make());
    const QPixmap grabbed = control->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    QCOMPARE(grabbed.size(), control->size() * 2);
    const QImage image = grabbed.toImage();
    const QRect device(detailArea.topLeft() * 2, detailArea.size() * 2);
    QVERIFY(hasDetailFinerThanALogicalPixel(image, device));
}

QTEST_MAIN(TestDoubleDensity)
#include "tst_doubledensity.moc"
