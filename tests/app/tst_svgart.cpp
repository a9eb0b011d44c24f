#include "svgart.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using kwintessa::SvgArt;

namespace {

// A square of one colour, as an SVG file.
bool writeSquare(const QString &path, const char *colour)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' "
                          "viewBox='0 0 32 32'><rect width='32' height='32' fill='") +
               colour + "'/></svg>");
    return true;
}

} // namespace

// The program's icons made from its SVG pictures.
class TestSvgArt : public QObject
{
    Q_OBJECT

private slots:
    void iconShowsWhatTheWholeSetShows_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("mode");
        for (int side : {16, 20, 33, 64, 200, 400}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                QTest::addRow("%d px, %s", side, mode == QIcon::Normal ? "normal" : "disabled")
                    << side << int(mode);
            }
        }
    }
    // Whatever size and state a button or a window asks for, the icon gives
    // the pixmap an icon holding every usual size, rendered beforehand,
    // would give: the same rendered size, scaled alike, greyed alike.
    void iconShowsWhatTheWholeSetShows()
    {
        QFETCH(int, side);
        QFETCH(int, mode);
        const QString resource = QStringLiteral(":/icons/halloffame.svg");
        QIcon whole;
        const QSize own = SvgArt::pixmap(resource).size();
        for (int usual : {16, 20, 24, 32, 40, 48, 64, 128, 256})
            whole.addPixmap(
                SvgArt::pixmap(resource, own.scaled(usual, usual, Qt::KeepAspectRatio)));
        const QIcon icon = SvgArt::icon(resource);
        QVERIFY(!icon.isNull());
        const QSize size(side, side);
        const QImage expected = whole.pixmap(size, QIcon::Mode(mode)).toImage();
        const QImage shown = icon.pixmap(size, QIcon::Mode(mode)).toImage();
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(icon.actualSize(size), whole.actualSize(size));
    }

    // An icon renders a size when it is first asked for, not when it is made:
    // a window nobody has opened costs nothing for its icons. (Seen here by a
    // picture that changes on disk after the icon was made.)
    void iconRendersASizeWhenFirstAskedFor()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("square.svg"));
        QVERIFY(writeSquare(path, "#ff0000"));
        const QIcon icon = SvgArt::icon(path);
        QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
        QVERIFY(writeSquare(path, "#0000ff"));
        QCOMPARE(icon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(icon.pixmap(64).toImage().pixelColor(32, 32), QColor(Qt::blue));
    }

    void noIconFromWhatIsNoSvg()
    {
        QVERIFY(SvgArt::icon(QStringLiteral(":/no/such.svg")).isNull());
        QVERIFY(SvgArt::image(QStringLiteral(":/no/such.svg"), QSize(16, 16)).isNull());
    }

    // An image rendered on another thread is the pixmap rendered here.
    void imageOnAnotherThreadIsThePixmap()
    {
        const QString resource = QStringLiteral(":/icons/kwintessa.svg");
        QImage image;
        std::thread rendering([&] { image = SvgArt::image(resource, QSize(48, 48)); });
        rendering.join();
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
                 SvgArt::pixmap(resource, QSize(48, 48))
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(TestSvgArt)
#include "tst_svgart.moc"
