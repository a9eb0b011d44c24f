// The high-score window from the keyboard and through a screen reader: Tab
// follows the layout, Escape closes, and the places are named with their
// number, name and score in the language in use.
#include "fakehallhost.h"
#include "tablefolder.h"
#include "tform2.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kwintessa;

namespace {

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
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
