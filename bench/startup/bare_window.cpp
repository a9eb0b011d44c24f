// The yardstick of the start-up measurement: a bare Qt window of the same
// client size as the game's, built with the same compiler and flags.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BareWindow"));
    window.resize(402, 546);
    window.show();
    return app.exec();
}
