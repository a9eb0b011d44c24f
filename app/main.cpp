// Start-up of the program: the application, its four windows in their
// order, and the event loop until the main window closes.

#include "aboutbox.h"
#include "advisorwindow.h"
#include "gameadvice.h"
#include "kwintessaapplication.h"
#include "splashscreen.h"
#include "tform1.h"
#include "tform2.h"
#include "windowfont.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#if KWINTESSA_WARM_FONTS
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace {

// Quits the program when the main window closes, whatever other window of
// the program is still shown.
class MainWindowCloseWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && event->isAccepted())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
#if KWINTESSA_WARM_FONTS
    // The font configuration is read once, on the first text measured; it is
    // read meanwhile on another thread while the application connects to the
    // display, so the main window is built and shown sooner.
    std::thread fonts([] { FcInit(); });
#endif
    kwintessa::KwintessaApplication app(argc, argv); // named "Kwintessa"
#if KWINTESSA_WARM_FONTS
    fonts.join();
#endif
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kwintessa.svg")));
    QApplication::setFont(kwintessa::windowFont());
    QApplication::setQuitOnLastWindowClosed(false);

    // The windows, each once for the whole run, in this order.
    kwintessa::TForm1 form1;
    MainWindowCloseWatcher closeWatcher;
    form1.installEventFilter(&closeWatcher);
    kwintessa::TAboutBox aboutBox(&form1);
    kwintessa::TForm2 form2(&form1);
    kwintessa::TSplashScreen splashScreen(&form1);
    form1.setAboutBox(&aboutBox);
    form1.setHighScoreWindow(&form2);
    form1.setSplashScreen(&splashScreen);

    // The advisor computes its table when the player first asks for advice,
    // in the background; the game never waits for it. The game's record,
    // which the review reads, is kept from the first decision on.
    kwintessa::GameAdvice advice(&form1);
    kwintessa::AdvisorWindow *advisor = advice.window();
    form1.setAdvisor(
        advisor, [&advice](const kwintessa::Game &game) { advice.observe(game); },
        [&advice](kwintessa::Language language) { advice.setLanguage(language); });
    QObject::connect(advisor, &kwintessa::AdvisorWindow::holdAdviceChanged, &form1,
                     &kwintessa::TForm1::setHoldAdvice);

    form1.show();
    form1.activateWindow();
    return app.exec();
}
