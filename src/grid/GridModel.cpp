/*
 * Answers Qt's item views from a sheet whose row 0 and column 0 serve as headers, so each index is
 * shifted by one on its way to the sheet and back. Texts, formats and styles are read from the
 * sheet at every request; only the line counts and the view's forms, font and zoom are held here.
 * The sheet changes first, then the matching notification is called: SizeChanged before AllChanged
 * when lines came or went, since AllChanged spans the counts held here.
 */
#include "GridModel.h"

#include <QBrush>

#include "QtText.h"
#include "StyleLooks.h"
#include "sheet/FormatText.h"

TGridModel::TGridModel(const TSheet& sheet, QObject* parent)
    : QAbstractTableModel(parent),
      m_cells(sheet),
      m_rows(sheet.RowCount() - 1),
      m_columns(sheet.ColCount() - 1) {}

// An item has no children, so a valid parent gets 0, as Qt asks of table models.
int TGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

// Lines are told of as added or removed at the end, wherever the sheet changed. With m_rows 9 and
// a sheet now of 12 rows, rows is 11 and items 9 to 10 are inserted. The held count must change
// between the begin and end calls, because views may ask rowCount on either side.
void TGridModel::SizeChanged() {
    if (const int rows = m_cells.RowCount() - 1; rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (const int columns = m_cells.ColCount() - 1; columns > m_columns) {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
        case Qt::EditRole: {
            const std::string_view stored = m_cells.Stored(col, row);
            return stored.empty() ? QVariant() : QVariant(ToQString(stored));
        }
        case Qt::DisplayRole: {
            const std::string_view shown = m_cells.Shown(col, row);
            return shown.empty() ? QVariant()
                                 : QVariant(ToQString(FormatValue(
                                       shown, m_cells.Formats().Shown(col, row), m_forms)));
        }
        case Qt::FontRole: {
            // An invalid QVariant leaves the choice to the view, here its own font.
            const TCellStyle& style = m_cells.Styles().At(col, row);
            return HasOwnFont(style) ? QVariant(StyleFont(style, m_font, m_zoom)) : QVariant();
        }
        case Qt::ForegroundRole:
        case Qt::BackgroundRole: {
            const TCellStyle& style = m_cells.Styles().At(col, row);
            const TStyleColor color =
                role == Qt::ForegroundRole ? style.TextColor : style.FillColor;
            return color == kAutomaticColor ? QVariant() : QVariant(QBrush(ToQColor(color)));
        }
        case Qt::TextAlignmentRole: {
            const std::string_view shown = m_cells.Shown(col, row);
            // Numbers are told by the value, before formatting; a number in a Text format aligns
            // as text.
            const bool number = uniFonksiyon::IsNumberText(shown, m_forms.DecimalSeparator) &&
                                m_cells.Formats().Shown(col, row).Kind != FormatKind::Text;
            return QVariant(
                static_cast<int>(StyleAlignment(m_cells.Styles().At(col, row), number)));
        }
        default:
            return {};
    }
}

// Emits nothing, so views that have already drawn need AllChanged afterwards.
void TGridModel::SetViewForms(const TNumberForms& forms, const QFont& font, double zoom) {
    m_forms = forms;
    m_font = font;
    m_zoom = zoom;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    const std::string_view text = orientation == Qt::Horizontal ? m_cells.Cells(section + 1, 0)
                                                                : m_cells.Cells(0, section + 1);
    return ToQString(text);
}

// Cell (3, 0) becomes horizontal section 2; the corner (0, 0) belongs to neither header and is
// passed over.
void TGridModel::CellChanged(int col, int row) {
    if (col > 0 && row > 0) {
        const QModelIndex item = index(row - 1, col - 1);
        emit dataChanged(item, item);
    } else if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    }
}

void TGridModel::AllChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
