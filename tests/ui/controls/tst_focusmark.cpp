// The focus marks of our painted controls: drawn only while the keyboard is
// in use, never after a mouse press; and Enter presses a focused button.

#include "holdbox.h"
#include "imagebutton.h"
#include "imageprobe.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "tickslider.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace kwintessa;

namespace {

QPixmap square()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return pixmap;
}

// One control of each kind that can show a focus mark, as the windows dress
// them.
QWidget *makeControl(const QString &kind, QWidget *parent)
{
    if (kind == QLatin1String("rounded button")) {
        auto *b = new RoundedButton(parent);
        b->setText(QStringLiteral("Roll Dice"));
        b->setColor(QColor(0, 128, 255));
        b->setTextColor(Qt::yellow);
        b->setFlat(true);
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(10, 40, 137, 33);
        return b;
    }
    if (kind == QLatin1String("hold box")) {
        auto *b = new HoldBox(parent);
        b->setText(QStringLiteral("Hold"));
        b->setGeometry(10, 40, 65, 22);
        return b;
    }
    if (kind == QLatin1String("image button")) {
        auto *b = new ImageButton(parent);
        b->setPicture(square());
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(10, 40, 23, 22);
        return b;
    }
    if (kind == QLatin1String("tick slider")) {
        auto *s = new TickSlider(parent);
        s->setRange(1, 6);
        s->setGeometry(10, 40, 65, 40);
        return s;
    }
    auto *l = new ShadowLabel(QStringLiteral("Score Board"), parent);
    l->setFocusPolicy(Qt::TabFocus);
    l->move(10, 40);
    return l;
}

} // namespace

class TestFocusMark : public QObject
{
    Q_OBJECT
private slots:
    void markOnlyWhileTheKeyboardIsUsed_data();
    void markOnlyWhileTheKeyboardIsUsed();
    void enterPressesAFocusedButton_data();
    void enterPressesAFocusedButton();
};

void TestFocusMark::markOnlyWhileTheKeyboardIsUsed_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind :
         {"rounded button", "hold box", "image button", "shadow label", "tick slider"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// A control shows no mark when the program gives it the focus, shows one
// when Tab brings the focus, loses it at a mouse press anywhere in the window
// while it keeps the focus, and shows it again at the next key pressed.
void TestFocusMark::markOnlyWhileTheKeyboardIsUsed()
{
    QFETCH(QString, kind);
    QWidget window;
    window.resize(200, 100);
    auto *before = new QPushButton(QStringLiteral("before"), &window);
    before->setGeometry(10, 5, 60, 25);
    QWidget *control = makeControl(kind, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    const QImage plain = probe::grabImage(*control);

    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());
    QCOMPARE(probe::grabImage(*control), plain);

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(control->hasFocus());
    const QImage marked = probe::grabImage(*control);
    QVERIFY2(marked != plain, "no focus mark after Tab");

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(190, 90));
    QVERIFY(control->hasFocus());
    QCOMPARE(probe::grabImage(*control), plain);

    QTest::keyClick(control, Qt::Key_F13);
    QCOMPARE(probe::grabImage(*control), marked);
}

void TestFocusMark::enterPressesAFocusedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    for (const char *kind : {"rounded button", "hold box", "image button"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Return").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << int(Qt::Key_Return);
        QTest::newRow(qPrintable(QStringLiteral("%1, keypad Enter").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << int(Qt::Key_Enter);
    }
}

// Enter or Return on a focused button presses it once, as Space does.
void TestFocusMark::enterPressesAFocusedButton()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QWidget window;
    window.resize(200, 100);
    auto *button = qobject_cast<QAbstractButton *>(makeControl(kind, &window));
    QVERIFY(button);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks.count(), 1);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
}

QTEST_MAIN(TestFocusMark)
#include "tst_focusmark.moc"
