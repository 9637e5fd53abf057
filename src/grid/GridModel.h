// The grid's texts as Qt's item views read them: row 0 and column 0 of the
// grid become the header sections, every other cell an item shifted by one.
// It reads the texts through the engine's narrow view of a grid, nothing else.
#pragma once

#include <QAbstractTableModel>

#include "uniFonksiyon.h"

class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // cells must outlive the model.
    explicit TGridModel(const uniFonksiyon::CellGrid& cells, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Tells the views that the text of grid cell (col, row) has changed.
    void CellChanged(int col, int row);
    // Tells the views that any text may have changed.
    void AllChanged();

private:
    const uniFonksiyon::CellGrid& m_cells;
};
