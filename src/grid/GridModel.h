// A sheet's texts as Qt's item views read them: row 0 and column 0 of the
// sheet become the header sections, every other cell an item shifted by one.
// An item's display text is what the cell draws (its value by its number
// format), its edit text what it stores (a formula, not its result); its
// font, text colour, fill and alignment are its style's.
#pragma once

#include <QAbstractTableModel>
#include <QFont>

#include "sheet/NumberForms.h"
#include "sheet/Sheet.h"

class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // sheet must outlive the model.
    explicit TGridModel(const TSheet& sheet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The view's number forms (its locale's), font and zoom, which the
    // display text and the font role start from.
    void SetViewForms(const TNumberForms& forms, const QFont& font, double zoom);

    // Tells the views that the text of grid cell (col, row) has changed.
    void CellChanged(int col, int row);
    // Tells the views that any text may have changed.
    void AllChanged();
    // Tells the views of the lines the sheet gained or lost since the model
    // last counted them.
    void SizeChanged();

private:
    const TSheet& m_cells;
    // The lines the views were told of: the sheet's counts, headers aside,
    // until it grows and the views are told of the new ones.
    int m_rows;
    int m_columns;
    TNumberForms m_forms;
    QFont m_font;
    double m_zoom = 1.0;
};
