#pragma once

#include <QString>

#include <memory>

class QObject;

namespace kwintessa {

namespace advisor {
class AdviceEngine;
}

class AdvisorWindow;
class GameAdvice;
class TAboutBox;
class TForm1;
class TForm2;
class TSplashScreen;

// The program's windows and who is told about whom.
//
// Each window exists once for the whole run, created in this order: the main
// window Form1, the about box, the high-score window Form2 (which reads the
// hall of fame's file), the splash screen (whose timer starts now) and the
// advisor's window. The main window is told about the other four; the
// high-score window reads the main window as its host; the advisor marks the
// dice it would hold. The advice engine below them, which owns the strategy
// and any work that makes it, is made first and goes last. Closing the main
// window ends the event loop, whatever other window is shown.
//
// main() makes one over the running application and start()s it; a test can
// make one offscreen, with a folder of its own for the hall of fame.
class ProgramWindows
{
public:
    // `programFolder` and `userFolder` tell the high-score window where to
    // keep its table, and `userFolder` where the player's history of games
    // goes; left empty, as in the game, they are the folder of the program
    // file and the player's data folder.
    explicit ProgramWindows(const QString &programFolder = QString(),
                            const QString &userFolder = QString());
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // The main window is shown. The advisor reads its table only when the
    // player first asks for advice; the game never waits for it.
    void start();

    TForm1 &form1() const { return *m_form1; }
    TAboutBox &aboutBox() const { return *m_aboutBox; }
    TForm2 &form2() const { return *m_form2; }
    TSplashScreen &splashScreen() const { return *m_splashScreen; }
    AdvisorWindow &advisor() const;
    GameAdvice &advice() const { return *m_advice; }
    advisor::AdviceEngine &engine() const { return *m_engine; }

private:
    std::unique_ptr<advisor::AdviceEngine> m_engine;
    // Destroyed in the reverse order: the windows the main window is the
    // parent of go first.
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<QObject> m_closeWatcher;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TSplashScreen> m_splashScreen;
    std::unique_ptr<GameAdvice> m_advice;
};

} // namespace kwintessa
