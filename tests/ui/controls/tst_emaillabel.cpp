#include "emaillabel.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using kwintessa::EmailLabel;

namespace {

// Stands in for the desktop's mail program.
class MailHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

void hover(QWidget *widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
}

void unhover(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace

class TestEmailLabel : public QObject
{
    Q_OBJECT
private slots:
    void textIsPlainAndBlue();
    void hoverUnderlinesAndShowsAHand_data();
    void hoverUnderlinesAndShowsAHand();
    void doubleClickAsksTheDesktopToOpenTheAddress_data();
    void doubleClickAsksTheDesktopToOpenTheAddress();
    void spaceOpensItFromTheKeyboard_data();
    void spaceOpensItFromTheKeyboard();
};

// The address is shown as it is written, in blue.
void TestEmailLabel::textIsPlainAndBlue()
{
    EmailLabel label(QStringLiteral("<b>dice@example.org</b>"));
    label.resize(label.sizeHint());
    QCOMPARE(label.text(), QStringLiteral("<b>dice@example.org</b>"));
    // Markup would hide the tags and so need less room than the literal text.
    QVERIFY(label.sizeHint().width() >= QFontMetrics(label.font()).horizontalAdvance(label.text()));

    const QImage image = label.grab().toImage();
    const QRgb background = label.palette().color(QPalette::Window).rgb();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if ((p & RGB_MASK) == (background & RGB_MASK))
                continue;
            ++inked;
            // Blue blended into the grey background: red and green fall
            // together, blue stays highest.
            QVERIFY(qAbs(qRed(p) - qGreen(p)) <= 1);
            QVERIFY(qBlue(p) > qRed(p));
        }
    }
    QVERIFY(inked > 0);
}

void TestEmailLabel::hoverUnderlinesAndShowsAHand_data()
{
    QTest::addColumn<bool>("ownCursor");
    QTest::newRow("inherited cursor") << false;
    QTest::newRow("cursor of its own") << true;
}

// While the pointer is over the label its text is underlined and the cursor is
// a pointing hand; on leaving, the font and the cursor it had come back.
void TestEmailLabel::hoverUnderlinesAndShowsAHand()
{
    QFETCH(bool, ownCursor);
    QWidget window;
    window.setCursor(Qt::CrossCursor);
    auto *label = new EmailLabel(QStringLiteral("dice@example.org"), &window);
    if (ownCursor)
        label->setCursor(Qt::IBeamCursor);
    const Qt::CursorShape before = label->cursor().shape();
    QVERIFY(!label->font().underline());

    hover(label);
    QVERIFY(label->font().underline());
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);

    unhover(label);
    QVERIFY(!label->font().underline());
    QCOMPARE(label->cursor().shape(), before);
    QCOMPARE(label->testAttribute(Qt::WA_SetCursor), ownCursor);
    // Without a cursor of its own it follows its parent again.
    window.setCursor(Qt::WaitCursor);
    QCOMPARE(label->cursor().shape(), ownCursor ? Qt::IBeamCursor : Qt::WaitCursor);
}

void TestEmailLabel::doubleClickAsksTheDesktopToOpenTheAddress_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("desktopHasMailProgram");
    QTest::addColumn<bool>("expectOpen");
    QTest::newRow("left button") << Qt::LeftButton << true << true;
    QTest::newRow("left button, no mail program") << Qt::LeftButton << false << true;
    QTest::newRow("right button") << Qt::RightButton << true << false;
}

// A left double click asks the desktop to open "Mailto:" and the address; when
// the desktop has nothing to open it with, the label carries on quietly.
void TestEmailLabel::doubleClickAsksTheDesktopToOpenTheAddress()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, desktopHasMailProgram);
    QFETCH(bool, expectOpen);

    MailHandler handler;
    if (desktopHasMailProgram)
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &handler, "open");
    const auto cleanup = qScopeGuard([] { QDesktopServices::unsetUrlHandler("mailto"); });

    EmailLabel label(QStringLiteral("dice@example.org"));
    label.resize(label.sizeHint());
    QSignalSpy requested(&label, &EmailLabel::openRequested);
    QTest::mouseDClick(&label, button);

    const QUrl expected(QStringLiteral("Mailto:dice@example.org"));
    QCOMPARE(requested.isEmpty(), !expectOpen);
    if (expectOpen)
        QCOMPARE(requested.first().first().toUrl(), expected);
    if (desktopHasMailProgram)
        QCOMPARE(handler.opened, expectOpen ? QList<QUrl>{expected} : QList<QUrl>{});
}

void TestEmailLabel::spaceOpensItFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("expectOpen");
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // Enter is the default button's, in the box that holds the label.
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("a letter") << int(Qt::Key_M) << false;
}

// Tab reaches the label, and Space opens the address as a double click does.
void TestEmailLabel::spaceOpensItFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, expectOpen);
    QWidget window;
    auto *label = new EmailLabel(QStringLiteral("dice@example.org"), &window);
    label->resize(label->sizeHint());
    QVERIFY(label->focusPolicy() & Qt::TabFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    label->setFocus();
    QTRY_VERIFY(label->hasFocus());
    QSignalSpy requested(label, &EmailLabel::openRequested);
    QTest::keyClick(label, Qt::Key(key));
    QCOMPARE(requested.count(), expectOpen ? 1 : 0);
}

QTEST_MAIN(TestEmailLabel)
#include "tst_emaillabel.moc"
