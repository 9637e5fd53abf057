// How a grid shows its sheet's styles and layout: the model's roles, the
// painter's fills, borders and alignments, and the layout as the view's
// spans, heights and hidden lines.
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTest>
#include <cmath>
#include <memory>

#include "GridPixels.h"
#include "grid/StringGrid.h"
#include "sheet/Sheet.h"

namespace {

// Starts from a default style and applies one edit, so a test row names just the fields it
// changes. The parameter is a plain function pointer: a lambda converts to it as long as it
// captures nothing.
TCellStyle With(void (*edit)(TCellStyle&)) {
    TCellStyle style;
    edit(style);
    return style;
}

}  // namespace

// Lets the style travel through addColumn and QFETCH, which keep values by meta-type. The macro
// specialises a Qt template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TCellStyle)

class tst_GridStyles : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Qt Test calls init before and cleanup after each data row, so styles and layouts set by one
    // row can't leak into the next.
    void cleanup() { m_grid.reset(); }

    // Qt Test pairs the slots by name: the _data slot fills the table first, then the slot without
    // the suffix runs once per row.
    void modelAnswersTheStylesRoles_data();
    void modelAnswersTheStylesRoles();
    void displayTextIsTheTextAsDrawn();
    void painterDrawsFillsBordersAndAlignments();
    void layoutBecomesTheViewsSpansHeightsAndHiddenLines();

private:
    std::unique_ptr<TStringGrid> m_grid;
};

// Columns come first: 8 columns by 12 rows, with column 0 and row 0 as headers. A failed check
// here makes Qt Test pass over the test function.
void tst_GridStyles::init() {
    m_grid = std::make_unique<TStringGrid>(8, 12);
    m_grid->resize(600, 400);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void tst_GridStyles::modelAnswersTheStylesRoles_data() {
    QTest::addColumn<TCellStyle>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");  // an invalid one: the view's own

    // QCOMPARE on fonts compares the whole font, so each expected font starts from a grid's own
    // and changes just what the style sets.
    const TStringGrid probe(2, 2);
    QFont bold = probe.font();
    bold.setBold(true);
    QFont large = probe.font();
    large.setPointSizeF(18);
    large.setItalic(true);
    QTest::newRow("bold") << With([](TCellStyle& s) { s.Bold = true; }) << "x" << int(Qt::FontRole)
                          << QVariant(bold);
    // FontSize counts tenths of a point: 180 is expected back as 18 points.
    QTest::newRow("a size and italic") << With([](TCellStyle& s) {
        s.FontSize = 180;
        s.Italic = true;
    }) << "x" << int(Qt::FontRole) << QVariant(large);
    // A style that sets a fill but nothing of the font must give an invalid variant, which leaves
    // the choice of font to the view.
    QTest::newRow("no font of its own: the view's")
        << With([](TCellStyle& s) { s.FillColor = OpaqueColor(0xFF0000); }) << "x"
        << int(Qt::FontRole) << QVariant();
    QTest::newRow("text colour") << With([](TCellStyle& s) { s.TextColor = OpaqueColor(0x0000FF); })
                                 << "x" << int(Qt::ForegroundRole)
                                 << QVariant(QBrush(QColor(0, 0, 255)));
    // The colour reads as 0xRRGGBB, so 0xFFFF00 is red 255, green 255, blue 0. The text is empty
    // here: a fill shows without one.
    QTest::newRow("fill") << With([](TCellStyle& s) { s.FillColor = OpaqueColor(0xFFFF00); }) << ""
                          << int(Qt::BackgroundRole) << QVariant(QBrush(QColor(255, 255, 0)));
    QTest::newRow("automatic fill: none")
        << TCellStyle{} << "x" << int(Qt::BackgroundRole) << QVariant();
    // With a default style the text decides the side: "12" goes right, and "ab" in the next row
    // goes left. Both stand at the bottom.
    QTest::newRow("a general number at the right")
        << TCellStyle{} << "12" << int(Qt::TextAlignmentRole)
        << QVariant(int(Qt::AlignRight | Qt::AlignBottom));
    QTest::newRow("a general text at the left")
        << TCellStyle{} << "ab" << int(Qt::TextAlignmentRole)
        << QVariant(int(Qt::AlignLeft | Qt::AlignBottom));
    // "12" would stand at the right by itself; the explicit alignment wins over that.
    QTest::newRow("centred at the top") << With([](TCellStyle& s) {
        s.Horizontal = HorizontalAlign::Center;
        s.Vertical = VerticalAlign::Top;
    }) << "12" << int(Qt::TextAlignmentRole)
                                        << QVariant(int(Qt::AlignHCenter | Qt::AlignTop));
}

void tst_GridStyles::modelAnswersTheStylesRoles() {
    QFETCH(TCellStyle, style);
    QFETCH(QString, text);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    // Cell (2, 3) is column 2, row 3 counting the headers. The model leaves the headers out and
    // takes the row first, so the same cell is index(2, 1) below.
    m_grid->Sheet().SetStoredAndShown(2, 3, text.toStdString());
    m_grid->Sheet().SetStyle({2, 3, 2, 3}, style);
    const QVariant seen = m_grid->model()->data(m_grid->model()->index(2, 1), role);
    // An invalid expectation means that the model must stay silent, not that it may answer with
    // some default.
    if (!expected.isValid()) {
        QVERIFY2(!seen.isValid(), qPrintable(seen.toString()));
    } else if (role == Qt::TextAlignmentRole) {
        QCOMPARE(seen.toInt(), expected.toInt());
    } else if (role == Qt::FontRole) {
        QCOMPARE(seen.value<QFont>(), expected.value<QFont>());
    } else {
        // Compares the colours alone; the brush's pattern is not checked.
        QCOMPARE(seen.value<QBrush>().color(), expected.value<QBrush>().color());
    }
}

void tst_GridStyles::displayTextIsTheTextAsDrawn() {
    // The date is a count of days from 30 December 1899: 46023 is 1 January 2026, and 348 days
    // later comes 15 December.
    m_grid->Sheet().SetStoredAndShown(1, 1, "46371");
    m_grid->Sheet().SetFormat({1, 1, 1, 1}, TCellFormat::Dated(FormatKind::Date));
    // The leading apostrophe marks the entry as text, so the zeros stay. Drawing drops the mark,
    // while editing has to keep it, or the entry would come back as a number.
    m_grid->Sheet().SetStoredAndShown(2, 1, "'007");
    m_grid->Sheet().SetStoredAndShown(3, 1, "0.125");
    // One decimal: 0.125 shows as 12.5%.
    m_grid->Sheet().SetFormat({3, 1, 3, 1}, TCellFormat::Percent(1));
    const QAbstractItemModel& model = *m_grid->model();
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString("2026-12-15"));
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toString(), QString("46371"));
    QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QString("007"));
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString(), QString("'007"));
    QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QString("12.5%"));
}

void tst_GridStyles::painterDrawsFillsBordersAndAlignments() {
    const QRgb yellow = qRgb(255, 255, 0);
    m_grid->Sheet().SetStyle({2, 2, 2, 2},
                             With([](TCellStyle& s) { s.FillColor = OpaqueColor(0xFFFF00); }));
    // The two sides differ in line and colour, so the pixels below tell which border painted them.
    m_grid->Sheet().SetStyle({4, 2, 4, 2}, With([](TCellStyle& s) {
                                 s.Bottom = {BorderLine::Thick, OpaqueColor(0xFF0000)};
                                 s.Left = {BorderLine::Thin, OpaqueColor(0x0000FF)};
                             }));
    m_grid->Sheet().SetStoredAndShown(2, 4, "ab");
    m_grid->Sheet().SetStyle({2, 4, 2, 4},
                             With([](TCellStyle& s) { s.Horizontal = HorizontalAlign::Right; }));
    m_grid->Sheet().SetStoredAndShown(3, 4, "12");
    m_grid->Sheet().SetStyle({3, 4, 3, 4},
                             With([](TCellStyle& s) { s.Horizontal = HorizontalAlign::Left; }));
    m_grid->Sheet().SetStoredAndShown(4, 4, "ab");
    m_grid->Sheet().SetStyle({4, 4, 4, 4},
                             With([](TCellStyle& s) { s.Horizontal = HorizontalAlign::Center; }));
    // Moves the selection to a cell that no check looks at, so its highlight can't tint the pixels
    // read below.
    m_grid->Select(6, 8, 6, 8);
    // Grabs the viewport, not the whole grid, because CellRect measures from the viewport's
    // corner. The checks use its coordinates directly as image pixels, which holds at a device
    // pixel ratio of 1.
    const QImage image = m_grid->viewport()->grab().toImage();

    const QRect filled = m_grid->CellRect(2, 2);
    QCOMPARE(image.pixel(filled.center()), yellow);
    // The corner as well as the centre: the fill has to reach the cell's edge.
    QCOMPARE(image.pixel(filled.topLeft()), yellow);
    const QRect bordered = m_grid->CellRect(4, 2);
    const int x = bordered.center().x();
    // The thick bottom covers the grid line and the two rows above it.
    for (const int y : {bordered.bottom() + 1, bordered.bottom(), bordered.bottom() - 1}) {
        QCOMPARE(image.pixel(x, y), qRgb(255, 0, 0));
    }
    // The line ends after three rows. If bottom() were 89, rows 90, 89 and 88 would be red and row
    // 87 not.
    QVERIFY(image.pixel(x, bordered.bottom() - 2) != qRgb(255, 0, 0));
    // The thin left border lies on the cell's own first column of pixels.
    QCOMPARE(image.pixel(bordered.left(), bordered.center().y()), qRgb(0, 0, 255));

    // An empty, unstyled cell supplies the background colour, so the test doesn't depend on the
    // platform's palette.
    const QRgb background = image.pixel(m_grid->CellRect(5, 6).center());
    const auto inkOf = [&](int col) {
        return InkColumns(image, m_grid->CellRect(col, 4), background);
    };
    const QRect cell = m_grid->CellRect(2, 4);
    const auto [rightFirst, rightLast] = inkOf(2);
    // A picture without ink gives -1, which fails the first comparison by itself.
    QVERIFY2(rightFirst > cell.left() + 10 && rightLast >= cell.right() - 4,
             "a text aligned right stands at the right");
    const QRect number = m_grid->CellRect(3, 4);
    const auto [leftFirst, leftLast] = inkOf(3);
    // The test for >= 0 is needed here: the -1 of a cell without ink would otherwise pass as "near
    // the left edge".
    QVERIFY2(leftFirst >= 0 && leftFirst <= number.left() + 4 && leftLast < number.right() - 10,
             "a number aligned left stands at the left");
    const QRect centred = m_grid->CellRect(4, 4);
    const auto [centreFirst, centreLast] = inkOf(4);
    const int before = centreFirst - centred.left();
    const int after = centred.right() - centreLast;
    // More than 6 free pixels on both sides rules out text that merely fills the cell. The 3
    // pixels of slack allow for odd widths and the space built into glyphs.
    QVERIFY2(
        before > 6 && after > 6 && std::abs(before - after) <= 3,
        qPrintable(QString("centred text with %1 and %2 pixels beside").arg(before).arg(after)));
}

void tst_GridStyles::layoutBecomesTheViewsSpansHeightsAndHiddenLines() {
    TSheetLayout layout;
    // The block is first column, first row, last column, last row: columns 2 to 4 and rows 2 to 3.
    // That makes a span of 3 columns and 2 rows, starting at view cell (1, 1).
    layout.Merge({2, 2, 4, 3});
    // Heights are in points, so row 5 becomes 36 * dpi / 72 pixels: 48 at 96 dpi.
    layout.RowHeights = {{5, 36}};
    layout.HiddenRows = {7};
    layout.HiddenColumns = {6};
    m_grid->Sheet().SetLayout(layout);
    QCOMPARE(m_grid->rowSpan(1, 1), 2);
    QCOMPARE(m_grid->columnSpan(1, 1), 3);
    QCOMPARE(m_grid->rowHeight(4),
             static_cast<int>(std::lround(36 * m_grid->logicalDpiY() / 72.0)));
    // Sheet row 7 is view row 6, and sheet column 6 is view column 5, as the view has no header
    // lines among its own. The visible row 5 below guards against hiding a neighbour instead.
    QVERIFY(m_grid->isRowHidden(6));
    QVERIFY(m_grid->isColumnHidden(5));
    QVERIFY(!m_grid->isRowHidden(5));

    // A layout set afresh takes back what the last one set.
    m_grid->Sheet().SetLayout({});
    QCOMPARE(m_grid->rowSpan(1, 1), 1);
    QCOMPARE(m_grid->columnSpan(1, 1), 1);
    // A row without a height of its own must return to the view's default size, not keep the 36
    // points.
    QCOMPARE(m_grid->rowHeight(4), m_grid->verticalHeader()->defaultSectionSize());
    QVERIFY(!m_grid->isRowHidden(6));
    QVERIFY(!m_grid->isColumnHidden(5));
}

// Supplies main with a QApplication, which widgets need. The moc file follows because a Q_OBJECT
// class defined in a source file has its generated code included there.
QTEST_MAIN(tst_GridStyles)
#include "tst_GridStyles.moc"
