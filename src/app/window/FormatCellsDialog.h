// Format > Format Cells... (Ctrl+1): one dialog with tabs for the number
// format, the font, the alignment, the borders and the fill, showing the
// current cell's. What the user changes in it goes to every selected cell;
// what is left as it was stays each cell's own.
#pragma once

#include <QDialog>

#include "sheet/CellFormat.h"
#include "sheet/CellStyle.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;

class TFormatCellsDialog : public QDialog {
    Q_OBJECT
public:
    // Shows format and style, a font of sheetFont's family and size where the
    // style names none.
    TFormatCellsDialog(const TCellFormat& format, const TCellStyle& style, const QFont& sheetFont,
                       QWidget* parent);

    // What the dialog shows now.
    TCellFormat Format() const;
    TCellStyle Style() const;

private:
    QWidget* NumberTab(const TCellFormat& format);
    QWidget* FontTab(const TCellStyle& style);
    QWidget* AlignmentTab(const TCellStyle& style);
    QWidget* BordersTab(const TCellStyle& style);
    QWidget* FillTab(const TCellStyle& style);
    // A box of the palette's colours named name, color chosen.
    QComboBox* ColorBox(const char* name, TStyleColor color, QWidget* parent) const;

    TCellFormat m_format;  // as shown at first: a date's pattern is kept
    QFont m_sheetFont;
    QComboBox* m_kind;
    QSpinBox* m_decimals;
    QCheckBox* m_thousands;
    QLineEdit* m_symbol;
    QCheckBox* m_symbolAfter;
    QFontComboBox* m_family;
    QDoubleSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strike;
    QComboBox* m_textColor;
    QComboBox* m_horizontal;
    QComboBox* m_vertical;
    QCheckBox* m_wrap;
    QSpinBox* m_indent;
    QComboBox* m_rotation;
    QComboBox* m_sides[4];  // left, right, top, bottom
    TBorder m_shownSides[4];
    TStyleColor m_shownBorderColor = kAutomaticColor;
    QComboBox* m_borderColor;
    QComboBox* m_fill;
};
