// Data > Sort...: up to three keys, each a column of the block and a
// direction, and whether the block's first row is a header.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "document/SortRows.h"

class QCheckBox;
class QComboBox;

class TSortDialog : public QDialog {
    Q_OBJECT
public:
    // columns are the block's columns' names, first the sheet's column
    // firstColumn; headers, the block's first row's texts, named instead
    // while the header box is checked.
    TSortDialog(int firstColumn, const QStringList& columns, const QStringList& headers,
                int currentColumn, QWidget* parent);

    // The keys chosen, the first first; a key left at "(none)" and those
    // after it are not taken.
    std::vector<TSortKey> Keys() const;
    bool HeaderRow() const;
    // Checks the header box (the columns are then named by their headers).
    void SetHeaderRow(bool header);

private:
    void NameColumns();

    int m_firstColumn;
    QStringList m_columns;
    QStringList m_headers;
    QCheckBox* m_headerRow;
    QComboBox* m_key[3];
    QComboBox* m_order[3];
};
