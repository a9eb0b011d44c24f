#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Answers the modal message boxes of the code under test, in order, and
// keeps what each one showed. A box beyond the planned answers gets OK (or
// its escape button), so an unexpected box never blocks a test; compare
// `seen` to catch it. One per test, alive for the whole test.
class BoxAnswerer : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text;
        QString detail; // the informative text under it
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        Qt::TextFormat format;
    };

    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_timer.start(5);
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Seen &s : seen)
            list << s.text;
        return list;
    }

    QList<QMessageBox::StandardButton> answers; // taken one per box
    QList<Seen> seen;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_current)
            return;
        m_current = box;
        QPushButton *def = box->defaultButton();
        seen.append({box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                     box->standardButtons(), def ? box->standardButton(def) : QMessageBox::NoButton,
                     box->textFormat()});
        const QMessageBox::StandardButton answer =
            answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
        QAbstractButton *button = box->button(answer);
        if (!button)
            button = box->escapeButton();
        // A box without the planned answer or an escape button still closes.
        if (!button)
            button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
    }

    QPointer<QMessageBox> m_current;
    QTimer m_timer;
};
