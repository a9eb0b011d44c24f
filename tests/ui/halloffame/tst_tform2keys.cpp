// The high-score window from the keyboard and through a screen reader: Tab
// follows the layout, Escape closes, a key pressed once too often after
// recording leaves the table alone, and the places are named with their
// number, name and score in the language in use.
#include "fakehallhost.h"
#include "tablefolder.h"
#include "tform2.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kwintessa;

namespace {

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Presses `keys` in turn as a player does, each on the control that has the
// keyboard (in a message box when one is open, else `window`'s); returns the
// texts of the boxes still open after the last key, each then refused. A key
// that opens a box returns only when the box closes, so each next key comes
// from a timer, which runs in the box's own loop.
QStringList pressInTurn(QWidget *window, const QList<int> &keys)
{
    QObject context; // takes any timer still pending along when it goes
    QList<int> left = keys;
    QStringList leftOpen;
    bool done = false;
    std::function<void()> next = [&] {
        if (left.isEmpty()) {
            for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    break;
                leftOpen << box->text();
                if (QAbstractButton *refuse = box->escapeButton())
                    refuse->click();
                else
                    box->reject();
            }
            done = true;
            return;
        }
        const int key = left.takeFirst();
        QTimer::singleShot(0, &context, next);
        QWidget *target = QApplication::activeModalWidget();
        if (target && target->focusWidget())
            target = target->focusWidget();
        if (!target)
            target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window, Qt::Key(key));
    };
    QTimer::singleShot(0, &context, next);
    const QDeadlineTimer deadline(30000);
    while (!done && !deadline.hasExpired())
        QTest::qWait(10);
    if (!done)
        leftOpen << QStringLiteral("(the keys were not all pressed within 30 s)");
    return leftOpen;
}

QString spokenName(const TForm2 &form, const char *control)
{
    QWidget *w = form.findChild<QWidget *>(QLatin1String(control));
    if (!w)
        qFatal("no control %s", control);
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

} // namespace

class TestTForm2Keys : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TableFolder> m_table;
    FakeHallHost m_host;

    // The window shown after `turns` entries with `total` points.
    std::unique_ptr<TForm2> showForm(int turns, const QString &total, bool french = false)
    {
        m_host.turns = turns;
        m_host.total = total;
        auto form = std::make_unique<TForm2>(&m_host, nullptr, m_table->folder());
        if (french)
            form->setWindowTitle(QString::fromUtf8("Meilleurs résultats"));
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return form;
    }

private slots:
    void init()
    {
        m_table = std::make_unique<TableFolder>();
        QVERIFY(m_table->isValid());
        m_table->writeFile(kTable100);
        m_host = FakeHallHost();
    }

    void tabFollowsTheLayout_data()
    {
        QTest::addColumn<int>("turns");
        QTest::addColumn<QStringList>("walk"); // from the control that has the keyboard
        QTest::newRow("name entry")
            << 13 << QStringList{"Edit1", "BitBtn1", "BitBtn3", "BitBtn4", "BitBtn2", "Edit1"};
        QTest::newRow("no name entry")
            << 5 << QStringList{"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn2"};
    }
    // Tab walks the window top to bottom, left to right: the name field and
    // OK when they are shown, Reset scores and Print under the table, Close
    // at the bottom. The keyboard starts in the name field, or on Close.
    void tabFollowsTheLayout()
    {
        QFETCH(int, turns);
        QFETCH(QStringList, walk);
        auto form = showForm(turns, QStringLiteral("85"));
        QTRY_COMPARE(focusName(), walk.first());
        for (int i = 1; i < walk.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), walk.at(i));
        }
    }

    void escapeCloses_data()
    {
        QTest::addColumn<int>("turns");
        QTest::newRow("name entry, typing") << 13;
        QTest::newRow("during a game") << 5;
    }
    // Escape closes the window as Close does: the main window comes back and
    // a name not confirmed with OK is not recorded.
    void escapeCloses()
    {
        QFETCH(int, turns);
        auto form = showForm(turns, QStringLiteral("85"));
        QVERIFY(!m_host.mainVisible);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zoe"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QVERIFY(m_host.mainVisible);
        QCOMPARE(m_table->fileBytes(), kTable100);
    }

    void keysAfterRecording_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Enter") << QList<int>{Qt::Key_Return};
        QTest::newRow("Enter Enter") << QList<int>{Qt::Key_Return, Qt::Key_Return};
        QTest::newRow("keypad Enter, Enter, Enter")
            << QList<int>{Qt::Key_Enter, Qt::Key_Return, Qt::Key_Return};
        QTest::newRow("Space") << QList<int>{Qt::Key_Space};
        QTest::newRow("Space Enter") << QList<int>{Qt::Key_Space, Qt::Key_Return};
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape};
    }
    // Once Enter has recorded the name, the keyboard is on Close, the
    // window's most harmless button: whatever the player goes on pressing
    // closes the window and nothing else, and the recorded table stays in
    // the file. (Reset scores, whose question says Yes to Enter, is never
    // where the keyboard lands.)
    void keysAfterRecording()
    {
        QFETCH(QList<int>, keys);
        auto form = showForm(13, QStringLiteral("85"));
        QTRY_COMPARE(focusName(), QStringLiteral("Edit1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zoe"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QByteArray recorded =
            "Ann\r\n100\r\nBob\r\n90\r\nZoe\r\n85\r\nCid\r\n80\r\nDee\r\n70\r\n";
        QCOMPARE(m_table->fileBytes(), recorded);
        QCOMPARE(focusName(), QStringLiteral("BitBtn2"));

        const QStringList leftOpen = pressInTurn(form.get(), keys);
        QVERIFY2(leftOpen.isEmpty(), qPrintable(leftOpen.join(u'|')));
        QCOMPARE(m_table->fileBytes(), recorded);
        QVERIFY(!form->isVisible());
        QVERIFY(m_host.mainVisible);
    }

    // A screen reader hears each place with its number, name and score, the
    // name field by its heading and the banner whole, in the language in use.
    void screenReaderNames()
    {
        auto form = showForm(13, QStringLiteral("85"));
        QCOMPARE(spokenName(*form, "RxLabel1"), QStringLiteral("Place 1: Ann, 100"));
        QCOMPARE(spokenName(*form, "RxLabel9"), QStringLiteral("Place 5: Eve, 60"));
        QCOMPARE(spokenName(*form, "Edit1"), QStringLiteral("NAME"));
        QCOMPARE(spokenName(*form, "welcomescroll"),
                 QStringLiteral(
                     "You've reached a high score. Congratulation!!! Please, enter your name."));
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Zoe"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(spokenName(*form, "RxLabel5"), QStringLiteral("Place 3: Zoe, 85"));
        QCOMPARE(spokenName(*form, "RxLabel7"), QStringLiteral("Place 4: Cid, 80"));

        form->hide();
        auto french = showForm(5, QStringLiteral("85"), true);
        QCOMPARE(spokenName(*french, "RxLabel5"), QStringLiteral("Place 3 : Zoe, 85"));
        QCOMPARE(spokenName(*french, "Edit1"), QStringLiteral("NOM"));
    }
};

QTEST_MAIN(TestTForm2Keys)
#include "tst_tform2keys.moc"
