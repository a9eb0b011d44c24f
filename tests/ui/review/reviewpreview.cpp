// A manual look at the review: the real main window, with dice seeded from
// the command line, is played to its end by the casual player at a pace one
// can follow; the game's record is fed through the main window's advisor
// hook, as the program will feed it, and the review opens at the end.
//
//   kwintessa-review-preview [--seed N] [--french] [--save-image PATH]
//                            [--save-text PATH] [--save-csv PATH] [--pace MS]
//                            [--after-turns N] [--history PATH [--best N]]
//                            [--page game|history] [--quit]
//                            [--add-to-history [--ended TIME]]
//
// --history shows the player's history of games read from PATH on the
// review's second page, with N as the best score of the hall of fame;
// --page opens the review on that page. --add-to-history first adds the
// game played to that history, weighed as the game weighs it, as ended at
// TIME (UTC, 2026-12-17T02:45:07Z; now by default).
//
// --after-turns opens the review once N entries are made (13, the end of
// the game, by default).
//
// --save-image, --save-text and --save-csv export the review once the
// optimal player's scores are in; --quit then ends the program.

#include "adviceengine.h"
#include "advisor.h"
#include "casualplayer.h"
#include "gamehistory.h"
#include "gamerecord.h"
#include "gamereview.h"
#include "historypanel.h"
#include "reviewwindow.h"
#include "shippedstrategy.h"
#include "tform1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFont>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace kwintessa;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kwintessa"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    QCommandLineParser parser;
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Dice seed."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption frenchOption(QStringLiteral("french"),
                                          QStringLiteral("Play in French."));
    const QCommandLineOption imageOption(QStringLiteral("save-image"),
                                         QStringLiteral("Save the review as PNG."),
                                         QStringLiteral("PATH"));
    const QCommandLineOption textOption(QStringLiteral("save-text"),
                                        QStringLiteral("Save the review as text."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption csvOption(QStringLiteral("save-csv"),
                                       QStringLiteral("Save the decisions as CSV."),
                                       QStringLiteral("PATH"));
    const QCommandLineOption paceOption(QStringLiteral("pace"),
                                        QStringLiteral("Milliseconds between two moves."),
                                        QStringLiteral("MS"), QStringLiteral("150"));
    const QCommandLineOption turnsOption(QStringLiteral("after-turns"),
                                         QStringLiteral("Open the review after N entries."),
                                         QStringLiteral("N"), QStringLiteral("13"));
    const QCommandLineOption quitOption(QStringLiteral("quit"),
                                        QStringLiteral("Quit once the review is saved."));
    const QCommandLineOption historyOption(QStringLiteral("history"),
                                           QStringLiteral("The player's history of games."),
                                           QStringLiteral("PATH"));
    const QCommandLineOption bestOption(QStringLiteral("best"),
                                        QStringLiteral("The hall of fame's best score."),
                                        QStringLiteral("N"), QStringLiteral("300"));
    const QCommandLineOption pageOption(QStringLiteral("page"),
                                        QStringLiteral("The page shown: game or history."),
                                        QStringLiteral("PAGE"), QStringLiteral("game"));
    const QCommandLineOption addOption(QStringLiteral("add-to-history"),
                                       QStringLiteral("Add the game played to the history."));
    const QCommandLineOption endedOption(QStringLiteral("ended"),
                                         QStringLiteral("When the game added ended, in UTC."),
                                         QStringLiteral("TIME"));
    parser.addOptions({seedOption, frenchOption, imageOption, textOption, csvOption, paceOption,
                       turnsOption, quitOption, historyOption, bestOption, pageOption, addOption,
                       endedOption});
    parser.process(app);
    std::int64_t ended = static_cast<std::int64_t>(std::time(nullptr));
    if (parser.isSet(endedOption) &&
        !advisor::readUtcTime(parser.value(endedOption).toStdString(), &ended)) {
        std::fprintf(stderr, "--ended: not a time such as 2026-12-17T02:45:07Z\n");
        return 2;
    }

    TForm1 form(std::make_unique<Game>(parser.value(seedOption).toULongLong()));
    form.move(0, 0);
    form.show();
    if (parser.isSet(frenchOption))
        form.French1Click();

    advisor::AdviceEngine engine(advisor::shippedStrategy());

    advisor::GameRecord record;
    form.setAdvisor(nullptr, [&record](const Game &game) { record.observe(game); });

    advisor::GameHistory history(QFile::encodeName(parser.value(historyOption)).toStdString());
    history.load();
    const int best = parser.value(bestOption).toInt();
    const auto bestScore = [best] { return std::optional<int>(best); };

    test::CasualPlayer player(form);
    std::unique_ptr<review::ReviewWindow> reviewWindow;
    QTimer pace;
    pace.setInterval(parser.value(paceOption).toInt());
    QObject::connect(&pace, &QTimer::timeout, [&] {
        const int turns = parser.value(turnsOption).toInt();
        if (form.game().fields().turncounter < turns &&
            player.step() != test::CasualPlayer::GameOver)
            return;
        pace.stop();
        if (parser.isSet(addOption)) {
            engine.requestDistribution(); // read from the shipped strategy, at once
            const auto table = engine.table();
            const auto scores = engine.distribution();
            advisor::GameRecord weighed = record;
            if (table && scores) {
                advisor::Advisor advisor(*table);
                weighed.rate(advisor);
            }
            const advisor::GameReview review(weighed.decisions(), weighed.ratings(),
                                             table ? table->startValue() : 0);
            if (!table || !scores || !review.over || !review.rated ||
                history.add(advisor::playedGame(review, *scores, ended)).failed()) {
                std::fprintf(stderr, "the game could not be added to the history\n");
                QCoreApplication::exit(1);
                return;
            }
        }
        reviewWindow = std::make_unique<review::ReviewWindow>(engine, record);
        reviewWindow->setLanguage(form.language());
        reviewWindow->historyPanel()->setHistory(parser.isSet(historyOption) ? &history : nullptr,
                                                 bestScore);
        reviewWindow->showHistory(parser.value(pageOption) == QStringLiteral("history"));
        reviewWindow->move(20, 20);
        const auto exportIt = [&] {
            if (parser.isSet(imageOption))
                reviewWindow->saveImage(parser.value(imageOption));
            if (parser.isSet(textOption))
                reviewWindow->saveText(parser.value(textOption));
            if (parser.isSet(csvOption))
                reviewWindow->saveCsv(parser.value(csvOption));
            if (parser.isSet(quitOption))
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        };
        reviewWindow->show();
        // With the shipped strategy the scores are in as the review opens.
        if (reviewWindow->hasDistribution())
            QTimer::singleShot(0, qApp, exportIt);
        else
            QObject::connect(reviewWindow.get(), &review::ReviewWindow::distributionReady,
                             exportIt);
    });
    pace.start();

    const int status = app.exec();
    reviewWindow.reset();
    return status;
}
