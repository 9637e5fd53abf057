/*
 * Passes a family or size chosen by the user to m_edit as a change of cell style, and shows a
 * style's font in the boxes through Show. Both ways share one convention: an empty family or a
 * size of 0 means the sheet's own font, and sizes are kept in tenths of a point.
 */
#include "FontBoxes.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QToolBar>
#include <cmath>

#include "grid/StringGrid.h"

namespace {

constexpr double kSmallestPoints = 1;
constexpr double kLargestPoints = 409;

}  // namespace

TFontBoxes::TFontBoxes(QToolBar& toolBar, const TStringGrid& grid, TEdit edit)
    : QObject(&toolBar), m_grid(grid), m_edit(std::move(edit)) {
    m_family = new QFontComboBox(&toolBar);
    m_family->setObjectName("cbFontFamily");
    m_family->setToolTip(tr("Font"));
    m_size = new QComboBox(&toolBar);
    m_size->setObjectName("cbFontSize");
    m_size->setToolTip(tr("Font Size"));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    for (const int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72}) {
        m_size->addItem(QString::number(points));
    }
    m_size->setValidator(new QDoubleValidator(kSmallestPoints, kLargestPoints, 1, m_size));
    // First on the bar, as a font is chosen before its weight.
    QAction* first = toolBar.actions().value(0);
    // Inserting before the bar's first action puts them in front; on an empty bar first is null
    // and they are appended.
    toolBar.insertWidget(first, m_family);
    toolBar.insertWidget(first, m_size);
    toolBar.insertSeparator(first);
    connect(m_family, &QComboBox::textActivated, this, [this](const QString& family) {
        // The sheet's own family (as the font it resolves to is named) is no
        // family of the cell's.
        const std::string chosen =
            family == QFontInfo(m_grid.font()).family() ? std::string() : family.toStdString();
        m_edit(tr("Font"), [chosen](TCellStyle& style) { style.FontFamily = chosen; });
    });
    connect(m_size, &QComboBox::textActivated, this, &TFontBoxes::SizeChosen);
}

void TFontBoxes::SizeChosen(const QString& text) {
    bool read = false;
    // The locale's notation is tried first, then a plain decimal point, so 10.5 can be typed where
    // the locale writes 10,5.
    double points = QLocale().toDouble(text, &read);
    if (!read) {
        points = text.toDouble(&read);
    }
    if (!read || points < kSmallestPoints || points > kLargestPoints) {
        return;
    }
    // 10.5 points become 105; whole tenths also make the comparison with the sheet's size exact.
    const int tenths = static_cast<int>(std::lround(points * 10));
    // The sheet's own size is no size of the cell's.
    const int sheets = static_cast<int>(std::lround(m_grid.font().pointSizeF() * 10));
    const int set = tenths == sheets ? 0 : tenths;
    m_edit(tr("Font Size"), [set](TCellStyle& style) { style.FontSize = set; });
}

void TFontBoxes::Show(const TCellStyle& style) {
    // Filling the boxes must not look like a choice, so their signals are blocked until Show
    // returns.
    const QSignalBlocker family(m_family);
    const QSignalBlocker size(m_size);
    m_family->setCurrentFont(
        style.FontFamily.empty() ? m_grid.font() : QFont(QString::fromStdString(style.FontFamily)));
    const double points = style.FontSize > 0 ? style.FontSize / 10.0 : m_grid.font().pointSizeF();
    // Four significant digits are enough for a tenth above 100: 1025 shows as 102.5, and 110 as
    // 11.
    m_size->setEditText(QLocale().toString(points, 'g', 4));
}
