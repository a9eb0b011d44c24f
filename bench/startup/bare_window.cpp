// The yardsticks of the start-up measurement, built with the same compiler
// and flags as the game: a bare Qt window of the same client size as the
// game's and, with --label, the same window showing one line of text. The
// first text a Qt window shows costs it the font database and the
// accessibility bridge before its first map; the second yardstick holds
// those costs and nothing else.
//
//   bare_window [--label]

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("BareWindow"));
    window.resize(402, 546);
    if (QApplication::arguments().contains(QLatin1String("--label"))) {
        auto *label = new QLabel(QStringLiteral("Roll Dice"), &window);
        label->move(16, 16);
    }
    window.show();
    return app.exec();
}
