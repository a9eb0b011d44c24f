#pragma once

#include <QLineEdit>

namespace kwintessa {

// A one-line field whose text a screen reader reads whole.
//
// Qt 6.4 tells a reader that every character of a field is a run of text
// attributes of its own, zero characters long; a reader that builds the line
// it speaks from those runs (Orca 43) drops the last character ("player's
// nam"). This field tells one run over the whole text instead; its text,
// selection, caret and editing reach the reader as before. (A class of its
// own: Qt asks our accessibility factory about it before its own.)
class WholeTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit WholeTextField(QWidget *parent = nullptr);
};

} // namespace kwintessa
