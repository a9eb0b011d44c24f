#pragma once

#include <QWidget>

class QTimer;

namespace kwintessa {

class PictureWindow;

// The greeting shown over the main window when the program starts.
//
// A borderless picture window that the player can drag with the left button.
// Its timer starts with the object and keeps firing for the whole run; every
// firing hides the window, so the greeting lasts until the first firing and
// later firings find it hidden. Given the main window as its parent it stays
// above the game, without taking the keyboard or blocking it.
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
};

} // namespace kwintessa
