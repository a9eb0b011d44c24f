#include "splashscreen.h"

#include "centreonscreen.h"
#include "picturewindow.h"

#include <QShowEvent>
#include <QTimer>

namespace kwintessa {

namespace {
constexpr QSize kClientSize(601, 334);
constexpr int kCloseAfterMs = 5000;
} // namespace

TSplashScreen::TSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // The game stays usable under the greeting: showing it must not move the
    // keyboard focus away from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kClientSize);

    CoolForm1 = new PictureWindow(this);
    CoolForm1->setObjectName(QStringLiteral("CoolForm1"));
    CoolForm1->setGeometry(rect());
    CoolForm1->setPicture(QStringLiteral(":/pictures/splash.svg"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kCloseAfterMs);
    connect(Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
    Timer1->start();
}

void TSplashScreen::Timer1Timer()
{
    close();
    // Once the greeting has been shown and closed the timer has nothing left
    // to do; stopped, it no longer wakes an idle game every five seconds.
    // Until then it goes on: the main window may first be activated after
    // the first firing.
    if (m_greeted)
        Timer1->stop();
}

void TSplashScreen::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        m_greeted = true;
        centreOnScreen(this, ScreenArea::Whole);
    }
    QWidget::showEvent(event);
}

} // namespace kwintessa
