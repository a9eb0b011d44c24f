// What start-up makes ahead of the windows: the program's icon, rendered on a
// thread, and the style whose standard icons are read when first looked at.
// Both must show exactly what the direct way shows.

#include "deferrediconstyle.h"
#include "programicon.h"
#include "svgart.h"

#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace kwintessa;

namespace {

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ProgramIconTest : public QObject
{
    Q_OBJECT

private slots:
    // The frame's icon holds each size desktops ask for, each the picture
    // rendered at that size, not a scaled copy of another.
    void iconHoldsThePictureAtEachSize()
    {
        ProgramIcon program;
        const QIcon icon = program.icon();
        QList<QSize> expected;
        for (int side : ProgramIcon::kSides)
            expected << QSize(side, side);
        QCOMPARE(icon.availableSizes(), expected);
        for (int side : ProgramIcon::kSides) {
            const QPixmap direct =
                SvgArt::pixmap(QStringLiteral(":/icons/kwintessa.svg"), QSize(side, side));
            QCOMPARE(argb(icon.pixmap(side)), argb(direct));
        }
    }

    // Made and dropped without ever being asked for: the thread is joined.
    void anIconNeverAskedForEndsCleanly() { ProgramIcon unused; }

    void standardIconsAreFusions_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("side");
        QTest::newRow("menu bar overflow")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning) << 32;
        QTest::newRow("dialog OK") << int(QStyle::SP_DialogOkButton) << 16;
        QTest::newRow("arrow up") << int(QStyle::SP_ArrowUp) << 24;
    }
    // Read late, a standard icon is the one Fusion gives, in every mode, for
    // as long as the icon is kept, even after the widget that asked is gone.
    void standardIconsAreFusions()
    {
        QFETCH(int, which);
        QFETCH(int, side);
        const auto pixmap = QStyle::StandardPixmap(which);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        DeferredIconStyle style;
        auto asker = std::make_unique<QPushButton>();
        const QIcon direct = fusion->standardIcon(pixmap, nullptr, asker.get());
        const QIcon deferred = style.standardIcon(pixmap, nullptr, asker.get());
        asker.reset();
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.availableSizes(), direct.availableSizes());
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            QCOMPARE(argb(deferred.pixmap(side, mode)), argb(direct.pixmap(side, mode)));
    }
};

QTEST_MAIN(ProgramIconTest)
#include "tst_programicon.moc"
