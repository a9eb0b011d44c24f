#pragma once

#include <QString>

class QWidget;

namespace kwintessa {

// The program's report of an error no handler expected (a file that cannot be
// written, a score that is not a number): a modal message box with the
// program's title, a critical icon, the message as plain text, `detail` (the
// reason, when there is one) under it, and one OK button. Returns when the
// player closes it; the program then goes on.
void showErrorReport(QWidget *parent, const QString &message, const QString &detail = QString());

} // namespace kwintessa
