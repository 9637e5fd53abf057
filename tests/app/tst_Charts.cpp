// Charts in the window: Insert > Chart makes one of the selected block, drawn
// beside it by Qt Charts; it follows its cells as they change, scrolls with
// the sheet, moves with inserted rows, and Delete on it takes it away; each
// a single undo step.
#include <QAbstractBarSeries>
#include <QAction>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <functional>

#include "WindowFixture.h"
#include "app/charts/ChartDrawing.h"
#include "app/charts/ChartFrame.h"
#include "app/charts/ChartLayer.h"
#include "document/SheetDocument.h"
#include "sheet/Chart.h"
#include "sheet/TextBlock.h"

// Exercises charts from the cells they are made of to the pixels they are drawn as. Most tests
// start with InsertChartOf, which fills cells, selects them and triggers the insert action, then
// act on the chart by mouse, key, script or document call. Two results are compared: the TChart
// values held by the document, and what the TChartFrame widgets under the grid's viewport draw.
// Events are processed between a change and a look at the frames, so that queued work is done
// first. Undo steps are counted as differences of the undo stack's count, so the steps spent on
// preparation do not matter.
class tst_Charts : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // chart, undo step or report is carried over from one row to the next.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    // Qt Test pairs a slot with the one of the same name plus _data by name alone. Renaming one
    // without the other leaves the test without its rows, and QFETCH then fails.
    void insertsAChartOfTheSelection_data();
    void insertsAChartOfTheSelection();
    void itsMenuDrawsItAsAnotherKind_data();
    void itsMenuDrawsItAsAnotherKind();
    void aBlockWithoutNumbersMakesNoChart();
    void aChangedValueRedrawsTheChart();
    void deleteOnTheSelectedChartIsOneUndoStep();
    void scrollsWithTheSheet();
    void draggedItStandsOnTheCellItIsLetGoOver();
    void rowsInsertedAboveMoveItsRanges();
    void draggedByItsCornerItEndsOnTheCellLetGoOver();
    void aDoubleClickEditsItsPropertiesInOneStep();
    void itsPropertiesRefuseARangeThatNamesNoCells_data();
    void itsPropertiesRefuseARangeThatNamesNoCells();
    void formatChartOpensTheSelectedChartsProperties();
    void aRedrawnChartKeepsNothingOfItsLastDrawing();
    void copiedItPastesOnTheCurrentCell();
    void aLongLineCountsItsPointsAlongItsAxis();
    void aLineOfManyPointsKeepsItsPeaks();
    void aSortOfItsRowsRedrawsIt();
    void aPngOfItIsWrittenWholeOrNotAtAll();
    void cutItGoesAndPastesBack();
    void aSavedChartOpensWithItsFile_data();
    void aSavedChartOpensWithItsFile();
    void aLaterSheetsChartOpensOnItsSheet_data();
    void aLaterSheetsChartOpensOnItsSheet();
    void aCsvSaveSaysItLeavesTheChartsOut();

private:
    // Runs fill on the properties dialog when it shows (it is modal), then
    // notes that it did.
    void OnProperties(std::function<void(QDialog&)> fill, bool* seen, int tries = 300) {
        // The timer has to be started before the dialog is opened, because a modal dialog holds up
        // the code that opened it. With 300 tries there are up to 301 looks, 10 ms apart, so about
        // three seconds. After that it gives up quietly and seen stays false, which is what the
        // caller checks.
        QTimer::singleShot(10, this, [this, fill, seen, tries] {
            // A null widget or one that is no dialog casts to null, and a dialog of another name
            // is passed over too. Each of these counts as not there yet and uses up one try.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() != "ChartPropertiesDialog") {
                if (tries > 0) {
                    OnProperties(fill, seen, tries - 1);
                }
                return;
            }
            *seen = true;
            // seen is set before this call, so it says that the dialog appeared, not that fill
            // succeeded. fill has to end by closing the dialog, through accept or reject, or the
            // modal dialog stays open.
            fill(*dialog);
        });
    }
    // Whether frame shows what a frame drawn afresh with its chart shows:
    // nothing of an earlier drawing is left on it.
    bool LooksDrawnAfresh(TChartFrame& frame, const TChart& chart) const {
        // The fresh frame has no parent and is never shown; it takes the size of the real one
        // because the layout of a chart depends on its size. Its values are read from the sheet
        // now, so chart must be what the document holds at this moment.
        TChartFrame fresh(nullptr);
        fresh.resize(frame.size());
        fresh.Draw(ReadChart(chart, m_form->Document->Sheet()));
        // The two pictures are compared pixel for pixel, so a leftover label, or a plot area
        // shifted by an axis that is gone, is enough to fail.
        return frame.viewport()->grab().toImage() == fresh.viewport()->grab().toImage();
    }
    static void SetCell(QDialog& dialog, int row, int column, const QString& text) {
        // A row of the table is a series. The tests here use column 0 for the name cell, 1 for the
        // values and 3 for the colour. The item must already exist, as item() gives null for an
        // empty place.
        dialog.findChild<QTableWidget*>("chartSeries")->item(row, column)->setText(text);
    }
    // The series of the first chart as "name values categories", ";" apart.
    QString SeriesOfFirst() const {
        // The two spaces are written even when a part is empty. A series with values alone reads "
        // $A$1:$A$3 ", with a space at each end. at(0) throws if the document has no chart.
        QStringList all;
        for (const TChartSeries& each : m_form->Document->Charts().at(0).Series) {
            all << QString::fromStdString(each.Name + " " + each.Values + " " + each.Categories);
        }
        return all.join(';');
    }
    QList<TChartFrame*> Frames() const {
        // The frames are looked up anew at each call. Tests ask again after a change rather than
        // trust that a pointer taken earlier still belongs to the chart.
        return m_form->ExcelGrid->viewport()->findChildren<TChartFrame*>();
    }
    // The values the first frame's first bar set draws, "|" apart.
    QString DrawnBars() const {
        const QList<TChartFrame*> frames = Frames();
        // With no frame, or more than one, the count itself is returned as text, so a failed
        // comparison prints "frames: 0" instead of crashing on frames[0].
        if (frames.size() != 1) {
            return "frames: " + QString::number(frames.size());
        }
        QStringList values;
        for (QAbstractSeries* series : frames[0]->chart()->series()) {
            auto* bars = qobject_cast<QAbstractBarSeries*>(series);
            // Series that are not bars are skipped, so a line or pie chart gives an empty string
            // here.
            if (bars == nullptr || bars->barSets().isEmpty()) {
                continue;
            }
            // Qt Charts keeps the columns of a chart in one bar series with one bar set for each
            // charted series. Taking the front set therefore gives Rent, and Food is left out.
            const QBarSet* set = bars->barSets().front();
            values << set->label();
            for (int i = 0; i < set->count(); ++i) {
                // The values are doubles; QString::number writes whole ones such as 500 without a
                // decimal point, which lets the expected texts stay short.
                values << QString::number(set->at(i));
            }
        }
        return values.join('|');
    }
    // Types typed, selects, and takes Insert > Chart; the count of undo
    // steps it made.
    int InsertChartOf(const QString& typed, const QString& select) {
        TypeRows(typed);
        run(select);
        // Taken after the typing and selecting, which may make steps of their own, so that the
        // difference returned is the insertion's alone: 1 when a chart is made, 0 when it is
        // refused.
        const int steps = m_form->Document->UndoStack().count();
        m_form->findChild<QAction*>("actInsertChart")->trigger();
        QCoreApplication::processEvents();
        return m_form->Document->UndoStack().count() - steps;
    }
    // ";" parts the rows and "|" the cells. The text starts with "|", so A1 stays empty, B1 is
    // Rent, C1 is Food, and the months run down A2:A4.
    const QString kBudget = "|Rent|Food;Jan|500|200;Feb|500|260;Mar|520|240";
    // Two steps right and three down from A1 select A1:C4, the whole budget with its labels.
    const QString kSelectBudget =
        "goto 1,1; key Shift+Right; key Shift+Right; key Shift+Down; key Shift+Down; "
        "key Shift+Down";
};

void tst_Charts::insertsAChartOfTheSelection_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("drawn");  // the first series' name and values
    QTest::newRow("labels in the first row and column name the series and the categories")
        << kBudget << kSelectBudget << "$B$1 $B$2:$B$4 $A$2:$A$4;$C$1 $C$2:$C$4 $A$2:$A$4"
        << "Rent|500|500|520";
    // With no label cells the name and the categories are empty, hence the space at each end of
    // the expected text. The drawing falls back to "Series 1", while the stored name stays empty.
    QTest::newRow("numbers alone: one unnamed series a column")
        << "3;4;5"
        << "goto 1,1; key Shift+Down; key Shift+Down"
        << " $A$1:$A$3 "
        << "Series 1|3|4|5";
    // A3 holds =A2*10 with A2 = 2, so the second bar must be 20. The text in A1 becomes the
    // series' name, and there is no label column to give categories.
    QTest::newRow("a formula's result is drawn, not its text")
        << "Cost;2;=A2*10"
        << "goto 1,1; key Shift+Down; key Shift+Down"
        << "$A$1 $A$2:$A$3 "
        << "Cost|2|20";
}

void tst_Charts::insertsAChartOfTheSelection() {
    QFETCH(QString, typed);
    QFETCH(QString, select);
    QFETCH(QString, series);
    QFETCH(QString, drawn);
    // Exactly one undo step: a chart that took several would need several undos to go away.
    QCOMPARE(InsertChartOf(typed, select), 1);
    QCOMPARE(m_form->Document->Charts().size(), std::size_t{1});
    QCOMPARE(SeriesOfFirst(), series);
    QCOMPARE(DrawnBars(), drawn);
    // It stands right of the block, on its top row.
    const TChart& chart = m_form->Document->Charts().front();
    QCOMPARE(chart.Anchor.row, 1);
    // For the budget the selection ends at column 3, so the chart stands in column 4. Reading the
    // selection after the insertion relies on the insertion leaving it in place.
    QCOMPARE(chart.Anchor.column, m_form->ExcelGrid->Selection().Right + 1);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Charts::itsMenuDrawsItAsAnotherKind_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("kind");
    // The two budget series share one series object in the column and bar kinds, as bar sets, but
    // get an object each as line, area or scatter. That is why some rows expect one class name and
    // others two.
    QTest::addColumn<QString>("drawn");  // Qt Charts' series classes, one a series
    QTest::newRow("column") << "actChartKindColumn" << int(TChartKind::Column) << "QBarSeries";
    QTest::newRow("stacked column")
        << "actChartKindStackedColumn" << int(TChartKind::StackedColumn) << "QStackedBarSeries";
    QTest::newRow("bar") << "actChartKindBar" << int(TChartKind::Bar) << "QHorizontalBarSeries";
    QTest::newRow("line: one line a series")
        << "actChartKindLine" << int(TChartKind::Line) << "QLineSeries QLineSeries";
    QTest::newRow("area") << "actChartKindArea" << int(TChartKind::Area)
                          << "QAreaSeries QAreaSeries";
    QTest::newRow("pie: the first series alone")
        << "actChartKindPie" << int(TChartKind::Pie) << "QPieSeries";
    QTest::newRow("scatter") << "actChartKindScatter" << int(TChartKind::Scatter)
                             << "QScatterSeries QScatterSeries";
}

void tst_Charts::itsMenuDrawsItAsAnotherKind() {
    QFETCH(QString, action);
    QFETCH(int, kind);
    QFETCH(QString, drawn);
    InsertChartOf(kBudget, kSelectBudget);
    TChartFrame* frame = Frames().value(0);
    QVERIFY(frame != nullptr);
    // Away from the first kind and back, so each row changes the chart.
    const char* away = kind == int(TChartKind::Pie) ? "actChartKindLine" : "actChartKindPie";
    // The kind actions are looked up under the frame, not the window, so it is this chart's own
    // menu that is tested.
    frame->findChild<QAction*>(away)->trigger();
    // Counted after the detour, so only the change to the chosen kind has to make the one step.
    const int steps = m_form->Document->UndoStack().count();
    QAction* chosen = frame->findChild<QAction*>(action);
    QVERIFY(chosen != nullptr);
    chosen->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(int(m_form->Document->Charts().front().Kind), kind);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    QStringList classes;
    // className gives the most derived class, which tells a QStackedBarSeries from a plain
    // QBarSeries where a cast to the base class would not.
    for (QAbstractSeries* series : Frames().value(0)->chart()->series()) {
        classes << series->metaObject()->className();
    }
    QCOMPARE(classes.join(' '), drawn);
    // Every value stands inside the value axis, the second series' too.
    const QList<QAbstractAxis*> axes = Frames().value(0)->chart()->axes();
    // Horizontal bars run along the x axis, so their values are measured there; the other kinds
    // measure theirs upwards.
    const Qt::Orientation valuesAlong =
        kind == int(TChartKind::Bar) ? Qt::Horizontal : Qt::Vertical;
    for (QAbstractAxis* axis : axes) {
        const auto* values = qobject_cast<const QValueAxis*>(axis);
        // The orientation is checked as well as the type, since the other axis may also be a
        // QValueAxis, one that counts points. A pie has no axes, so for it this loop checks
        // nothing.
        if (values != nullptr && values->orientation() == valuesAlong) {
            // 520, Rent in March, is the largest value of both series. Zero has to be inside too,
            // since bars and areas are drawn from it.
            QVERIFY2(values->min() <= 0 && values->max() >= 520,
                     qPrintable(QString("%1..%2").arg(values->min()).arg(values->max())));
        }
    }
    // The values still come from the cells: the first series' first value.
    const QAbstractSeries* first = Frames().value(0)->chart()->series().value(0);
    // The casts tell the kinds apart. Point 0 is January with 500. An area series is no QXYSeries
    // itself but holds its points in an upper line, where index 2 is March with 520. What remains
    // are the bar kinds, which DrawnBars can read.
    if (const auto* pie = qobject_cast<const QPieSeries*>(first)) {
        QCOMPARE(pie->slices().value(0)->value(), 500.0);
        QCOMPARE(pie->slices().value(0)->label(), QString("Jan"));
    } else if (const auto* xy = qobject_cast<const QXYSeries*>(first)) {
        QCOMPARE(xy->at(0).y(), 500.0);
    } else if (const auto* area = qobject_cast<const QAreaSeries*>(first)) {
        QCOMPARE(area->upperSeries()->at(2).y(), 520.0);
    } else {
        QCOMPARE(DrawnBars(), QString("Rent|500|500|520"));
    }
}

void tst_Charts::aBlockWithoutNumbersMakesNoChart() {
    // A two by two block of text alone. The refusal must leave no undo step, no chart and no
    // frame, and give one report that mentions numbers.
    QCOMPARE(InsertChartOf("a|b;c|d", "goto 1,1; key Shift+Right; key Shift+Down"), 0);
    QVERIFY(m_form->Document->Charts().empty());
    QVERIFY(Frames().isEmpty());
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains("numbers"), qPrintable(m_reports[0]));
}

void tst_Charts::aChangedValueRedrawsTheChart() {
    InsertChartOf(kBudget, kSelectBudget);
    QCOMPARE(DrawnBars(), QString("Rent|500|500|520"));
    // goto takes the column first, so 2,3 is B3, the Rent of February. Only the middle value of
    // the set may change.
    run("goto 2,3; type 777; key Return");
    QCoreApplication::processEvents();
    QCOMPARE(DrawnBars(), QString("Rent|500|777|520"));
    // A name cell changed renames the series; undo draws the old value back.
    run("goto 2,1; type Lodging; key Return");
    QCoreApplication::processEvents();
    QCOMPARE(DrawnBars(), QString("Lodging|500|777|520"));
    // Two undos for two edits: the first takes back the name Lodging, the second the 777.
    m_form->Document->UndoStack().undo();
    m_form->Document->UndoStack().undo();
    QCoreApplication::processEvents();
    QCOMPARE(DrawnBars(), QString("Rent|500|500|520"));
}

void tst_Charts::deleteOnTheSelectedChartIsOneUndoStep() {
    InsertChartOf(kBudget, kSelectBudget);
    // A text under the chart must survive the chart's Delete.
    const TChart chart = m_form->Document->Charts().front();
    // One column right and one row down of the anchor is a cell covered by the chart. MoveTo gets
    // there without the mouse, which would hit the chart instead.
    m_form->ExcelGrid->MoveTo(chart.Anchor.column + 1, chart.Anchor.row + 1);
    run("type under; key Return");
    QList<TChartFrame*> frames = Frames();
    QCOMPARE(frames.size(), 1);
    // The click selects the chart and is also what directs the next key to it.
    QTest::mouseClick(frames[0]->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(frames[0]->IsSelected());
    const int steps = m_form->Document->UndoStack().count();
    // The key goes to whichever widget has the focus, not to the frame by name, so the test also
    // covers that the click moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    QVERIFY(m_form->Document->Charts().empty());
    // chart is a copy, not a reference, so its anchor can still be read now that the document's
    // list is empty.
    QCOMPARE(Shown(chart.Anchor.column + 1, chart.Anchor.row + 1), QString("under"));
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // The focus has to return to the grid once the frame is gone; otherwise the user's next keys
    // would not reach the sheet.
    QVERIFY(m_form->ExcelGrid->hasFocus());
    // Undo brings it back where it stood, drawn; redo takes it away again.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The whole chart is compared, so undo has to restore place, size, kind and series alike.
    QCOMPARE(m_form->Document->Charts(), TCharts{chart});
    QCOMPARE(DrawnBars(), QString("Rent|500|500|520"));
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(m_form->Document->Charts().empty());
    QVERIFY(Frames().isEmpty());
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Charts::scrollsWithTheSheet() {
    InsertChartOf(kBudget, kSelectBudget);
    const TChart& chart = m_form->Document->Charts().front();
    TChartFrame* frame = Frames().value(0);
    QVERIFY(frame != nullptr);
    // The frame is a child of the grid's viewport, so its geometry and CellRect use the same
    // coordinates and can be compared directly. The lambda reads both anew at each call.
    const auto standsOnItsCell = [&] {
        return frame->geometry().topLeft() ==
               m_form->ExcelGrid->CellRect(chart.Anchor.column, chart.Anchor.row).topLeft();
    };
    QVERIFY(standsOnItsCell());
    const int top = frame->y();
    m_form->ExcelGrid->verticalScrollBar()->setValue(3);
    QCoreApplication::processEvents();
    // Without this check, the next one would also pass if the sheet had not scrolled at all.
    QVERIFY(frame->y() < top);
    QVERIFY(standsOnItsCell());
    m_form->ExcelGrid->horizontalScrollBar()->setValue(2);
    QCoreApplication::processEvents();
    QVERIFY(standsOnItsCell());
}

void tst_Charts::draggedItStandsOnTheCellItIsLetGoOver() {
    InsertChartOf(kBudget, kSelectBudget);
    const TChart before = m_form->Document->Charts().front();
    TChartFrame* frame = Frames().value(0);
    QVERIFY(frame != nullptr);
    TStringGrid& grid = *m_form->ExcelGrid;
    // Two columns right and three rows down, and a little into that cell.
    const QPoint by = grid.CellRect(before.Anchor.column + 2, before.Anchor.row + 3).topLeft() -
                      grid.CellRect(before.Anchor.column, before.Anchor.row).topLeft() +
                      QPoint(4, 3);
    const int steps = m_form->Document->UndoStack().count();
    const QPoint at(30, 30);
    // The mouse's places on the screen; the frame moves under it.
    const QPoint start = frame->viewport()->mapToGlobal(at);
    // The mouse position has to be worked out anew for each event, because widget coordinates
    // shift as the frame moves. If the frame has already gone by / 2, the screen point start + by
    // lies at only at + by / 2 inside it.
    const auto under = [&](QPoint offset) {
        return frame->viewport()->mapFromGlobal(start + offset);
    };
    QTest::mousePress(frame->viewport(), Qt::LeftButton, {}, at);
    // A stop halfway gives the frame more than one move to follow, so an error that adds up from
    // move to move would show in the final cell.
    QTest::mouseMove(frame->viewport(), under(by / 2));
    QTest::mouseMove(frame->viewport(), under(by));
    QTest::mouseRelease(frame->viewport(), Qt::LeftButton, {}, under(by));
    QCoreApplication::processEvents();
    const TChart& moved = m_form->Document->Charts().front();
    QCOMPARE(moved.Anchor.column, before.Anchor.column + 2);
    QCOMPARE(moved.Anchor.row, before.Anchor.row + 3);
    // Moving the chart must not move the ranges it reads.
    QCOMPARE(moved.Series, before.Series);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    frame = Frames().value(0);
    // The drag ended 4 and 3 pixels into the cell, yet the frame stands exactly on the cell's
    // corner: the drop is rounded to a whole cell.
    QCOMPARE(frame->pos(), grid.CellRect(moved.Anchor.column, moved.Anchor.row).topLeft());
    // A click that does not drag moves nothing.
    QTest::mouseClick(frame->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    m_form->Document->UndoStack().undo();
    QCoreApplication::processEvents();
    QCOMPARE(m_form->Document->Charts().front(), before);
    QCOMPARE(Frames().value(0)->pos(),
             grid.CellRect(before.Anchor.column, before.Anchor.row).topLeft());
}

void tst_Charts::rowsInsertedAboveMoveItsRanges() {
    InsertChartOf(kBudget, kSelectBudget);
    const QString before = SeriesOfFirst();
    // The current cell decides where the row goes in. From A1 the new row pushes the whole block
    // down, headings included.
    run("goto 1,1");
    m_form->findChild<QAction*>("actInsertRows")->trigger();
    QCoreApplication::processEvents();
    // Every row number grows by one, in names, values and categories alike: $B$2:$B$4 becomes
    // $B$3:$B$5.
    QCOMPARE(SeriesOfFirst(), QString("$B$2 $B$3:$B$5 $A$3:$A$5;$C$2 $C$3:$C$5 $A$3:$A$5"));
    QCOMPARE(m_form->Document->Charts().front().Anchor.row, 2);
    QCOMPARE(DrawnBars(), QString("Rent|500|500|520"));
    // One undo step takes the rows and the chart's move back.
    m_form->Document->UndoStack().undo();
    QCOMPARE(SeriesOfFirst(), before);
    QCOMPARE(m_form->Document->Charts().front().Anchor.row, 1);
}

void tst_Charts::draggedByItsCornerItEndsOnTheCellLetGoOver() {
    InsertChartOf(kBudget, kSelectBudget);
    const TChart before = m_form->Document->Charts().front();
    TChartFrame* frame = Frames().value(0);
    QVERIFY(frame != nullptr);
    TStringGrid& grid = *m_form->ExcelGrid;
    const int steps = m_form->Document->UndoStack().count();
    // The corner, into the cell two columns left and three rows up of the
    // chart's last one.
    const QPoint corner(frame->viewport()->width() - 3, frame->viewport()->height() - 3);
    // Columns and Rows are the chart's size in cells, so its last column is the anchor plus the
    // size minus one. A chart of 6 columns anchored at column 4 would end at column 9.
    const int lastColumn = before.Anchor.column + before.Columns - 1;
    const int lastRow = before.Anchor.row + before.Rows - 1;
    // Measured from the last cell's bottom right corner to the middle of the target cell. Aiming
    // at the middle keeps the 3 pixel inset of the press point from landing the mouse in a
    // neighbouring cell.
    const QPoint by = grid.CellRect(lastColumn - 2, lastRow - 3).center() -
                      grid.CellRect(lastColumn, lastRow).bottomRight();
    QTest::mousePress(frame->viewport(), Qt::LeftButton, {}, corner);
    // No mapping through the screen is needed here, unlike when the whole chart is dragged: the
    // top left corner stays put while the size changes, so viewport coordinates keep their
    // meaning.
    QTest::mouseMove(frame->viewport(), corner + by / 2);
    QTest::mouseMove(frame->viewport(), corner + by);
    QTest::mouseRelease(frame->viewport(), Qt::LeftButton, {}, corner + by);
    QCoreApplication::processEvents();
    const TChart& resized = m_form->Document->Charts().front();
    QCOMPARE(resized.Columns, before.Columns - 2);
    QCOMPARE(resized.Rows, before.Rows - 3);
    QCOMPARE(resized.Anchor, before.Anchor);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // Released in the middle of the cell, the frame still ends on the cell's far corner, since a
    // size is a whole number of cells.
    QCOMPARE(Frames().value(0)->geometry().bottomRight(),
             grid.CellRect(lastColumn - 2, lastRow - 3).bottomRight());
    m_form->Document->UndoStack().undo();
    QCoreApplication::processEvents();
    QCOMPARE(m_form->Document->Charts().front(), before);
    QCOMPARE(Frames().value(0)->geometry().bottomRight(),
             grid.CellRect(lastColumn, lastRow).bottomRight());
}

void tst_Charts::aDoubleClickEditsItsPropertiesInOneStep() {
    InsertChartOf(kBudget, kSelectBudget);
    const TChart before = m_form->Document->Charts().front();
    const int steps = m_form->Document->UndoStack().count();
    bool seen = false;
    // Set up before the double click, since the dialog may be open and waiting by the time the
    // click returns.
    OnProperties(
        [](QDialog& dialog) {
            auto* kind = dialog.findChild<QComboBox*>("chartKind");
            // The entry is found by its text, so the order of the list may change but its wording
            // may not: findText gives -1 for an unknown text, which would clear the choice.
            kind->setCurrentIndex(kind->findText("Line"));
            dialog.findChild<QLineEdit*>("chartTitle")->setText("Costs");
            dialog.findChild<QLineEdit*>("chartXTitle")->setText("Month");
            dialog.findChild<QLineEdit*>("chartYTitle")->setText("Euro");
            auto* legend = dialog.findChild<QComboBox*>("chartLegend");
            legend->setCurrentIndex(legend->findText("Bottom"));
            // Typed in capitals and expected back in small letters, so the stored colour has one
            // spelling however it was entered.
            SetCell(dialog, 0, 3, "#FF0000");
            // The spaces around the range must be trimmed before it is stored. It also drops
            // March, which leaves the second line with two points.
            SetCell(dialog, 1, 1, " $C$2:$C$3 ");
            QMetaObject::invokeMethod(&dialog, "accept");
        },
        &seen);
    QTest::mouseDClick(Frames().value(0)->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    // QTRY_VERIFY keeps the event loop running while it waits, so it does not matter whether the
    // dialog opens during the double click or only afterwards.
    QTRY_VERIFY(seen);
    QCoreApplication::processEvents();
    // Starting from a copy of the old chart means the comparison also covers the fields the dialog
    // was not asked to change, such as the anchor and the size.
    TChart expected = before;
    expected.Kind = TChartKind::Line;
    expected.Title = "Costs";
    expected.XTitle = "Month";
    expected.YTitle = "Euro";
    expected.Legend = TChartLegend::Bottom;
    expected.Series[0].Colour = "#ff0000";
    expected.Series[1].Values = "$C$2:$C$3";
    QCOMPARE(m_form->Document->Charts().front(), expected);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // Drawn as it says.
    QChart& chart = *Frames().value(0)->chart();
    QCOMPARE(chart.title(), QString("Costs"));
    QCOMPARE(chart.axes(Qt::Horizontal).value(0)->titleText(), QString("Month"));
    QCOMPARE(chart.axes(Qt::Vertical).value(0)->titleText(), QString("Euro"));
    QCOMPARE(chart.legend()->alignment(), Qt::AlignBottom);
    auto* first = qobject_cast<QLineSeries*>(chart.series().value(0));
    QVERIFY(first != nullptr);
    QCOMPARE(first->color(), QColor("#ff0000"));
    QCOMPARE(qobject_cast<QXYSeries*>(chart.series().value(1))->count(), 2);
    // The axes drawn before are gone with their labels.
    QVERIFY(LooksDrawnAfresh(*Frames().value(0), expected));
    m_form->Document->UndoStack().undo();
    QCoreApplication::processEvents();
    QCOMPARE(m_form->Document->Charts().front(), before);
    QCOMPARE(Frames().value(0)->chart()->title(), QString());
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

// Each row puts one bad text into the first series: column 0 is the name cell, 1 the values, 3 the
// colour. The single space stands for an empty entry and must give its own message, not the one
// for a bad range.
void tst_Charts::itsPropertiesRefuseARangeThatNamesNoCells_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");
    QTest::newRow("values that name no cells") << 1 << "B2:"
                                               << "Series 1: B2: names no cells";
    QTest::newRow("no values") << 1 << " "
                               << "Series 1: give the cells of its values";
    QTest::newRow("a name cell that is none") << 0 << "Rent"
                                              << "Series 1: Rent names no cells";
    QTest::newRow("a colour that is none") << 3 << "blue"
                                           << "Series 1: blue is no colour";
}

void tst_Charts::itsPropertiesRefuseARangeThatNamesNoCells() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, why);
    InsertChartOf(kBudget, kSelectBudget);
    const TChart before = m_form->Document->Charts().front();
    const int steps = m_form->Document->UndoStack().count();
    bool seen = false;
    QString said;
    bool stayed = false;
    OnProperties(
        [&](QDialog& dialog) {
            SetCell(dialog, 0, column, typed);
            // A valid title is entered beside the bad cell. As the chart must come out equal to
            // before, this shows that a refused dialog applies nothing, not even its good fields.
            dialog.findChild<QLineEdit*>("chartTitle")->setText("Costs");
            QMetaObject::invokeMethod(&dialog, "accept");
            said = dialog.findChild<QLabel*>("chartProblem")->text();
            // Read before reject, as the dialog is hidden afterwards in any case. It shows that
            // the refused accept left the dialog open for the user to correct the entry.
            stayed = dialog.isVisible();
            dialog.reject();
        },
        &seen);
    m_form->findChild<QAction*>("actChartProperties")->trigger();
    // A plain check is enough here, with no waiting: the dialog is modal, and trigger returns once
    // it has been closed.
    QVERIFY(seen);
    // Only the start is compared, so the message may go on with advice after the reason.
    QVERIFY2(said.startsWith(why), qPrintable(said));
    QVERIFY(stayed);
    // Cancel leaves the chart as it was, and no step.
    QCOMPARE(m_form->Document->Charts().front(), before);
    QCOMPARE(m_form->Document->UndoStack().count(), steps);
}

void tst_Charts::formatChartOpensTheSelectedChartsProperties() {
    InsertChartOf(kBudget, kSelectBudget);
    auto* format = m_form->findChild<QAction*>("actFormatChart");
    QVERIFY(format != nullptr);
    // A chart just inserted is not selected, so the action has nothing to work on until the click
    // below.
    QVERIFY(!format->isEnabled());
    QTest::mouseClick(Frames().value(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(format->isEnabled());
    bool seen = false;
    OnProperties(
        [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("chartTitle")->setText("From the menu");
            QMetaObject::invokeMethod(&dialog, "accept");
        },
        &seen);
    format->trigger();
    QVERIFY(seen);
    QCOMPARE(m_form->Document->Charts().front().Title, std::string("From the menu"));
    // With the grid's cell selected again, there is no chart to format.
    QTest::mouseClick(m_form->ExcelGrid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!format->isEnabled());
}

void tst_Charts::aLaterSheetsChartOpensOnItsSheet_data() {
    // Borrows the rows of the other save test, so a file format added there is tried here as well.
    aSavedChartOpensWithItsFile_data();
}

// A chart on the second sheet is saved with that sheet and comes back on
// it, not on the first.
void tst_Charts::aLaterSheetsChartOpensOnItsSheet() {
    QFETCH(QString, file);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    run("goto 1,1; type first; key Return; action actInsertSheet");
    // Sheets are counted from 0, so 1 is the second sheet, and inserting it also makes it the
    // active one. The chart made next depends on that.
    QCOMPARE(m_form->Document->ActiveSheet(), 1);
    InsertChartOf(kBudget, kSelectBudget);
    // A copy, as the document's own list is replaced when the new sheet and then the file are
    // opened.
    const TCharts charts = m_form->Document->Charts();
    QCOMPARE(charts.size(), std::size_t{1});
    QVERIFY(m_form->SaveFile(path));
    m_form->findChild<QAction*>("actionNew")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(m_form->OpenFile(path));
    QCoreApplication::processEvents();
    // Both sheets are shown explicitly, so the test does not depend on which one is active after
    // opening. Charts() gives those of the sheet being shown.
    m_form->Document->ShowSheet(0);
    QVERIFY(m_form->Document->Charts().empty());
    m_form->Document->ShowSheet(1);
    QCOMPARE(m_form->Document->Charts().size(), std::size_t{1});
    QCOMPARE(m_form->Document->Charts().front().Series, charts.front().Series);
}

void tst_Charts::aRedrawnChartKeepsNothingOfItsLastDrawing() {
    InsertChartOf(kBudget, kSelectBudget);
    // Charts are changed by editing a copy of the list and handing all of it back to ChangeCharts;
    // the document's own list is not edited in place.
    TCharts charts = m_form->Document->Charts();
    // A title on the value axis moves its labels right.
    charts.front().Title = "Quarterly";
    charts.front().YTitle = "Spent";
    m_form->Document->ChangeCharts(charts, "Chart");
    QCoreApplication::processEvents();
    QVERIFY(LooksDrawnAfresh(*Frames().value(0), charts.front()));
    // And once more, drawn of another kind.
    charts.front().Kind = TChartKind::Bar;
    // Horizontal bars swap the two axes, so labels and titles from the first drawing would stand
    // on the wrong sides if they were kept.
    m_form->Document->ChangeCharts(charts, "Chart");
    QCoreApplication::processEvents();
    QVERIFY(LooksDrawnAfresh(*Frames().value(0), charts.front()));
}

void tst_Charts::copiedItPastesOnTheCurrentCell() {
    InsertChartOf(kBudget, kSelectBudget);
    TCharts charts = m_form->Document->Charts();
    charts.front().Title = "Costs";
    m_form->Document->ChangeCharts(charts, "Chart");
    const TChart copied = charts.front();
    // The chart has to be selected first, or Ctrl+C would copy the grid's current cell.
    QTest::mouseClick(Frames().value(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // Other programs get its picture.
    QVERIFY(!QApplication::clipboard()->image().isNull());
    // The focus is still on the chart after the copy. The grid needs it back, as pasting starts
    // from the grid's current cell.
    m_form->ExcelGrid->setFocus();
    m_form->ExcelGrid->MoveTo(2, 20);
    const int steps = m_form->Document->UndoStack().count();
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(m_form->Document->Charts().size(), std::size_t{2});
    TChart pasted = copied;
    pasted.Anchor = {2, 20};
    // A pasted chart goes to the end of the list and differs from the copied one in its anchor
    // alone. Its ranges are not shifted with it, so both charts read the same cells.
    QCOMPARE(m_form->Document->Charts().back(), pasted);
    QCOMPARE(Frames().size(), 2);
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // The cells under it are left as they were: no text was pasted.
    QCOMPARE(Shown(2, 20), QString());
    m_form->Document->UndoStack().undo();
    QCoreApplication::processEvents();
    QCOMPARE(m_form->Document->Charts(), TCharts{copied});
    // Copied cells paste as cells again.
    m_form->ExcelGrid->MoveTo(2, 2);
    // Copying B2, which holds 500, has to replace the chart as the thing to paste; otherwise the
    // next Ctrl+V would add a second chart again.
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_C, Qt::ControlModifier);
    m_form->ExcelGrid->MoveTo(2, 30);
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Shown(2, 30), QString("500"));
    QCOMPARE(m_form->Document->Charts().size(), std::size_t{1});
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Charts::aLongLineCountsItsPointsAlongItsAxis() {
    // 600 numbers down A, drawn as a line: too many categories to name.
    TTextBlock numbers(1, 600);
    // The values run from 0 to 49 and start over, so the expected value at index i is i % 50.
    for (int i = 0; i < 600; ++i) {
        numbers.Push(std::to_string(i % 50));
    }
    m_form->Document->Change(numbers, 1, 1, "Numbers");
    TChart chart;
    chart.Kind = TChartKind::Line;
    chart.Anchor = {3, 1};
    // Name and categories are left empty, so nothing but the count of values can number the axis.
    chart.Series = {{"", "$A$1:$A$600", ""}};
    m_form->Document->ChangeCharts({chart}, "Chart");
    QCoreApplication::processEvents();
    QChart& drawn = *Frames().value(0)->chart();
    auto* axis = qobject_cast<QValueAxis*>(drawn.axes(Qt::Horizontal).value(0));
    QVERIFY(axis != nullptr);
    // Points are counted from 1, as rows are, and the axis ends exactly on the last point with no
    // rounding up.
    QCOMPARE(axis->min(), 1.0);
    QCOMPARE(axis->max(), 600.0);
    auto* line = qobject_cast<QLineSeries*>(drawn.series().value(0));
    QVERIFY(line != nullptr);
    QCOMPARE(line->count(), 600);
    // Index 599 is the 600th point, so x is 600, and y is 599 % 50 = 49.
    QCOMPARE(line->at(599), QPointF(600, 599 % 50));
}

void tst_Charts::aLineOfManyPointsKeepsItsPeaks() {
    // 10,000 points (A1:J1000 in reading order) with one spike and one dip.
    TTextBlock numbers(10, 1000);
    // The block is filled row by row, ten cells to a row. Index 7777 therefore lands in H778 and
    // index 4321 in B433, which places the spike and the dip well inside the line.
    for (int i = 0; i < 10000; ++i) {
        numbers.Push(i == 7777 ? "10000" : i == 4321 ? "-500" : std::to_string(i % 50));
    }
    m_form->Document->Change(numbers, 1, 1, "Numbers");
    TChart chart;
    chart.Kind = TChartKind::Line;
    // Column 12 keeps the chart clear of the numbers, which end at column 10.
    chart.Anchor = {12, 1};
    chart.Series = {{"", "$A$1:$J$1000", ""}};
    m_form->Document->ChangeCharts({chart}, "Chart");
    QCoreApplication::processEvents();
    auto* line = qobject_cast<QLineSeries*>(Frames().value(0)->chart()->series().value(0));
    QVERIFY(line != nullptr);
    // Drawn as fewer points, the first, the last and the extremes kept.
    QVERIFY2(line->count() < 5000, qPrintable(QString::number(line->count())));
    const QList<QPointF> points = line->points();
    // x counts from 1 and the first value is 0. The last point is x = 10000 with 9999 % 50 = 49.
    QCOMPARE(points.front(), QPointF(1, 0));
    QCOMPARE(points.back(), QPointF(10000, 9999 % 50));
    // The spike has to keep its own x as well as its height: index 7777 is the 7778th point.
    // Averaging neighbours would lose both.
    QVERIFY(points.contains(QPointF(7778, 10000)));
    QVERIFY(points.contains(QPointF(4322, -500)));
    // Thinning that keeps a lowest and a highest point for each stretch could put them out of
    // order, and the line would then run backwards. Points of equal x are allowed.
    QVERIFY(std::is_sorted(points.begin(), points.end(),
                           [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    auto* values =
        qobject_cast<QValueAxis*>(Frames().value(0)->chart()->axes(Qt::Vertical).value(0));
    // The axis has to cover the extremes too, or a point that was kept would still be drawn
    // outside the plot.
    QVERIFY(values->min() <= -500 && values->max() >= 10000);
}

void tst_Charts::aSortOfItsRowsRedrawsIt() {
    InsertChartOf(kBudget, kSelectBudget);
    const TCharts before = m_form->Document->Charts();
    // By Food, highest first: Feb 260, Mar 240, Jan 200.
    run("goto 3,2");
    // The sort goes by the current cell's column, here C. The heading row stays on top, which is
    // why Feb is expected in row 2 and the series is still named Rent.
    m_form->findChild<QAction*>("actSortDescending")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(Shown(1, 2), QString("Feb"));
    // The ranges stay; what they hold is drawn in its new order.
    QCOMPARE(m_form->Document->Charts(), before);
    // Rent in the new order of Feb, Mar, Jan: 500, 520, 500. The two equal values could hide a
    // swap, so the categories are checked as well.
    QCOMPARE(DrawnBars(), QString("Rent|500|520|500"));
    auto* axis =
        qobject_cast<QBarCategoryAxis*>(Frames().value(0)->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(axis != nullptr);
    QCOMPARE(axis->categories(), QStringList({"Feb", "Mar", "Jan"}));
    m_form->Document->UndoStack().undo();
    QCoreApplication::processEvents();
    QCOMPARE(DrawnBars(), QString("Rent|500|500|520"));
}

void tst_Charts::aPngOfItIsWrittenWholeOrNotAtAll() {
    InsertChartOf(kBudget, kSelectBudget);
    QVERIFY(m_form->findChild<QAction*>("actChartSavePng") != nullptr);
    QTemporaryDir folder;
    // What the menu's action writes once a file is chosen.
    const QString path = folder.filePath("budget.png");
    // SaveImage returns the reason for a failure, and an empty string when the file was written.
    QCOMPARE(TChartLayer::SaveImage(*Frames().value(0), path), QString());
    const QImage saved(path);
    QVERIFY(!saved.isNull());
    // Compared with a grab of the viewport rather than with its size, since on a scaled screen a
    // grab has more pixels than the widget's size says.
    QCOMPARE(saved.size(), Frames().value(0)->viewport()->grab().size());
    // A folder that cannot be written says why and leaves nothing.
    const QString why =
        TChartLayer::SaveImage(*Frames().value(0), folder.filePath("missing/budget.png"));
    // The message begins with the bare file name, not the whole path.
    QVERIFY2(why.startsWith("budget.png cannot be written"), qPrintable(why));
    // The missing folder must not be created for the sake of the picture, and no partial file may
    // stay behind.
    QVERIFY(!QFileInfo::exists(folder.filePath("missing/budget.png")));
}

void tst_Charts::cutItGoesAndPastesBack() {
    InsertChartOf(kBudget, kSelectBudget);
    const TChart chart = m_form->Document->Charts().front();
    QTest::mouseClick(Frames().value(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    const int steps = m_form->Document->UndoStack().count();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(m_form->Document->Charts().empty());
    // Cutting is one step, although it both fills the clipboard and removes the chart.
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // The budget's cells are not cut with it.
    QCOMPARE(Shown(2, 2), QString("500"));
    // A paste anchors the chart at the current cell, so the grid has to stand on the old anchor
    // for the pasted chart to equal the cut one in full.
    m_form->ExcelGrid->MoveTo(chart.Anchor.column, chart.Anchor.row);
    QTest::keyClick(m_form->ExcelGrid, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(m_form->Document->Charts(), TCharts{chart});
}

void tst_Charts::aSavedChartOpensWithItsFile_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "budget.xlsx";
    QTest::newRow("ods") << "budget.ods";
}

void tst_Charts::aSavedChartOpensWithItsFile() {
    QFETCH(QString, file);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    InsertChartOf(kBudget, kSelectBudget);
    // The kind and the title are changed from what an insertion gives, so a reader that ignored
    // them and fell back to defaults would be caught.
    TCharts charts = m_form->Document->Charts();
    charts.front().Kind = TChartKind::Line;
    charts.front().Title = "Costs";
    m_form->Document->ChangeCharts(charts, "Chart");
    QVERIFY(m_form->SaveFile(path));
    // Another sheet's charts go with it; the file brings its own back.
    m_form->findChild<QAction*>("actionNew")->trigger();
    QCoreApplication::processEvents();
    // Without this check, a chart that simply stayed on from before could pass for one read from
    // the file.
    QVERIFY(m_form->Document->Charts().empty());
    QVERIFY(m_form->OpenFile(path));
    QCoreApplication::processEvents();
    // Everything in the chart has to survive the round trip, including anchor, size and the exact
    // spelling of the ranges.
    QCOMPARE(m_form->Document->Charts(), charts);
    QCOMPARE(Frames().size(), 1);
    QCOMPARE(Frames().front()->chart()->title(), QString("Costs"));
    QCOMPARE(Frames().front()->pos(),
             m_form->ExcelGrid->CellRect(charts.front().Anchor.column, charts.front().Anchor.row)
                 .topLeft());
    // Opening is no change of the file.
    QCOMPARE(m_form->Document->UndoStack().count(), 0);
    QVERIFY(!m_form->Document->IsModified());
    QVERIFY2(m_notes.isEmpty(), qPrintable(m_notes.join('\n')));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

void tst_Charts::aCsvSaveSaysItLeavesTheChartsOut() {
    QTemporaryDir folder;
    const QString path = folder.filePath("budget.csv");
    TypeRows(kBudget);
    QVERIFY(m_form->SaveFile(path));
    // The first save has no chart to lose and gives no note, so the note after the second save can
    // only come from the chart.
    QVERIFY(m_notes.isEmpty());
    run(kSelectBudget);
    m_form->findChild<QAction*>("actInsertChart")->trigger();
    QVERIFY(m_form->SaveFile(path));
    // The note is the only one, and the save still returns true: leaving out the charts is
    // something to tell the user, not a failure.
    QCOMPARE(m_notes,
             QStringList{"budget.csv is saved without its charts: CSV keeps only the cells"});
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

// Supplies main with a QApplication, which the widgets and the clipboard need. The moc file is
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_Charts)
#include "tst_Charts.moc"
