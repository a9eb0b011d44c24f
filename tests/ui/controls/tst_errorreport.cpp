#include "errorreport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestErrorReport : public QObject
{
    Q_OBJECT
private slots:
    void reportIsAModalCriticalBoxWithOneOk_data();
    void reportIsAModalCriticalBoxWithOneOk();
};

void TestErrorReport::reportIsAModalCriticalBoxWithOneOk_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("file error") << QStringLiteral("Cannot create file \"highscore.txt\".");
    QTest::newRow("not a number") << QStringLiteral("'12a' is not a valid integer value");
    QTest::newRow("looks like markup") << QStringLiteral("<b>bold</b> & more");
}

// The report is modal over its parent, titled "Kwintessa", with the critical
// icon, the message exactly as given (never read as markup) and a single OK
// button; pressing it returns to the caller.
void TestErrorReport::reportIsAModalCriticalBoxWithOneOk()
{
    QFETCH(QString, message);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // What the open box showed, read while it is up and checked once it has
    // closed, so that a failing check cannot leave a modal box open.
    struct Seen
    {
        bool modalBox = false;
        QWidget *parent = nullptr;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QList<QMessageBox::StandardButton> buttons;
    } seen;
    QTimer::singleShot(0, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (modal)
                modal->close();
            return;
        }
        seen.modalBox = true;
        seen.parent = box->parentWidget();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.text = box->text();
        seen.format = box->textFormat();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << box->standardButton(button);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->done(0);
    });
    kwintessa::showErrorReport(&window, message);

    QVERIFY(seen.modalBox);
    QCOMPARE(seen.parent, &window);
    QCOMPARE(seen.title, QStringLiteral("Kwintessa"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
