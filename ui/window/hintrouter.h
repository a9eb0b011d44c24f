#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace kwintessa {

// The application-wide hint machinery of the windows.
//
// Every control may carry a hint in its "hint" property. Controls that show
// their hint as a tooltip also carry it as their toolTip; the router swallows
// tooltip events while tooltips are switched off, for every window of the
// program at once. Independently of that switch it keeps the application's
// current hint: whenever the pointer has moved and the event queue is idle,
// the hint of the widget under the pointer or of its nearest ancestor with a
// hint, and announces every change so that a status bar can show it.
class HintRouter : public QObject
{
    Q_OBJECT
public:
    explicit HintRouter(QObject *parent = nullptr);

    static void setHint(QWidget *widget, const QString &hint, bool showAsTooltip);
    static QString hint(const QWidget *widget);
    // The hint that counts for `widget`: its own or its nearest ancestor's.
    static QString effectiveHint(const QWidget *widget);

    bool tooltipsEnabled() const { return m_tooltips; }
    void setTooltipsEnabled(bool on) { m_tooltips = on; }

    QString currentHint() const { return m_current; }
    // Re-reads the hint under the pointer now.
    void update();

signals:
    void hintChanged(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_tooltips = true;
    bool m_updateQueued = false;
    QString m_current;
};

} // namespace kwintessa
