#pragma once

#include <QWidget>

class QTimer;

namespace kwintessa {

class PictureWindow;

// The greeting shown over the main window when the program starts.
//
// A borderless picture window that the player can drag with the left button.
// Its timer starts with the object and fires every five seconds; every firing
// hides the window, so the greeting lasts until the next firing after it was
// shown, and that firing also stops the timer. Given the main window as its
// parent it stays above the game, without taking the keyboard or blocking it.
class TSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget *parent = nullptr);

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PictureWindow *CoolForm1;
    QTimer *Timer1;
    bool m_greeted = false; // shown at least once
};

} // namespace kwintessa
