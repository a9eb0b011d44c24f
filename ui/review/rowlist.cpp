#include "rowlist.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace kwintessa::review {

RowList makeRowList(QWidget *parent, const QString &name, QAbstractItemModel *rows, int sortRole)
{
    RowList list;
    list.view = new QTableView(parent);
    list.sorted = new QSortFilterProxyModel(list.view);
    list.sorted->setSourceModel(rows);
    list.sorted->setSortRole(sortRole);
    QTableView *view = list.view;
    view->setObjectName(name);
    view->setModel(list.sorted);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 8);
    view->setSortingEnabled(true);
    return list;
}

} // namespace kwintessa::review
