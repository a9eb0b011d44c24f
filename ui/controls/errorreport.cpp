/*
 * Reports an error through a message box on the stack, whose exec() holds the caller until the box
 * closes.
 */
#include "errorreport.h"

#include <QMessageBox>

namespace kwintessa {

void showErrorReport(QWidget *parent, const QString &message, const QString &detail)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kwintessa"), message, QMessageBox::Ok,
                    parent);
    // The default format is guessed from the text, so a message containing tags could otherwise
    // appear as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    box.setObjectName(QStringLiteral("errorReport"));
    box.exec();
}

} // namespace kwintessa
