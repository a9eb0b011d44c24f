#pragma once

#include <QString>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QTableView;
class QWidget;

namespace kwintessa::review {

// A read-only list of rows as the review shows them: a table whose rows are
// selected whole and one at a time, on one line each, sorted through a proxy
// by the value each cell gives for `sortRole`; Tab leaves it, as it leaves
// every other control of the window, and the arrows move along it.
struct RowList
{
    QTableView *view = nullptr;
    QSortFilterProxyModel *sorted = nullptr; // the view's model, over `rows`
};

RowList makeRowList(QWidget *parent, const QString &name, QAbstractItemModel *rows, int sortRole);

} // namespace kwintessa::review
