/*
 * Fills the boxes of a tabbed dialog from one cell's format and style, and reads them back as a
 * new format and style. The constructor builds the tabs, and each tab's method stores its boxes in
 * members that Format() and Style() later read, so these need every tab built. Most lists stand
 * for an enum by their item order, while colours travel as item data. What was shown at first is
 * kept too, so that a date pattern or a side's own border colour, which no box shows, comes back
 * unchanged.
 */
#include "FormatCellsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "StylePalette.h"

namespace {

// In the order of FormatKind.
const char* const kKinds[] = {"General", "Number", "Percent",       "Currency",
                              "Date",    "Time",   "Date and time", "Text"};
// In the order of BorderLine.
const char* const kLines[] = {"None", "Thin", "Medium", "Thick", "Double", "Dashed", "Dotted"};
// One index means the same side here, in kSideFields, m_sides and m_shownSides, so the four keep
// one order. Each word is a label once translated, and untranslated it ends the object name, as in
// cbBorderLeft.
const char* const kSides[] = {"Left", "Right", "Top", "Bottom"};

// Pointers to members let BordersTab and Style() loop over the sides: style.*kSideFields[2] is the
// Top border.
TBorder TCellStyle::*const kSideFields[] = {&TCellStyle::Left, &TCellStyle::Right, &TCellStyle::Top,
                                            &TCellStyle::Bottom};

QCheckBox* Check(const QString& text, const char* name, bool on, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

// The chosen index usually comes from an enum value and is cast back in Style(), so items must
// stand in the enum's order.
QComboBox* Choice(const char* name, std::initializer_list<QString> items, int chosen,
                  QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const QString& item : items) {
        box->addItem(item);
    }
    box->setCurrentIndex(chosen);
    return box;
}

// Reads the data that ColorBox gave the item, not its text or place, so a colour added from
// outside the palette reads like the others.
TStyleColor ChosenColor(const QComboBox& box) {
    return box.currentData().toUInt();
}

}  // namespace

// The format and the sheet font are stored before the tabs are built, since FontTab falls back on
// m_sheetFont. OK applies nothing itself: the result is whatever Format() and Style() read from
// the boxes.
TFormatCellsDialog::TFormatCellsDialog(const TCellFormat& format, const TCellStyle& style,
                                       const QFont& sheetFont, QWidget* parent)
    : QDialog(parent), m_format(format), m_sheetFont(sheetFont) {
    setObjectName("FormatCellsDialog");
    setWindowTitle(tr("Format Cells"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabsFormatCells");
    // Every tab in sight; each tab's key is no key of a box on any tab.
    tabs->setUsesScrollButtons(false);
    // The tabs are made without a parent; addTab hands each one to the tab widget, which then owns
    // it with its boxes.
    tabs->addTab(NumberTab(format), tr("&Number"));
    tabs->addTab(FontTab(style), tr("&Font"));
    tabs->addTab(AlignmentTab(style), tr("A&lignment"));
    tabs->addTab(BordersTab(style), tr("&Borders"));
    tabs->addTab(FillTab(style), tr("F&ill"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

// The boxes are filled whatever the kind is, even where it has no use for them; Format() decides
// which of them count.
QWidget* TFormatCellsDialog::NumberTab(const TCellFormat& format) {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    m_kind = new QComboBox(tab);
    m_kind->setObjectName("cbFormatKind");
    for (const char* kind : kKinds) {
        m_kind->addItem(tr(kind));
    }
    m_kind->setCurrentIndex(static_cast<int>(format.Kind));
    m_decimals = new QSpinBox(tab);
    m_decimals->setObjectName("sbDecimals");
    m_decimals->setRange(0, TCellFormat::kMostDecimals);
    m_decimals->setValue(format.Decimals);
    m_thousands = Check(tr("&Thousands separator"), "chkThousands", format.Thousands, tab);
    m_symbol = new QLineEdit(QString::fromStdString(format.Symbol), tab);
    m_symbol->setObjectName("edCurrencySymbol");
    m_symbolAfter =
        Check(tr("Symbol &after the amount"), "chkSymbolAfter", format.SymbolAfter, tab);
    form->addRow(tr("&Category:"), m_kind);
    form->addRow(tr("&Decimals:"), m_decimals);
    form->addRow(m_thousands);
    form->addRow(tr("Currency s&ymbol:"), m_symbol);
    form->addRow(m_symbolAfter);
    return tab;
}

QWidget* TFormatCellsDialog::FontTab(const TCellStyle& style) {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    m_family = new QFontComboBox(tab);
    m_family->setObjectName("cbFormatFontFamily");
    // An empty family, like a size of 0 below, stands for the sheet's own font, so the box shows
    // that font and Style() turns it back into empty.
    m_family->setCurrentFont(
        style.FontFamily.empty() ? m_sheetFont : QFont(QString::fromStdString(style.FontFamily)));
    m_size = new QDoubleSpinBox(tab);
    m_size->setObjectName("sbFontSize");
    // Range and decimals come before the value, because the box clamps and rounds a value by the
    // limits it has at that moment; its default maximum would cut 120 points short.
    m_size->setRange(1, 409);
    m_size->setDecimals(1);
    // The style counts in tenths of a point: 105 shows as 10.5.
    m_size->setValue(style.FontSize > 0 ? style.FontSize / 10.0 : m_sheetFont.pointSizeF());
    m_bold = Check(tr("B&old"), "chkBold", style.Bold, tab);
    m_italic = Check(tr("I&talic"), "chkItalic", style.Italic, tab);
    m_underline = Check(tr("&Underline"), "chkUnderline", style.Underline, tab);
    m_strike = Check(tr("&Strike-out"), "chkStrike", style.Strike, tab);
    m_textColor = ColorBox("cbTextColor", style.TextColor, tab);
    form->addRow(tr("Fa&mily:"), m_family);
    form->addRow(tr("Si&ze:"), m_size);
    form->addRow(m_bold);
    form->addRow(m_italic);
    form->addRow(m_underline);
    form->addRow(m_strike);
    form->addRow(tr("&Colour:"), m_textColor);
    return tab;
}

QWidget* TFormatCellsDialog::AlignmentTab(const TCellStyle& style) {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    m_horizontal = Choice("cbHorizontal", {tr("General"), tr("Left"), tr("Centre"), tr("Right")},
                          static_cast<int>(style.Horizontal), tab);
    m_vertical = Choice("cbVertical", {tr("Bottom"), tr("Centre"), tr("Top")},
                        static_cast<int>(style.Vertical), tab);
    m_wrap = Check(tr("&Wrap text"), "chkWrap", style.Wrap, tab);
    m_indent = new QSpinBox(tab);
    m_indent->setObjectName("sbIndent");
    m_indent->setRange(0, 15);
    m_indent->setValue(style.Indent);
    // Angles are no indexes, so they are mapped by hand: 1 is 90 and 2 is -90. Style() holds the
    // reverse mapping, and the two must change together.
    m_rotation = Choice("cbRotation", {tr("None"), tr("90° (upwards)"), tr("-90° (downwards)")},
                        style.Rotation == 90    ? 1
                        : style.Rotation == -90 ? 2
                                                : 0,
                        tab);
    form->addRow(tr("&Horizontal:"), m_horizontal);
    form->addRow(tr("&Vertical:"), m_vertical);
    form->addRow(m_wrap);
    form->addRow(tr("In&dent:"), m_indent);
    form->addRow(tr("&Rotation:"), m_rotation);
    return tab;
}

// Remembers each side as it came, because one colour box has to stand for four sides that may
// differ; Style() compares against what is remembered here.
QWidget* TFormatCellsDialog::BordersTab(const TCellStyle& style) {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    TStyleColor color = kAutomaticColor;
    for (int side = 0; side < 4; ++side) {
        m_shownSides[side] = style.*kSideFields[side];
        m_sides[side] = new QComboBox(tab);
        m_sides[side]->setObjectName(QString("cbBorder") + kSides[side]);
        for (const char* line : kLines) {
            m_sides[side]->addItem(tr(line));
        }
        m_sides[side]->setCurrentIndex(static_cast<int>(m_shownSides[side].Line));
        form->addRow(tr(kSides[side]) + ":", m_sides[side]);
        // The first side that has a line and a colour other than automatic sets the box. With Left
        // thin and automatic, Right thin and red, and Top thin and blue, it shows red.
        if (color == kAutomaticColor && m_shownSides[side].Line != BorderLine::None) {
            color = m_shownSides[side].Color;
        }
    }
    // Stored as the mark against which Style() tells whether the user picked another border
    // colour.
    m_shownBorderColor = color;
    m_borderColor = ColorBox("cbBorderColor", color, tab);
    form->addRow(tr("&Colour:"), m_borderColor);
    return tab;
}

QWidget* TFormatCellsDialog::FillTab(const TCellStyle& style) {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    m_fill = ColorBox("cbFillColor", style.FillColor, tab);
    form->addRow(tr("&Colour:"), m_fill);
    return tab;
}

// Offers the palette with the colour as each item's data. The given colour is added when the
// palette lacks it, so the lookup at the end finds an item and an untouched box returns the colour
// it was given.
QComboBox* TFormatCellsDialog::ColorBox(const char* name, TStyleColor color,
                                        QWidget* parent) const {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const TPaletteColor& entry : kPalette) {
        box->addItem(Swatch(entry.Color), tr(entry.Name), entry.Color);
    }
    // A file's colour not in the palette is offered as it is.
    if (box->findData(color) < 0) {
        box->addItem(Swatch(color), ToQColor(color).name(), color);
    }
    box->setCurrentIndex(box->findData(color));
    return box;
}

// Starts from a default format and copies only what the chosen kind uses, so leftovers in the
// other boxes, such as a symbol while the kind is Date, don't get into the result.
TCellFormat TFormatCellsDialog::Format() const {
    const auto kind = static_cast<FormatKind>(m_kind->currentIndex());
    TCellFormat format;
    format.Kind = kind;
    if (kind == FormatKind::Number || kind == FormatKind::Percent || kind == FormatKind::Currency) {
        format.Decimals = m_decimals->value();
        // Percent takes the decimals but not the separator, even when the box is ticked.
        format.Thousands = kind != FormatKind::Percent && m_thousands->isChecked();
    }
    if (kind == FormatKind::Currency) {
        format.Symbol = m_symbol->text().toStdString();
        format.SymbolAfter = m_symbolAfter->isChecked();
    }
    // No box shows the pattern, so it is carried over while the kind stays the same. Going from
    // Date to Time drops it, as it belongs to the old kind.
    if (format.IsDateOrTime() && kind == m_format.Kind) {
        format.Pattern = m_format.Pattern;
    }
    return format;
}

TCellStyle TFormatCellsDialog::Style() const {
    TCellStyle style;
    // The sheet's own family and size (as its font resolves) are none of
    // the cell's.
    const QString family = m_family->currentFont().family();
    const bool sheets = family == m_sheetFont.family() || family == QFontInfo(m_sheetFont).family();
    style.FontFamily = sheets ? std::string() : family.toStdString();
    // Compared in whole tenths, so that fractions of a double don't make equal sizes differ. On an
    // 11-point sheet, 11 gives 0, the sheet's own size, and 12.5 gives 125.
    const int tenths = static_cast<int>(std::lround(m_size->value() * 10));
    style.FontSize =
        tenths == static_cast<int>(std::lround(m_sheetFont.pointSizeF() * 10)) ? 0 : tenths;
    style.Bold = m_bold->isChecked();
    style.Italic = m_italic->isChecked();
    style.Underline = m_underline->isChecked();
    style.Strike = m_strike->isChecked();
    style.TextColor = ChosenColor(*m_textColor);
    style.FillColor = ChosenColor(*m_fill);
    style.Horizontal = static_cast<HorizontalAlign>(m_horizontal->currentIndex());
    style.Vertical = static_cast<VerticalAlign>(m_vertical->currentIndex());
    style.Wrap = m_wrap->isChecked();
    style.Indent = m_indent->value();
    style.Rotation = m_rotation->currentIndex() == 1   ? 90
                     : m_rotation->currentIndex() == 2 ? -90
                                                       : 0;
    // A side left as it was keeps its own colour, unless the colour changed.
    const TStyleColor color = ChosenColor(*m_borderColor);
    for (int side = 0; side < 4; ++side) {
        const auto line = static_cast<BorderLine>(m_sides[side]->currentIndex());
        TBorder border{line, color};
        // Say Left is thin red, Right is thin blue and the box shows red. Untouched, Right stays
        // blue; made thick, it turns red. With green chosen, both sides turn green.
        if (line == m_shownSides[side].Line && color == m_shownBorderColor) {
            border = m_shownSides[side];
        }
        // A side without a line goes back to the default border, so the chosen colour doesn't
        // linger on a side that draws nothing.
        if (line == BorderLine::None) {
            border = {};
        }
        style.*kSideFields[side] = border;
    }
    return style;
}
