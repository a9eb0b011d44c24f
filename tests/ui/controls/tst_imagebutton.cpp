#include "imagebutton.h"
#include "imageprobe.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using kwintessa::ImageButton;

namespace {

const QColor Normal(220, 0, 0);
const QColor Greyed(150, 150, 150);

QPixmap square(const QColor &colour, qreal dpr = 1.0)
{
    QPixmap pixmap(qRound(16 * dpr), qRound(16 * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

class TestImageButton : public QObject
{
    Q_OBJECT
private slots:
    void disabledButtonIgnoresClicksAndGreys_data();
    void disabledButtonIgnoresClicksAndGreys();
    void greyedPictureIsDerivedWhenNotGiven();
    void pictureIsCentredAndButtonRaised();
    void pressedButtonIsSunkenAndPictureMoves();
    void accessibleNameFollowsObjectNameUnlessSet();
    void providerDrawsOncePerState();
};

void TestImageButton::disabledButtonIgnoresClicksAndGreys_data()
{
    QTest::addColumn<bool>("provider");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("pixmaps, enabled") << false << true;
    QTest::newRow("pixmaps, disabled") << false << false;
    QTest::newRow("provider, enabled") << true << true;
    QTest::newRow("provider, disabled") << true << false;
}

// An enabled button shows its picture and reports clicks; a disabled one
// shows the greyed picture and a click does nothing. A provider is asked for
// the picture at the button's device pixel ratio, greyed while disabled.
void TestImageButton::disabledButtonIgnoresClicksAndGreys()
{
    QFETCH(bool, provider);
    QFETCH(bool, enabled);
    QWidget window;
    auto *button = new ImageButton(&window);
    QList<bool> greyedAsked;
    if (provider) {
        button->setPictureProvider([&greyedAsked](qreal dpr, bool greyed) {
            greyedAsked << greyed;
            return square(greyed ? Greyed : Normal, dpr);
        });
    } else {
        button->setPicture(square(Normal), square(Greyed));
    }
    button->setGeometry(10, 10, 23, 22);
    button->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy spy(button, &ImageButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(11, 11));
    QCOMPARE(!spy.isEmpty(), enabled);

    const QImage shown = probe::grabImage(*button);
    QCOMPARE(probe::distance(shown.pixel(11, 11), enabled ? Normal : Greyed), 0);
    QVERIFY(probe::boundsOfColour(shown, enabled ? Greyed : Normal).isNull());
    if (provider) {
        QVERIFY(!greyedAsked.isEmpty());
        QVERIFY(std::all_of(greyedAsked.begin(), greyedAsked.end(),
                            [enabled](bool greyed) { return greyed == !enabled; }));
    }
}

// Given only the normal picture, the button derives a greyed one: lighter,
// colourless, same shape.
void TestImageButton::greyedPictureIsDerivedWhenNotGiven()
{
    ImageButton button;
    button.setPicture(square(Normal));
    button.resize(23, 22);
    button.setEnabled(false);
    const QPixmap greyed = button.currentPicture();
    QCOMPARE(greyed.size(), QSize(16, 16));
    const QRgb p = greyed.toImage().pixel(8, 8);
    QVERIFY(qAlpha(p) > 0);
    QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
    QVERIFY(probe::lightness(p) > probe::lightness(Normal.rgb()));
}

// The picture sits in the middle of the button, which is framed raised: light
// on its top and left edges, dark on its bottom and right edges.
void TestImageButton::pictureIsCentredAndButtonRaised()
{
    ImageButton button;
    button.setPicture(square(Normal));
    button.resize(97, 22);
    const QImage shown = probe::grabImage(button);
    const QRect picture = probe::boundsOfColour(shown, Normal);
    QCOMPARE(picture.size(), QSize(16, 16));
    QVERIFY(qAbs(picture.left() - (96 - picture.right())) <= 1);
    QVERIFY(qAbs(picture.top() - (21 - picture.bottom())) <= 1);

    const int face = probe::lightness(shown.pixel(4, 11));
    QVERIFY(probe::lightness(shown.pixel(48, 0)) > face);
    QVERIFY(probe::lightness(shown.pixel(0, 11)) > face);
    QVERIFY(probe::lightness(shown.pixel(48, 21)) < face);
    QVERIFY(probe::lightness(shown.pixel(96, 11)) < face);
}

// Held down, the frame turns sunken and the picture moves one pixel right and
// one down.
void TestImageButton::pressedButtonIsSunkenAndPictureMoves()
{
    ImageButton button;
    button.setPicture(square(Normal));
    button.resize(97, 22);
    const QImage up = probe::grabImage(button);
    button.setDown(true);
    const QImage down = probe::grabImage(button);
    QCOMPARE(probe::boundsOfColour(down, Normal),
             probe::boundsOfColour(up, Normal).translated(1, 1));
    QVERIFY(probe::lightness(down.pixel(48, 0)) < probe::lightness(up.pixel(48, 0)));
    QVERIFY(probe::lightness(down.pixel(48, 21)) > probe::lightness(up.pixel(48, 21)));
}

// A picture button has no caption, so screen readers know it by its
// objectName, or by a name given to it, which a later objectName keeps.
void TestImageButton::accessibleNameFollowsObjectNameUnlessSet()
{
    ImageButton button;
    button.setObjectName(QStringLiteral("ScoreAce"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("ScoreAce"));
    button.setAccessibleName(QStringLiteral("Score the aces"));
    button.setObjectName(QStringLiteral("Scoretwo"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Score the aces"));
}

// A provided picture is drawn once for the button's ratio and each state,
// however often the button is painted or measured.
void TestImageButton::providerDrawsOncePerState()
{
    int normal = 0;
    int greyed = 0;
    ImageButton button;
    button.setPictureProvider([&](qreal dpr, bool grey) {
        ++(grey ? greyed : normal);
        return square(grey ? Greyed : Normal, dpr);
    });
    button.resize(button.sizeHint());
    for (int i = 0; i < 3; ++i) {
        button.grab();
        button.sizeHint();
    }
    QCOMPARE(normal, 1);
    QCOMPARE(greyed, 0);
    for (bool enabled : {false, true, false}) {
        button.setEnabled(enabled);
        button.grab();
    }
    QCOMPARE(normal, 1);
    QCOMPARE(greyed, 1);
    QCOMPARE(button.currentPicture().toImage().pixelColor(8, 8), Greyed);
}

QTEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
