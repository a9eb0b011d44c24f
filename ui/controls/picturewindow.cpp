/*
 * Shows a picture unscaled and lets the user drag the top-level window by it. A left press records
 * where the window was grabbed, moves place the window from that point, and the release ends the
 * drag. The frame is taken off at construction and again whenever the parent changes, since the
 * widget may then sit in another window.
 */
#include "picturewindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kwintessa {

PictureWindow::PictureWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    makeWindowFrameless();
}

void PictureWindow::makeWindowFrameless()
{
    QWidget *top = window();
    // A window that is already frameless is left alone, which spares it being hidden and shown
    // again.
    if (top->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Changing the flags of a shown window hides it; show it again.
    const bool wasVisible = top->isVisible();
    top->setWindowFlag(Qt::FramelessWindowHint, true);
    if (wasVisible)
        top->show();
}

bool PictureWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        makeWindowFrameless();
    return QWidget::event(event);
}

void PictureWindow::setPicture(const QString &path)
{
    m_picture.load(path);
    updateGeometry();
    update();
}

bool PictureWindow::hasPicture() const
{
    return !m_picture.isNull();
}

QSize PictureWindow::sizeHint() const
{
    return hasPicture() ? m_picture.size() : QWidget::sizeHint();
}

void PictureWindow::hideEvent(QHideEvent *event)
{
    // Hidden, the control keeps its picture's source but not its pixels.
    m_picture.releasePixmap();
    QWidget::hideEvent(event);
}

void PictureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With WA_OpaquePaintEvent set nothing is cleared beforehand; this fill covers the area beyond
    // the picture and shows through its transparent parts.
    painter.fillRect(rect(), palette().window());
    // Unscaled, from the top-left corner.
    m_picture.draw(painter, QRectF(QPointF(0, 0), QSizeF(m_picture.size())));
}

void PictureWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    // Global coordinates are used because the widget moves along with the window. Window at (100,
    // 100), press at (130, 120): the offset is (30, 20), and a move to (150, 125) puts the window
    // at (120, 105).
    m_grabOffset = event->globalPosition().toPoint() - window()->pos();
    event->accept();
}

void PictureWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Also covers a release that never arrived: without the left button held, the window stays
    // put.
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    window()->move(event->globalPosition().toPoint() - m_grabOffset);
    event->accept();
}

void PictureWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = false;
    event->accept();
}

} // namespace kwintessa
