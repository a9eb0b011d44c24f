// What the main window tells a screen reader as the game goes: the
// accessibility events of a roll, an entry, an extra five-of-a-kind and a
// language switch, and what it announces. Run on a real accessibility bus
// (on_accessibility_bus.sh): only there does Qt send accessibility events at
// all.

#include "announcer.h"
#include "imagebutton.h"
#include "mainwindowfixture.h"
#include "roundedbutton.h"
#include "tform1.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace kwintessa;

namespace {

struct Heard
{
    QString control;
    QAccessible::Event type;
    QString text; // the name or description after the event
};

QList<Heard> heard;
// The announcements that reached the bridge to the accessibility bus, with
// what they were about and whether they were polite.
QStringList announcements;

void listen(QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto *announcement = static_cast<QAccessibleAnnouncementEvent *>(event);
        const bool polite =
            announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite;
        announcements << QStringLiteral("%1 on %2%3")
                             .arg(announcement->message(), event->object()->objectName(),
                                  polite ? QString() : QStringLiteral(" (assertive)"));
        return;
    }
#endif
    QObject *object = event->object();
    if (!object || object->objectName().isEmpty())
        return;
    QString text;
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        text =
            iface->text(event->type() == QAccessible::DescriptionChanged ? QAccessible::Description
                                                                         : QAccessible::Name);
    }
    heard.append({object->objectName(), event->type(), text});
}

// What was heard of `control` as events of `type`, in order.
QStringList heardOf(const QString &control, QAccessible::Event type)
{
    QStringList texts;
    for (const Heard &h : heard) {
        if (h.control == control && h.type == type)
            texts << h.text;
    }
    return texts;
}

} // namespace

class AccessibleEventsTest : public MainWindowFixture
{
    Q_OBJECT

private:
    // An active window over a game seeded with `seed`; what it says of itself
    // on showing is not the test's.
    static std::unique_ptr<TForm1> listenedWindow(std::uint64_t seed = 42)
    {
        auto w = makeActiveWindow(seed);
        QTest::qWait(50);
        heard.clear();
        announcements.clear();
        return w;
    }
    static QString faceWord(int face)
    {
        static const char *const words[] = {"one", "two", "three", "four", "five", "six"};
        return QLatin1String(words[face - 1]);
    }

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(listen);
        // Qt turns to the accessibility bus once the event loop runs: a minute
        // at the most, on a busy machine.
        for (int i = 0; i < 600 && !QAccessible::isActive(); ++i)
            QTest::qWait(100);
        if (!QAccessible::isActive()) {
            if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
                QFAIL("the accessibility bus never answered");
            QSKIP("no accessibility bus: Qt sends no accessibility events");
        }
    }
    // A roll's start says once that each die rolls, not at every tick; its
    // stop renames Roll, and as each die settles it is renamed by its face
    // and Roll's description tells the five dice, which a reader speaks on
    // the focused Roll.
    void aRollIsHeard()
    {
        auto w = listenedWindow();
        QTRY_COMPARE(focusName(), QStringLiteral("Roll"));
        press(*w, Qt::Key_Space);
        QTest::qWait(400); // several ticks of the dice clock
        QCOMPARE(heardOf("Roll", QAccessible::NameChanged), QStringList{"Stop Dice"});
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(heardOf(QStringLiteral("Dice%1").arg(i), QAccessible::NameChanged),
                     QStringList{QStringLiteral("Die %1: rolling").arg(i)});

        heard.clear();
        press(*w, Qt::Key_Space);
        settle(*w);
        QCOMPARE(heardOf("Roll", QAccessible::NameChanged), QStringList{"Roll Dice"});
        QStringList faces;
        for (int i = 1; i <= 5; ++i) {
            const int face = w->game().die(i - 1).face();
            faces << QString::number(face);
            QCOMPARE(heardOf(QStringLiteral("Dice%1").arg(i), QAccessible::NameChanged),
                     QStringList{QStringLiteral("Die %1: %2").arg(i).arg(faceWord(face))});
        }
        const QStringList told = heardOf("Roll", QAccessible::DescriptionChanged);
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last(), QStringLiteral("Dice: ") + faces.join(QStringLiteral(", ")));
        QCOMPARE(heardOf("Label4", QAccessible::NameChanged),
                 QStringList{QString::fromUtf8("Roll N°: 1")});
    }

    // An entry from the keyboard renames its category, result and totals,
    // gives the focus back to Roll and tells there what was scored.
    void anEntryIsHeard()
    {
        auto w = listenedWindow();
        press(*w, Qt::Key_Space);
        press(*w, Qt::Key_Space);
        settle(*w);
        press(*w, Qt::Key_Tab);
        press(*w, Qt::Key_End);
        QCOMPARE(focusName(), QStringLiteral("scoreluckr"));
        QCOMPARE(heardOf("scoreluckr", QAccessible::Focus).size(), 1);
        heard.clear();
        press(*w, Qt::Key_Return);
        const int chance = w->game().category(Category::Chance).score;
        const QString entered = QStringLiteral("Chance: %1").arg(chance);
        QCOMPARE(heardOf("scoreluckr", QAccessible::NameChanged), QStringList{entered});
        QCOMPARE(heardOf("luckr", QAccessible::NameChanged), QStringList{entered});
        QCOMPARE(heardOf("TOT3", QAccessible::NameChanged),
                 QStringList{QStringLiteral("BOTTOM TOTAL: %1").arg(chance)});
        QCOMPARE(heardOf("TOT4", QAccessible::NameChanged),
                 QStringList{QStringLiteral("FINAL SCORE: %1").arg(chance)});
        QCOMPARE(heardOf("Label1", QAccessible::NameChanged),
                 QStringList{QString::fromUtf8("Turn N°: 1")});
        QCOMPARE(heardOf("Roll", QAccessible::Focus).size(), 1);
        // Nothing took the focus between the category and Roll.
        for (const Heard &h : heard)
            QVERIFY2(h.type != QAccessible::Focus || h.control == QLatin1String("Roll"),
                     qPrintable(h.control));
        QCOMPARE(heardOf("Roll", QAccessible::DescriptionChanged),
                 QStringList{QStringLiteral("%1. FINAL SCORE: %2").arg(entered).arg(chance)});
        // The title, which the arrows reach, reads the sheet: the entered
        // categories, then the totals.
        QCOMPARE(heardOf("RxLabel1", QAccessible::DescriptionChanged),
                 QStringList{QStringLiteral("%1. TOP TOTAL: 0, BONUS: 0, TOTAL: 0, BOTTOM TOTAL: "
                                            "%2, FINAL SCORE: %2. Double click or Enter: the "
                                            "cheat box")
                                 .arg(entered)
                                 .arg(chance)});
        // The hidden New Game button is told nothing.
        QCOMPARE(heardOf("newgame", QAccessible::DescriptionChanged), QStringList());
    }

    // An undo from the keyboard gives it to the category taken back, which
    // tells what was undone before the dice: a reader hears it as the
    // keyboard lands there.
    void anUndoIsHeard()
    {
        auto w = listenedWindow();
        for (int roll = 0; roll < 3; ++roll) {
            press(*w, Qt::Key_Space);
            press(*w, Qt::Key_Space);
            settle(*w);
        }
        QTRY_VERIFY(focusName() != QLatin1String("Roll")); // to the sheet after the third
        press(*w, Qt::Key_End);
        press(*w, Qt::Key_Return); // Chance
        QCOMPARE(focusName(), QStringLiteral("Roll"));
        heard.clear();
        w->Undo2Click();
        QCOMPARE(focusName(), QStringLiteral("scoreluckr"));
        const QString news =
            QStringLiteral("Undone: Chance. FINAL SCORE: 0. ") +
            child<QWidget>(*w, QStringLiteral("ScoreAce"))->accessibleDescription();
        QCOMPARE(heardOf("scoreluckr", QAccessible::DescriptionChanged), QStringList{news});
        QCOMPARE(heardOf("scoreluckr", QAccessible::Focus).size(), 1);
        // Told before the keyboard came: a reader reads it with the focus.
        int told = -1;
        int focus = -1;
        for (int i = 0; i < heard.size(); ++i) {
            if (heard[i].control != QLatin1String("scoreluckr"))
                continue;
            if (heard[i].type == QAccessible::Focus)
                focus = i;
            else if (heard[i].type == QAccessible::DescriptionChanged)
                told = i;
        }
        QVERIFY2(told < focus, "the news came after the focus");
        // A new game takes the keyboard back to Roll, where Space rolls.
        w->NewGame1Click();
        QCOMPARE(focusName(), QStringLiteral("Roll"));
    }

    // An extra five-of-a-kind moves the bar: its value and its name change.
    void anExtraIsHeard()
    {
        auto w = listenedWindow();
        w->RxLabel1DblClick();
        for (int i = 1; i <= 5; ++i)
            w->findChild<QSlider *>(QStringLiteral("Slider%1").arg(i))->setValue(6);
        for (const char *category : {"scorequintakr", "Scoresix"}) {
            press(*w, Qt::Key_Space);
            press(*w, Qt::Key_Space);
            settle(*w);
            w->findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // Do It
            heard.clear();
            w->findChild<ImageButton *>(QLatin1String(category))->click();
        }
        QCOMPARE(heardOf("Quintakextra", QAccessible::NameChanged),
                 QStringList{"EXTRA QUINTAK: 1"});
        QCOMPARE(heardOf("Quintakextra", QAccessible::ValueChanged),
                 QStringList{"EXTRA QUINTAK: 1"}); // named before its value moves
        QCOMPARE(heardOf("Roll", QAccessible::DescriptionChanged),
                 QStringList{"Six: 30. EXTRA QUINTAK: 1. FINAL SCORE: 180"});
    }

    // The language switch renames what it translates, once each.
    void aLanguageSwitchIsHeard()
    {
        auto w = listenedWindow();
        w->French1Click();
        QCOMPARE(heardOf("Dice3", QAccessible::NameChanged),
                 QStringList{QString::fromUtf8("Dé 3 : un")});
        QCOMPARE(heardOf("Scorefullr", QAccessible::NameChanged), QStringList{"Full, libre"});
        QCOMPARE(heardOf("Roll", QAccessible::NameChanged),
                 QStringList{QString::fromUtf8("Lancer les dés")});
        QCOMPARE(heardOf("TOT4", QAccessible::NameChanged), QStringList{"SCORE FINAL : 0"});
    }

    // What no focus change or name carries is announced, politely, in the
    // language in use: the dice once settled (the held ones said), a hold or
    // release by its key, an entry, an undo, a new game, the language
    // switched to. The window says it with a Qt of any version; a Qt that
    // can (6.8 on) takes each to the accessibility bus, about the window.
    void whatIsAnnounced()
    {
        auto w = listenedWindow();
        QStringList said;
        connect(child<Announcer>(*w, QStringLiteral("Announcer")), &Announcer::announced,
                [&said](const QString &message) { said << message; });
        const auto dice = [&w](const char *heldWord) {
            QStringList faces;
            for (int i = 0; i < 5; ++i) {
                const QString face = QString::number(w->game().die(i).face());
                faces << (w->game().hold(i).ticked
                              ? QStringLiteral("%1 %2").arg(face, QLatin1String(heldWord))
                              : face);
            }
            return QStringLiteral("Dice: ") + faces.join(QStringLiteral(", "));
        };
        QStringList expected;

        press(*w, Qt::Key_Space);
        press(*w, Qt::Key_Space);
        settle(*w);
        QTRY_COMPARE(said.size(), 1);
        expected << dice("held");
        for (const auto &[key, news] :
             {std::pair{Qt::Key_2, "Die 2 held"}, std::pair{Qt::Key_4, "Die 4 held"},
              std::pair{Qt::Key_2, "Die 2 released"}}) {
            press(*w, key);
            expected << QLatin1String(news);
        }
        press(*w, Qt::Key_Space);
        press(*w, Qt::Key_Space);
        settle(*w);
        QTRY_COMPARE(said.size(), expected.size() + 1);
        expected << dice("held");
        QVERIFY2(expected.last().contains(QLatin1String(" held")), qPrintable(expected.last()));

        press(*w, Qt::Key_Tab);
        press(*w, Qt::Key_End);
        press(*w, Qt::Key_Return); // Chance
        const int chance = w->game().category(Category::Chance).score;
        expected << QStringLiteral("Chance: %1. FINAL SCORE: %1").arg(chance);
        w->Undo2Click();
        expected << QStringLiteral("Undone: Chance. FINAL SCORE: 0");
        w->NewGame1Click();
        expected << QStringLiteral("New game");
        w->French1Click();
        expected << QString::fromUtf8("Français");
        press(*w, Qt::Key_Space);
        press(*w, Qt::Key_Space);
        settle(*w);
        QTRY_COMPARE(said.size(), expected.size() + 1);
        expected << QString::fromUtf8("Dés : ") + dice("tenu").mid(QStringLiteral("Dice: ").size());
        QCOMPARE(said, expected);

        if (!Announcer::reachesScreenReaders()) {
            QVERIFY2(announcements.isEmpty(), qPrintable(announcements.join('\n')));
            return;
        }
        QStringList onTheBus;
        for (const QString &news : expected)
            onTheBus << news + QStringLiteral(" on Form1");
        QCOMPARE(announcements, onTheBus);
    }
};

QTEST_MAIN(AccessibleEventsTest)
#include "tst_accessibleevents.moc"
