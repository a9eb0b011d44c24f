/*
 * Shows text as a link and hands it to the desktop as a mail address. A double click and Space
 * both end in open(), which builds the URL, emits openRequested() and then calls the desktop. The
 * enter and leave handlers work as a pair around m_hovered: one saves underline and cursor, the
 * other restores them.
 */
#include "emaillabel.h"

#include "focusmark.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kwintessa {

EmailLabel::EmailLabel(QWidget *parent) : EmailLabel(QString(), parent) {}

EmailLabel::EmailLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    setPalette(pal);
    setText(text);
    // Tab reaches it; a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    FocusMark::watch();
}

QUrl EmailLabel::mailUrl() const
{
    return QUrl(QStringLiteral("Mailto:") + text());
}

void EmailLabel::enterEvent(QEnterEvent *event)
{
    // Without this guard a second enter with no leave between would save the underlined font and
    // the hand as the state to restore.
    if (!m_hovered) {
        m_hovered = true;
        QFont f = font();
        m_hadUnderline = f.underline();
        f.setUnderline(true);
        setFont(f);
        // Tells a cursor set on the label itself from an inherited one, so that leaving can drop
        // the hand and inherit again.
        m_hadCursor = testAttribute(Qt::WA_SetCursor);
        m_previousCursor = cursor();
        setCursor(Qt::PointingHandCursor);
    }
    QLabel::enterEvent(event);
}

void EmailLabel::leaveEvent(QEvent *event)
{
    if (m_hovered) {
        m_hovered = false;
        // The font is read afresh, so other font changes made while hovering survive; only the
        // underline is put back.
        QFont f = font();
        f.setUnderline(m_hadUnderline);
        setFont(f);
        if (m_hadCursor)
            setCursor(m_previousCursor);
        else
            unsetCursor();
    }
    QLabel::leaveEvent(event);
}

void EmailLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    open();
    event->accept();
}

void EmailLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        open();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void EmailLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (FocusMark::shown(this)) {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // A one-pixel outline extends one pixel past the rectangle's size, so the size is reduced
        // to keep the right and bottom dots inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void EmailLabel::open()
{
    const QUrl url = mailUrl();
    emit openRequested(url);
    // A desktop without a mail handler is not an error worth reporting.
    QDesktopServices::openUrl(url);
}

} // namespace kwintessa
