#pragma once

#include <QProxyStyle>

namespace kwintessa {

// A style that reads its standard icons only when one is first looked at.
// Qt's own styles read them at once, and reading the first one makes Qt load
// every image-format plugin it has to find out which reads it: the menu bar
// asks for the icon of its overflow button, which a window as wide as its
// menu never shows, and start-up paid for the plugins.
class DeferredIconStyle : public QProxyStyle
{
public:
    // Takes `base` (Fusion when null) over.
    explicit DeferredIconStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace kwintessa
