// A short run of the game's application object and main window for the
// settings test: opens the colour dialog as the player does and prints the
// custom colours it offers, one line per opening:
//   offered #rrggbb ... (16 names)
// With the argument "add" the first opening adds a colour to the custom
// colours and confirms it, and a second opening follows; without it there is
// one opening, cancelled. The program then ends normally.

#include "kwintessaapplication.h"
#include "tform1.h"

#include <QColorDialog>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

// Waits for the colour dialog to show, then hands it to `answer`.
void whenDialogShows(const std::function<void(QColorDialog *)> &answer)
{
    QTimer::singleShot(10, [answer] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget()))
            answer(dialog);
        else
            whenDialogShows(answer);
    });
}

void printOffered()
{
    QStringList names;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        names << QColorDialog::customColor(i).name();
    QTextStream(stdout) << "offered " << names.join(QLatin1Char(' ')) << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    kwintessa::KwintessaApplication app(argc, argv);
    const bool add = app.arguments().value(1) == QLatin1String("add");
    kwintessa::TForm1 form;
    form.show();

    QTimer::singleShot(0, [&] {
        whenDialogShows([add](QColorDialog *dialog) {
            printOffered();
            if (!add) {
                dialog->reject();
                return;
            }
            dialog->setCurrentColor(QColor(200, 40, 90));
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text().contains(QLatin1String("Custom")))
                    button->click(); // "Add to Custom Colors"
            }
            dialog->accept();
        });
        form.Backgroundcolour1Click();
        if (add) {
            whenDialogShows([](QColorDialog *dialog) {
                printOffered();
                dialog->reject();
            });
            form.Backgroundcolour1Click();
        }
        app.quit();
    });
    return app.exec();
}
