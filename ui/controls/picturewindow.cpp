#include "picturewindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace kwintessa {

PictureWindow::PictureWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    makeWindowFrameless();
}

void PictureWindow::makeWindowFrameless()
{
    QWidget *top = window();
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
    m_path = path;
    delete m_svg;
    m_svg = nullptr;
    m_raster = QPixmap();

    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = new QSvgRenderer(path, this);
        if (!m_svg->isValid()) {
            delete m_svg;
            m_svg = nullptr;
        }
    } else {
        m_raster.load(path);
    }
    updateGeometry();
    update();
}

bool PictureWindow::hasPicture() const
{
    return m_svg || !m_raster.isNull();
}

QSize PictureWindow::sizeHint() const
{
    if (m_svg)
        return m_svg->defaultSize();
    if (!m_raster.isNull())
        return (QSizeF(m_raster.size()) / m_raster.devicePixelRatio()).toSize();
    return QWidget::sizeHint();
}

void PictureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_svg) {
        m_svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(m_svg->defaultSize())));
    } else if (!m_raster.isNull()) {
        painter.drawPixmap(QPointF(0, 0), m_raster);
    }
}

void PictureWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - window()->pos();
    event->accept();
}

void PictureWindow::mouseMoveEvent(QMouseEvent *event)
{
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
