#pragma once

#include "language.h"

#include <QAbstractTableModel>
#include <QString>

class QSortFilterProxyModel;
class QTableView;
class QWidget;

namespace kwintessa::review {

// The rows of a read-only list of the review, in the language in use. A row
// kind says what each cell shows, what a screen reader hears of it, how it
// lies in its column, the value it sorts by (kSortRole; numbers as numbers)
// and each column's header; this keeps the language and tells the views when
// it changes.
class RowListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;

    void setLanguage(Language language);

    int columnCount(const QModelIndex &parent = QModelIndex()) const final;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const final;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const final;

protected:
    RowListModel(int columns, QObject *parent);

    Language language() const { return m_language; }

    virtual QString text(int row, int column) const = 0;
    virtual QString accessibleText(int row, int column) const { return text(row, column); }
    virtual Qt::Alignment alignment(int column) const = 0;
    virtual QVariant sortValue(int row, int column) const = 0;
    virtual QString header(int column) const = 0;

private:
    int m_columns;
    Language m_language = Language::English;
};

// A read-only list of rows as the review shows them: a table whose rows are
// selected whole and one at a time, on one line each, sorted through a proxy
// by the value each cell gives for kSortRole; Tab leaves it, as it leaves
// every other control of the window, and the arrows move along it.
struct RowList
{
    QTableView *view = nullptr;
    QSortFilterProxyModel *sorted = nullptr; // the view's model, over `rows`
};

RowList makeRowList(QWidget *parent, const QString &name, RowListModel *rows);

} // namespace kwintessa::review
