#pragma once

class QLabel;
class QString;
class QWidget;

namespace kwintessa {

// A label of plain text that wraps, set at its top left: the advisor's and
// the review's lines of words. Named `name` for tests and screen readers.
QLabel *makeTextLabel(QWidget *parent, const QString &name);

} // namespace kwintessa
