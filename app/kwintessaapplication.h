#pragma once

#include <QApplication>

namespace kwintessa {

// The application object of the game. An exception that escapes any handler
// is caught here, shown by the general error report with its own text (in a
// message box captioned "Kwintessa"), and the program goes on with the next
// event. It keeps no settings: nothing of Qt's per-user configuration is read
// or written.
class KwintessaApplication : public QApplication
{
    Q_OBJECT
public:
    KwintessaApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace kwintessa
