/*
 * Builds a label that shows its text literally, markup included, and starts at the top when space
 * remains.
 */
#include "textlabel.h"

#include <QLabel>

namespace kwintessa {

QLabel *makeTextLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace kwintessa
