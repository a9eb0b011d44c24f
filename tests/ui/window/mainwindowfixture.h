#pragma once

// What the tests of the main window share: the program's font, a shown
// window over a seeded game, controls found by their objectNames, a click and
// a full roll, keys pressed as a player presses them. A test class derives from MainWindowFixture
// and calls these as its own.

#include "game.h"
#include "roundedbutton.h"
#include "shadowlabel.h"
#include "tform1.h"
#include "windowfont.h"

#include <QApplication>
#include <QtTest>

#include <cstdint>
#include <memory>

class MainWindowFixture : public QObject
{
protected:
    // As the program does at start-up, for every window of the test.
    static void useTheProgramFont() { QApplication::setFont(kwintessa::windowFont()); }

    // A main window over a game seeded with `seed`, shown and exposed.
    static std::unique_ptr<kwintessa::TForm1> makeWindow(std::uint64_t seed = 42)
    {
        auto w = std::make_unique<kwintessa::TForm1>(std::make_unique<kwintessa::Game>(seed));
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not exposed");
        return w;
    }

    // The same window made the active one, so that it has the keyboard.
    static std::unique_ptr<kwintessa::TForm1> makeActiveWindow(std::uint64_t seed = 42)
    {
        auto w = makeWindow(seed);
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        return w;
    }

    // The objectName of the control that has the keyboard, or "".
    static QString focusName()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // A key pressed as the player presses it: it goes to the control with
    // the focus, or to the window when none has it.
    static void press(QWidget &w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &w, Qt::Key(key), modifiers);
    }

    // Waits until no die turns.
    static void settle(const kwintessa::TForm1 &w) { QTRY_VERIFY(!w.game().anyDieMoving()); }

    // The control `name` of window `w`; a missing one ends the test program,
    // as no test can go on without it.
    template <class T = QWidget> static T *child(const QWidget &w, const QString &name)
    {
        T *c = w.findChild<T *>(name);
        if (!c)
            qFatal("no control %s of %s", qPrintable(name), qPrintable(w.objectName()));
        return c;
    }

    // The text of the shadow label `name`.
    static QString text(const QWidget &w, const QString &name)
    {
        return child<kwintessa::ShadowLabel>(w, name)->text();
    }

    // A left click at `at`, by default the middle of the widget.
    static void click(QWidget *widget, QPoint at = QPoint(-1, -1))
    {
        if (at.x() < 0)
            at = widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    // One full roll: start, then stop, then wait for the dice to settle.
    static void rollOnce(kwintessa::TForm1 &w)
    {
        auto *roll = child<kwintessa::RoundedButton>(w, QStringLiteral("Roll"));
        click(roll);
        click(roll);
        settle(w);
    }
};
