/*
 * Answers the views straight from the sheet and keeps no texts of its own. Since nothing is cached
 * here, a change in the sheet needs only a signal from CellChanged or AllChanged, after which the
 * views ask again. Requests add one to reach the sheet, signals subtract one: item row 0, column 0
 * is sheet cell (1, 1).
 */
#include "GridModel.h"

#include "QtText.h"

TGridModel::TGridModel(const TSheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), m_cells(sheet) {}

int TGridModel::rowCount(const QModelIndex& parent) const {
    // A sheet of 10 rows gives 9 items, row 0 being the header; a valid parent is a cell, and
    // table cells have no children.
    return parent.isValid() ? 0 : m_cells.RowCount() - 1;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cells.ColCount() - 1;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const std::string_view text =
        role == Qt::EditRole ? m_cells.Stored(col, row) : m_cells.Shown(col, row);
    if (text.empty()) {
        return {};
    }
    return ToQString(text);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    const std::string_view text = orientation == Qt::Horizontal ? m_cells.Cells(section + 1, 0)
                                                                : m_cells.Cells(0, section + 1);
    return ToQString(text);
}

void TGridModel::CellChanged(int col, int row) {
    // The corner (0, 0) matches no branch, since it is neither an item nor a header section.
    if (col > 0 && row > 0) {
        const QModelIndex item = index(row - 1, col - 1);
        emit dataChanged(item, item, {Qt::DisplayRole});
    } else if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    }
}

void TGridModel::AllChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}
