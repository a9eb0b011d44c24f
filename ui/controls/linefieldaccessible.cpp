/*
 * Gives a line edit an accessible interface for reading and editing its whole text. Constructing
 * the first WholeTextField installs a factory, which answers Qt's requests with a
 * LineFieldAccessible for such fields and null for other objects. The interface keeps no copy of
 * the text: it reads and changes the widget through field(). Ranges run from a start offset up to,
 * but not including, an end offset.
 */
#include "linefieldaccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace kwintessa {

namespace {

class LineFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit LineFieldAccessible(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {}

    // The cast needs no check, because the constructor accepts only a QLineEdit.
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    // Callers get the result as an untyped pointer, and each base class has its own address within
    // the object. The casts select the right one; returning plain `this` would hand out the wrong
    // address.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // Only the value is the field's content; name, description and the other kinds come from
        // the base class.
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // --- Text
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so index 0 is the only valid one; otherwise both
        // offsets stay 0.
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + int(field()->selectedText().size());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        // With only one selection possible, adding one replaces what was selected.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit wants a start and a length: offsets 2 and 5 become start 2, length 3.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range must stop here: for 5 and 4 the length would be -1, which mid() takes
        // as all the rest of the text.
        if (startOffset > endOffset)
            return QString();
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Where the text starts is where the caret stands less the widths of
        // the characters before it; a field that scrolled is not followed.
        const QLineEdit *f = field();
        const QFontMetrics metrics = f->fontMetrics();
        const QString text = f->text();
        const QRect caret = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // With the caret's centre at x = 30 and 24 pixels of text before it, the text starts at 6;
        // a character with 16 pixels before it then begins at 22.
        const int start =
            caret.center().x() - metrics.horizontalAdvance(text.left(f->cursorPosition()));
        // At the end of the text this is empty, and the rectangle becomes one pixel wide.
        const QString ch = text.mid(offset, 1);
        const QRect r(start + metrics.horizontalAdvance(text.left(offset)), caret.top(),
                      ch.isEmpty() ? 1 : metrics.horizontalAdvance(ch), caret.height());
        // Assistive tools work in screen coordinates; only the corner needs mapping, as the size
        // stays the same.
        return QRect(f->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(endIndex);
        // A line edit scrolls to keep its cursor visible, so moving the cursor brings the start
        // into view; the cursor stays there.
        field()->setCursorPosition(startIndex);
    }
    // A field of plain text: one run without attributes over all of it.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // --- Editing
    void deleteText(int startOffset, int endOffset) override
    {
        // Deleting is replacing with nothing, and inserting is replacing an empty range, so all
        // three edits share one path.
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QString changed = field()->text();
        // Replacing 2 to 4 in "abcdef" with "X" gives "abXef".
        changed.replace(startOffset, endOffset - startOffset, text);
        // Setting the text as a whole also clears the selection and the undo history and moves the
        // cursor to the end.
        field()->setText(changed);
    }
};

// The class name is ignored because the cast decides, so classes derived from WholeTextField are
// served too.
QAccessibleInterface *wholeFieldInterface(const QString &, QObject *object)
{
    auto *field = qobject_cast<WholeTextField *>(object);
    return field ? new LineFieldAccessible(field) : nullptr;
}

} // namespace

WholeTextField::WholeTextField(QWidget *parent) : QLineEdit(parent)
{
    // Runs for the first field only; installing the factory again for later ones would serve no
    // purpose.
    static const bool installed = [] {
        QAccessible::installFactory(wholeFieldInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kwintessa
