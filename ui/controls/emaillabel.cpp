#include "emaillabel.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>

namespace kwintessa {

EmailLabel::EmailLabel(QWidget *parent) : EmailLabel(QString(), parent) {}

EmailLabel::EmailLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    setPalette(pal);
    setText(text);
}

QUrl EmailLabel::mailUrl() const
{
    return QUrl(QStringLiteral("Mailto:") + text());
}

void EmailLabel::enterEvent(QEnterEvent *event)
{
    if (!m_hovered) {
        m_hovered = true;
        QFont f = font();
        m_hadUnderline = f.underline();
        f.setUnderline(true);
        setFont(f);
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
    const QUrl url = mailUrl();
    emit openRequested(url);
    // A desktop without a mail handler is not an error worth reporting.
    QDesktopServices::openUrl(url);
    event->accept();
}

} // namespace kwintessa
