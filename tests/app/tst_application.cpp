// The general error report: an exception escaping a handler is shown in a
// message box with its own text and the caption "Kwintessa", and the
// program goes on handling events.

#include "kwintessaapplication.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {

// An object whose handler fails, as a file error or a conversion error would.
class FailingHandler : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User) {
            ++handled;
            throw std::runtime_error("'abc' is not a valid integer value");
        }
        return QObject::event(event);
    }
};

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void escapedExceptionIsReportedAndTheProgramGoesOn()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kwintessa"));
        FailingHandler failing;
        QString title;
        QString text;
        int buttons = 0;
        // Closes the report once it shows, as a player would.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            title = box->windowTitle();
            text = box->text();
            buttons = box->buttons().size();
            box->accept();
        });
        poll.start();
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QTRY_COMPARE(failing.handled, 1);
        QTRY_COMPARE(text, QStringLiteral("'abc' is not a valid integer value"));
        QCOMPARE(title, QStringLiteral("Kwintessa"));
        QCOMPARE(buttons, 1);

        // The next event is handled as usual.
        bool later = false;
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
    }
};

int main(int argc, char *argv[])
{
    kwintessa::KwintessaApplication app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
