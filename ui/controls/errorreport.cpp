#include "errorreport.h"

#include <QMessageBox>

namespace kwintessa {

void showErrorReport(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kwintessa"), message, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("errorReport"));
    box.exec();
}

} // namespace kwintessa
