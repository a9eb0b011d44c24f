#include "picture.h"
#include "picturepanel.h"
#include "picturewindow.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kwintessa::Picture;
using kwintessa::PicturePanel;
using kwintessa::PictureWindow;

namespace {

// A 20 x 10 picture: red left half, blue right half, as PNG or as SVG.
QString writePicture(const QTemporaryDir &dir, const QString &format)
{
    const QString path = dir.filePath(QStringLiteral("halves.") + format);
    if (format == QLatin1String("svg")) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' "
                   "viewBox='0 0 20 10'><rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
                   "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/></svg>");
        return path;
    }
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    return image.save(path) ? path : QString();
}

// The colour at a point given in the widget's logical pixels.
QColor colourAt(const QImage &image, QPointF logical)
{
    const QPointF device = logical * image.devicePixelRatio();
    return image.pixelColor(int(device.x()), int(device.y()));
}

} // namespace

class TestPictureControls : public QObject
{
    Q_OBJECT
private slots:
    void pictureIsRenderedOncePerSizeAndRatio_data();
    void pictureIsRenderedOncePerSizeAndRatio();
    void panelStretchesItsPicture_data();
    void panelStretchesItsPicture();
    void windowShowsItsPictureUnscaledAtTheTopLeft_data();
    void windowShowsItsPictureUnscaledAtTheTopLeft();
    void windowLosesItsFrame_data();
    void windowLosesItsFrame();
    void leftDragMovesTheWindow_data();
    void leftDragMovesTheWindow();

private:
    QTemporaryDir m_dir;
};

void TestPictureControls::pictureIsRenderedOncePerSizeAndRatio_data()
{
    panelStretchesItsPicture_data();
}

// The same size at the same ratio gives the very pixmap rendered before;
// another ratio renders it again, at that density.
void TestPictureControls::pictureIsRenderedOncePerSizeAndRatio()
{
    QFETCH(QString, format);
    Picture picture;
    picture.load(writePicture(m_dir, format));
    const QPixmap first = picture.pixmap(QSize(40, 20), 1.0);
    QCOMPARE(first.size(), QSize(40, 20));
    QCOMPARE(first.toImage().pixelColor(5, 10), QColor(Qt::red));
    QCOMPARE(picture.pixmap(QSize(40, 20), 1.0).cacheKey(), first.cacheKey());

    const QPixmap dense = picture.pixmap(QSize(40, 20), 2.0);
    QVERIFY(dense.cacheKey() != first.cacheKey());
    QCOMPARE(dense.size(), QSize(80, 40));
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    QCOMPARE(dense.toImage().pixelColor(75, 35), QColor(Qt::blue));
    QCOMPARE(picture.pixmap(QSize(40, 20), 2.0).cacheKey(), dense.cacheKey());
}

void TestPictureControls::panelStretchesItsPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("raster") << QStringLiteral("png");
    QTest::newRow("vector") << QStringLiteral("svg");
}

// The panel's picture fills it from corner to corner, whatever its own size.
void TestPictureControls::panelStretchesItsPicture()
{
    QFETCH(QString, format);
    const QString path = writePicture(m_dir, format);
    QVERIFY(!path.isEmpty());

    QWidget window;
    auto *panel = new PicturePanel(&window);
    panel->setGeometry(0, 0, 233, 265);
    panel->setPicture(path);
    QVERIFY(panel->hasPicture());
    QCOMPARE(panel->sizeHint(), QSize(20, 10));

    const QImage image = panel->grab().toImage();
    QCOMPARE(colourAt(image, {1, 1}), QColor(Qt::red));
    // A stretched raster blends across its red-blue border; look clear of it.
    QCOMPARE(colourAt(image, {95, 263}), QColor(Qt::red));
    QCOMPARE(colourAt(image, {140, 1}), QColor(Qt::blue));
    QCOMPARE(colourAt(image, {232, 264}), QColor(Qt::blue));
}

void TestPictureControls::windowShowsItsPictureUnscaledAtTheTopLeft_data()
{
    panelStretchesItsPicture_data();
}

// The picture keeps its own size and sits in the top-left corner; the rest of
// the window shows the window colour.
void TestPictureControls::windowShowsItsPictureUnscaledAtTheTopLeft()
{
    QFETCH(QString, format);
    const QString path = writePicture(m_dir, format);
    QVERIFY(!path.isEmpty());

    QWidget window;
    auto *face = new PictureWindow(&window);
    face->setGeometry(0, 0, 60, 40);
    face->setPicture(path);
    QCOMPARE(face->sizeHint(), QSize(20, 10));

    const QImage image = face->grab().toImage();
    const QColor background = face->palette().color(QPalette::Window);
    QCOMPARE(colourAt(image, {0, 0}), QColor(Qt::red));
    QCOMPARE(colourAt(image, {8, 9}), QColor(Qt::red));
    QCOMPARE(colourAt(image, {11, 0}), QColor(Qt::blue));
    QCOMPARE(colourAt(image, {19, 9}), QColor(Qt::blue));
    QCOMPARE(colourAt(image, {20, 5}), background);
    QCOMPARE(colourAt(image, {5, 10}), background);
    QCOMPARE(colourAt(image, {59, 39}), background);
}

enum class Placement
{
    OwnWindow,
    ChildAtCreation,
    MovedIntoWindow
};
Q_DECLARE_METATYPE(Placement)

void TestPictureControls::windowLosesItsFrame_data()
{
    QTest::addColumn<Placement>("placement");
    QTest::newRow("a window by itself") << Placement::OwnWindow;
    QTest::newRow("created in a window") << Placement::ChildAtCreation;
    QTest::newRow("moved into a shown window") << Placement::MovedIntoWindow;
}

// The window the picture sits in has no frame and no title bar.
void TestPictureControls::windowLosesItsFrame()
{
    QFETCH(Placement, placement);
    QWidget window;
    std::unique_ptr<PictureWindow> own;
    PictureWindow *face = nullptr;
    switch (placement) {
    case Placement::OwnWindow:
        own = std::make_unique<PictureWindow>();
        face = own.get();
        QCOMPARE(face->window(), face);
        break;
    case Placement::ChildAtCreation:
        face = new PictureWindow(&window);
        QCOMPARE(face->window(), &window);
        break;
    case Placement::MovedIntoWindow:
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        face = new PictureWindow;
        own.reset(face);
        QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
        face->setParent(&window);
        own.release();
        QCOMPARE(face->window(), &window);
        // Taking the frame off does not leave the window hidden.
        QVERIFY(window.isVisible());
        break;
    }
    QVERIFY(face->window()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestPictureControls::leftDragMovesTheWindow_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QPoint>("expectedMove");
    QTest::newRow("left, right and down") << Qt::LeftButton << QPoint(30, 20) << QPoint(30, 20);
    QTest::newRow("left, left and up") << Qt::LeftButton << QPoint(-25, -7) << QPoint(-25, -7);
    QTest::newRow("right") << Qt::RightButton << QPoint(30, 20) << QPoint(0, 0);
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(30, 20) << QPoint(0, 0);
}

// Pressing the left button on the picture and dragging moves the whole window
// by the distance dragged; dragging with another button leaves it in place.
void TestPictureControls::leftDragMovesTheWindow()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, drag);
    QFETCH(QPoint, expectedMove);

    QWidget window;
    window.resize(300, 200);
    auto *face = new PictureWindow(&window);
    face->setGeometry(0, 0, 300, 200);
    window.move(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    // The pointer's path on the screen; the picture moves under it while dragging.
    const QPoint pressedAt = face->mapToGlobal(QPoint(40, 30));
    QTest::mousePress(face, button, {}, face->mapFromGlobal(pressedAt));
    QTest::mouseMove(face, face->mapFromGlobal(pressedAt + drag / 2));
    QTest::mouseMove(face, face->mapFromGlobal(pressedAt + drag));
    QTest::mouseRelease(face, button, {}, face->mapFromGlobal(pressedAt + drag));
    QCOMPARE(window.pos(), start + expectedMove);
}

QTEST_MAIN(TestPictureControls)
#include "tst_picturecontrols.moc"
