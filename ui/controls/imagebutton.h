#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <functional>

namespace kwintessa {

// A raised push button that shows a picture centred and no caption. Disabled,
// it shows the greyed picture and takes no clicks. The picture comes either
// as a pair of pixmaps or from a provider that draws it for the button's
// device pixel ratio, which keeps vector pictures sharp on any screen; the
// provider is asked once per ratio and state, not at every paint. The button
// takes no keyboard focus unless its owner gives it a focus policy; then
// Space or Enter presses it and a dotted frame marks the focus while the
// keyboard is in use (FocusMark). Give it an accessible name, or it is known
// by its objectName.
class ImageButton : public QAbstractButton
{
    Q_OBJECT

public:
    using PictureProvider = std::function<QPixmap(qreal dpr, bool greyed)>;

    explicit ImageButton(QWidget *parent = nullptr);

    // A null `greyed` picture is derived from `normal`.
    void setPicture(const QPixmap &normal, const QPixmap &greyed = QPixmap());
    void setPictureProvider(PictureProvider provider);

    // The picture as painted now: for the widget's device pixel ratio, greyed
    // while disabled.
    QPixmap currentPicture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap m_normal;
    QPixmap m_greyed;
    PictureProvider m_provider;
    // What the provider drew, normal and greyed, for m_providedRatio.
    mutable QPixmap m_provided[2];
    mutable qreal m_providedRatio = 0;
};

} // namespace kwintessa
