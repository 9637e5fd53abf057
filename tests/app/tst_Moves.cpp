// The moves and selections people reach for, with real keys and clicks:
// Ctrl+arrows to the edge of the data, Ctrl+Shift+arrows selecting to it,
// Ctrl+Home and Ctrl+End, Shift+Space and Ctrl+Space, Ctrl+A (the data's
// block, then the sheet), a range in the name box, the status line's sums
// of a selected block, a double click on a column header's edge fitting the
// column, and a sort from one cell sorting the data around it.
#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "WindowFixture.h"
#include "app/window/SheetActions.h"
#include "document/SheetDocument.h"
#include "sheet/TextBlock.h"

namespace {

// A table with a header in A1:C4, a number in E2 apart from it, and the last
// cell in use at G10.
const char* const kTable =
    "goto 1,1; type Item; key Return; goto 2,1; type Price; key Return; goto 3,1; type Qty; "
    "key Return; goto 1,2; type pear; key Return; goto 2,2; type 3; key Return; goto 3,2; type 2; "
    "key Return; goto 1,3; type fig; key Return; goto 2,3; type 1; key Return; goto 3,3; type 5; "
    "key Return; goto 1,4; type apple; key Return; goto 2,4; type 2; key Return; goto 3,4; "
    "type 4; key Return; goto 5,2; type 7; key Return; goto 7,10; type x; key Return";

}  // namespace

class tst_Moves : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        OpenWindow();
        run(kTable);
    }
    void cleanup() { CloseWindow(); }

    void movesAndSelections_data();
    void movesAndSelections();
    void nameBoxTakesARange();
    void sumsOfTheSelectedBlock();
    void doubleClickOnAnEdgeFitsTheColumn();
    void sortFromOneCellSortsTheDataAround();
    void zoomScalesTheGridAndNoWidthItKeeps();
    void fitAndZoomFollowTheCellsFonts();
    void movesReachTheFarCellsOfTheLargestSheet();

private:
    QString Selected() const {
        const uniFonksiyon::CellBlock b = m_form->ExcelGrid->Selection();
        return QString("%1,%2:%3,%4").arg(b.Left).arg(b.Top).arg(b.Right).arg(b.Bottom);
    }
    QString Sums() const { return m_form->findChild<QLabel*>("lbSelectionSums")->text(); }
    void DoubleClickEdge(int col) {
        QHeaderView* header = m_form->ExcelGrid->horizontalHeader();
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) - 1;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

void tst_Moves::movesAndSelections_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("current");   // the name box
    QTest::addColumn<QString>("selected");  // left,top:right,bottom
    QTest::newRow("Ctrl+Down along a run: its last filled cell") << "goto 1,1; key Ctrl+Down"
                                                                 << "A4"
                                                                 << "1,4:1,4";
    QTest::newRow("Ctrl+Down past the data: the sheet's edge") << "goto 1,4; key Ctrl+Down"
                                                               << "A1499"
                                                               << "1,1499:1,1499";
    QTest::newRow("Ctrl+Right along a row") << "goto 1,2; key Ctrl+Right"
                                            << "C2"
                                            << "3,2:3,2";
    QTest::newRow("Ctrl+Right over an empty cell: the next filled one")
        << "goto 3,2; key Ctrl+Right"
        << "E2"
        << "5,2:5,2";
    QTest::newRow("Ctrl+Left back") << "goto 5,2; key Ctrl+Left"
                                    << "C2"
                                    << "3,2:3,2";
    QTest::newRow("Ctrl+Up from an empty cell: the next filled one above")
        << "goto 2,9; key Ctrl+Up"
        << "B4"
        << "2,4:2,4";
    QTest::newRow("Ctrl+Shift+Down selects to the edge") << "goto 2,2; key Ctrl+Shift+Down"
                                                         << "B4"
                                                         << "2,2:2,4";
    QTest::newRow("Ctrl+End: the last cell in use") << "goto 3,3; key Ctrl+End"
                                                    << "G10"
                                                    << "7,10:7,10";
    QTest::newRow("Ctrl+Home: A1") << "goto 3,3; key Ctrl+Home"
                                   << "A1"
                                   << "1,1:1,1";
    QTest::newRow("Shift+Space selects the row") << "goto 2,3; key Shift+Space"
                                                 << "A3"
                                                 << "1,3:1499,3";
    QTest::newRow("Ctrl+Space selects the column") << "goto 2,3; key Ctrl+Space"
                                                   << "B1"
                                                   << "2,1:2,1499";
    QTest::newRow("Ctrl+A: the data around the cell") << "goto 2,3; key Ctrl+A"
                                                      << "A1"
                                                      << "1,1:3,4";
    QTest::newRow("Ctrl+A again: the sheet") << "goto 2,3; key Ctrl+A; key Ctrl+A"
                                             << "A1"
                                             << "1,1:1499,1499";
    QTest::newRow("Ctrl+A on a cell alone: the sheet") << "goto 7,10; key Ctrl+A"
                                                       << "A1"
                                                       << "1,1:1499,1499";
}

void tst_Moves::movesAndSelections() {
    QFETCH(QString, script);
    run(script);
    QTEST(m_form->edHucre->text(), "current");
    QTEST(Selected(), "selected");
    // No key typed a text on the way.
    QCOMPARE(Shown(2, 9), QString());
    QCOMPARE(Shown(2, 3), QString("1"));
}

void tst_Moves::nameBoxTakesARange() {
    m_form->edHucre->setFocus();
    m_form->edHucre->selectAll();
    QTest::keyClicks(m_form->edHucre, "c3:b2");
    QTest::keyClick(m_form->edHucre, Qt::Key_Return);
    QCOMPARE(Selected(), QString("2,2:3,3"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_form->ExcelGrid));
    QVERIFY(m_reports.isEmpty());
    // A range naming no cell is said so, and selects nothing.
    m_form->edHucre->setFocus();
    m_form->edHucre->selectAll();
    QTest::keyClicks(m_form->edHucre, "B2:ZZZ9");
    QTest::keyClick(m_form->edHucre, Qt::Key_Return);
    QCOMPARE(Selected(), QString("2,2:3,3"));
    QCOMPARE(m_reports, QStringList{"There is no cell or name 'B2:ZZZ9'"});
}

void tst_Moves::sumsOfTheSelectedBlock() {
    // One cell: nothing.
    run("goto 2,2");
    QTRY_COMPARE(Sums(), QString());
    // A block: its numbers, its texts passed by.
    run("shiftclick 3,4");
    QTRY_COMPARE(Sums(), QString("Sum 17 \u00b7 Average 2.83333333333333 \u00b7 Count 6"));
    run("goto 1,1; shiftclick 1,4");
    QTRY_COMPARE(Sums(), QString());
    // The whole sheet, summed over the cells in use.
    run("goto 2,2; key Ctrl+A; key Ctrl+A");
    QTRY_COMPARE(Sums(), QString("Sum 24 \u00b7 Average 3.42857142857143 \u00b7 Count 7"));
    // A changed cell changes them.
    run("goto 2,2; shiftclick 2,4; goto 2,2");
    run("goto 2,2; type 13; key Return; goto 2,2; shiftclick 2,4");
    QTRY_COMPARE(Sums(), QString("Sum 16 \u00b7 Average 5.33333333333333 \u00b7 Count 3"));
}

void tst_Moves::doubleClickOnAnEdgeFitsTheColumn() {
    const QString longText = "a note far wider than its column";
    run("goto 10,1; type " + longText + "; key Return; goto 11,1; type " + longText +
        " too; key Return; goto 12,1; type 1; key Return");
    const QFontMetrics metrics(m_form->ExcelGrid->font());
    TStringGrid& grid = *m_form->ExcelGrid;
    const int wide = metrics.horizontalAdvance(longText);
    // Widened to the text.
    DoubleClickEdge(10);
    QVERIFY2(grid.columnWidth(9) >= wide && grid.columnWidth(9) <= wide + 8,
             qPrintable(QString::number(grid.columnWidth(9))));
    QCOMPARE(grid.columnWidth(10), grid.horizontalHeader()->defaultSectionSize());
    // A column of one digit: narrower, never narrower than its letters.
    DoubleClickEdge(12);
    QVERIFY(grid.columnWidth(11) < grid.horizontalHeader()->defaultSectionSize());
    QVERIFY(grid.columnWidth(11) >= metrics.horizontalAdvance("1"));
    // Several selected: each fitted to its own text.
    run("goto 11,1; shiftclick 12,1");
    DoubleClickEdge(11);
    QVERIFY(grid.columnWidth(10) >= metrics.horizontalAdvance(longText + " too"));
    QVERIFY(grid.columnWidth(11) < grid.horizontalHeader()->defaultSectionSize());
}

void tst_Moves::sortFromOneCellSortsTheDataAround() {
    // By Price, from one cell of it: the header row stays on top.
    run("goto 2,3; action actSortAscending");
    QCOMPARE(QStringList({Shown(1, 1), Shown(1, 2), Shown(1, 3), Shown(1, 4)}).join(","),
             QString("Item,fig,apple,pear"));
    QCOMPARE(QStringList({Shown(3, 2), Shown(3, 3), Shown(3, 4)}).join(","), QString("5,4,2"));
    // The block apart and the cells beside are not touched.
    QCOMPARE(Shown(5, 2), QString("7"));
    QCOMPARE(Selected(), QString("1,1:3,4"));
    QVERIFY(m_reports.isEmpty());
    run("key Ctrl+Z");
    QCOMPARE(Shown(1, 2), QString("pear"));
}

void tst_Moves::zoomScalesTheGridAndNoWidthItKeeps() {
    TStringGrid& grid = *m_form->ExcelGrid;
    grid.setColumnWidth(1, 100);  // B, as a drag leaves it
    const double points = grid.font().pointSizeF();
    const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent event(QPointF(50, 50), grid.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &event);
    };
    // Ctrl+wheel up: a step in; font, widths and heights together.
    wheel(120, Qt::ControlModifier);
    QCOMPARE(grid.Zoom(), 110);
    m_form->findChild<QAction*>("actZoomIn")->trigger();
    QCOMPARE(grid.Zoom(), 125);
    QCOMPARE(grid.font().pointSizeF(), points * 1.25);
    QCOMPARE(grid.columnWidth(0), 69);   // 55 at 125%
    QCOMPARE(grid.columnWidth(1), 125);  // 100
    QCOMPARE(grid.rowHeight(0), 30);     // 24
    QCOMPARE(m_form->findChild<QLabel*>("lbZoom")->text(), QString("Zoom 125%"));
    // The wheel alone scrolls and zooms nothing.
    wheel(-120, {});
    QCOMPARE(grid.Zoom(), 125);
    // Saved while zoomed, the file keeps B's own width.
    QTemporaryDir folder;
    const QString file = folder.filePath("zoomed.ods");
    QVERIFY(m_form->SaveFile(file));
    m_form->findChild<QAction*>("actZoomReset")->trigger();
    QCOMPARE(grid.columnWidth(1), 100);
    QCOMPARE(grid.columnWidth(0), 55);
    QVERIFY(m_form->OpenFile(file));
    QCOMPARE(grid.columnWidth(1), 100);
    // From 50% to 400%, no further.
    for (int i = 0; i < 20; ++i) {
        m_form->findChild<QAction*>("actZoomOut")->trigger();
    }
    QCOMPARE(grid.Zoom(), 50);
    for (int i = 0; i < 20; ++i) {
        wheel(120, Qt::ControlModifier);
    }
    QCOMPARE(grid.Zoom(), 400);
    QVERIFY(m_reports.isEmpty());
}

void tst_Moves::fitAndZoomFollowTheCellsFonts() {
    TStringGrid& grid = *m_form->ExcelGrid;
    run("goto 10,1; type Title; key Return; goto 11,1; type Title; key Return");
    TCellStyle big;
    big.FontSize = 200;  // tenths of a point
    big.Bold = true;
    m_form->Document->ChangeStyles({{10, 1, 1, big}}, "Font");
    const auto font = [&](double points) {
        QFont f = grid.font();
        f.setPointSizeF(points);
        f.setBold(true);
        return QFontMetrics(f).horizontalAdvance("Title");
    };
    DoubleClickEdge(10);
    DoubleClickEdge(11);
    const int styled = grid.columnWidth(9);
    QVERIFY2(styled >= font(20) && styled <= font(20) + 8, qPrintable(QString::number(styled)));
    QVERIFY2(grid.columnWidth(10) < font(20) / 2, "the plain Title's column stays narrow");
    // Zoomed in by its keys to 200%: the style's own size doubles with the
    // grid's font, on screen and in the fit.
    for (int i = 0; i < 10 && grid.Zoom() < 200; ++i) {
        QTest::keyClick(&grid, Qt::Key_Equal, Qt::ControlModifier);
    }
    QCOMPARE(grid.Zoom(), 200);
    const QFont shown = grid.model()->data(grid.model()->index(0, 9), Qt::FontRole).value<QFont>();
    QCOMPARE(shown.pointSizeF(), 40.0);
    DoubleClickEdge(10);
    QVERIFY2(grid.columnWidth(9) >= font(40), qPrintable(QString::number(grid.columnWidth(9))));
    QVERIFY(m_reports.isEmpty());
}

// On a sheet grown to the largest size, the moves by the data, the name box
// and a sort from one cell reach its last row and column.
void tst_Moves::movesReachTheFarCellsOfTheLargestSheet() {
    m_form->Document->Sheet().Grow(kMaxSheetColumns, kMaxSheetRows);
    TTextBlock far(1, 3);
    for (const char* text : {"3", "1", "2"}) {
        far.Push(text);
    }
    (void)m_form->Document->Change(far, 2, 1'048'574, "Paste");
    TTextBlock corner(1, 1);
    corner.Push("end");
    (void)m_form->Document->Change(corner, 16'384, 1'048'576, "Paste");
    struct Case {
        const char* steps;
        const char* selected;
        const char* current;
    };
    const Case cases[] = {
        {"goto 1,1; key Ctrl+End", "16384,1048576:16384,1048576", "XFD1048576"},
        {"goto 2,11; key Ctrl+Down", "2,1048574:2,1048574", "B1048574"},
        {"goto 2,1048576; key Ctrl+Up", "2,1048574:2,1048574", "B1048574"},
        {"goto 16383,1048576; key Ctrl+Right", "16384,1048576:16384,1048576", "XFD1048576"},
    };
    for (const Case& c : cases) {
        run(c.steps);
        QCOMPARE(Selected(), QString(c.selected));
        QCOMPARE(m_form->edHucre->text(), QString(c.current));
    }
    m_form->edHucre->setFocus();
    m_form->edHucre->selectAll();
    QTest::keyClicks(m_form->edHucre, "b1048575");
    QTest::keyClick(m_form->edHucre, Qt::Key_Return);
    QCOMPARE(Selected(), QString("2,1048575:2,1048575"));
    run("action actSortAscending");
    QCOMPARE(QStringList({Shown(2, 1'048'574), Shown(2, 1'048'575), Shown(2, 1'048'576)}).join(","),
             QString("1,2,3"));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

QTEST_MAIN(tst_Moves)
#include "tst_Moves.moc"
