#pragma once

#include <QCursor>
#include <QLabel>
#include <QUrl>

namespace kwintessa {

// A label showing a mail address in blue that behaves like a link.
//
// While the pointer is over it the text is underlined and the cursor is a
// pointing hand; leaving puts both back as they were. A double click with the
// left button asks the desktop to open "Mailto:" followed by the text, which
// starts the user's mail program; if the desktop cannot, nothing happens.
// From the keyboard Tab reaches it and Space opens it (Enter is left to the
// default button of the window); its focus mark shows only while the
// keyboard is in use (FocusMark).
class EmailLabel : public QLabel
{
    Q_OBJECT
public:
    explicit EmailLabel(QWidget *parent = nullptr);
    explicit EmailLabel(const QString &text, QWidget *parent = nullptr);

    // The address the desktop is asked to open.
    QUrl mailUrl() const;

signals:
    // Emitted with the address just before the desktop is asked to open it.
    void openRequested(const QUrl &url);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void open();

    bool m_hovered = false;
    // What hovering replaced, restored on leave.
    bool m_hadUnderline = false;
    bool m_hadCursor = false;
    QCursor m_previousCursor;
};

} // namespace kwintessa
