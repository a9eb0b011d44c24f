// Drives the high-score window's Print button for print_test.sh: creates the
// window over the highscore.txt in the folder given as the first argument,
// presses Print, and writes each message box it showed to stdout as
// "MESSAGE: <text>".
#include "boxanswerer.h"
#include "halloffamehost.h"
#include "tform2.h"

#include <QApplication>
#include <QTextStream>

namespace {

class IdleHost : public kwintessa::HallOfFameHost
{
public:
    int turncounter() const override { return 0; }
    QString finalScoreText() const override { return QStringLiteral("0"); }
    kwintessa::Language language() const override { return kwintessa::Language::English; }
    void hideMainWindow() override {}
    void showMainWindow() override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: print_probe <folder of highscore.txt>\n";
        return 2;
    }
    BoxAnswerer boxes;
    IdleHost host;
    kwintessa::TForm2 form(&host, nullptr, QString::fromLocal8Bit(argv[1]));
    form.BitBtn4Click();

    QTextStream out(stdout);
    for (const QString &text : boxes.texts())
        out << "MESSAGE: " << text << '\n';
    return 0;
}
