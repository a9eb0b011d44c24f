/*
 * Answers a view's questions about cells and headers from the virtual functions of a row kind, and
 * builds the sorted table over such a model. data() turns each item role into a call of one of
 * those functions; the proxy from makeRowList() orders the rows by kSortRole. A new language is
 * announced as changed data, not as a model reset.
 */
#include "rowlist.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace kwintessa::review {

RowListModel::RowListModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{}

void RowListModel::setLanguage(Language language)
{
    if (language == m_language || !isKnownLanguage(language))
        return;
    m_language = language;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    // An empty list has no last row to index (rowCount() - 1 would be -1), so only its headers are
    // announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1));
}

int RowListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row kind's functions get only rows and columns in range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::AccessibleTextRole:
        return accessibleText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(alignment(index.column()));
    case kSortRole:
        return sortValue(index.row(), index.column());
    default:
        return QVariant();
    }
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return header(section);
}

RowList makeRowList(QWidget *parent, const QString &name, RowListModel *rows)
{
    RowList list;
    list.view = new QTableView(parent);
    // The proxy belongs to the view and goes with it; setSourceModel() takes no ownership, so
    // `rows` stays with its owner.
    list.sorted = new QSortFilterProxyModel(list.view);
    list.sorted->setSourceModel(rows);
    list.sorted->setSortRole(RowListModel::kSortRole);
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
    // Switching sorting on sorts at once by the header's current section, so the model and sort
    // role are set before.
    view->setSortingEnabled(true);
    return list;
}

} // namespace kwintessa::review
