// .xlsx and .ods in the window: opening the peers' files, saving each
// format and opening it again, the formulas kept as the file had them, the
// other sheets kept through a save, the questions before a save drops a
// sheet left out or widths, and the open's notes.
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "WindowFixture.h"
#include "app/persistence/OfficeFile.h"
#include "app/persistence/ReadAhead.h"
#include "app/window/SheetActions.h"
#include "document/SheetDocument.h"
#include "grid/NumberFormsOf.h"
#include "office/FileFormat.h"
#include "sheet/CellFormat.h"

namespace {

QString Fixture(const QString& name) {
    return QString(GRIDCALC_OFFICE_FIXTURES "/") + name;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class tst_OfficeFiles : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        OpenWindow();
    }
    void cleanup() { CloseWindow(); }

    void opensPeerFiles_data();
    void opensPeerFiles();
    void worksOutTheFormulasOfEverydaySheets_data();
    void worksOutTheFormulasOfEverydaySheets();
    void savesEachFormatAndOpensItAgain_data();
    void savesEachFormatAndOpensItAgain();
    void keptFormulaGoesBackUntilTheCellIsEdited();
    void keptFormulaAndWidthsGoWithTheirLines_data();
    void keptFormulaAndWidthsGoWithTheirLines();
    void keptFormulaGoesWithItsSortedRow_data();
    void keptFormulaGoesWithItsSortedRow();
    void widthsBeyondTheCellsGoWithTheirColumns_data();
    void widthsBeyondTheCellsGoWithTheirColumns();
    void saveOverAFileWithMoreSheetsKeepsThem_data();
    void saveOverAFileWithMoreSheetsKeepsThem();
    void saveOverASheetLeftOutAsks_data();
    void saveOverASheetLeftOutAsks();
    void saveAsCsvSaysWhichSheetsItLeavesOut();
    void everySheetIsEditedAndSavedWithTheOneShown_data();
    void everySheetIsEditedAndSavedWithTheOneShown();
    void formulasReadTheFilesOtherSheets_data();
    void formulasReadTheFilesOtherSheets();
    void saveToCsvAsksOnceAboutWidths_data();
    void saveToCsvAsksOnceAboutWidths();
    void csvInAnotherEncodingIsNoted();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void textsLikeFormulasStayTextsThroughASave_data();
    void textsLikeFormulasStayTextsThroughASave();

private:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The width of the sheet's column col (from 1), in pixels.
    int WidthPx(int col) const { return m_form->ExcelGrid->columnWidth(col - 1); }
    FormatKind KindAt(int col, int row) const {
        return m_form->Document->Sheet().Formats().Shown(col, row).Kind;
    }
    QString FormatAt(int col, int row) const {
        return QString::fromStdString(
            FormatCode(m_form->Document->Sheet().Formats().Shown(col, row)));
    }
    QString StatusAt(int col, int row) {
        run(QString("goto %1,%2").arg(col).arg(row));
        return m_form->lbStatus->text();
    }
    // Four columns' widths from column from, each named by the column of
    // the file it matches (A or B), "-" where the default.
    QString Widths(int widthA, int widthB, int from = 1) const {
        QStringList names;
        for (int col = from; col < from + 4; ++col) {
            names << (WidthPx(col) == widthA   ? "A"
                      : WidthPx(col) == widthB ? "B"
                      : WidthPx(col) == m_form->ExcelGrid->horizontalHeader()->defaultSectionSize()
                          ? "-"
                          : QString::number(WidthPx(col)));
        }
        return names.join(' ');
    }
    // The cells of the first five rows and columns whose status says their
    // formula is kept as the file had it.
    QString KeptCells() {
        QStringList cells;
        for (int row = 1; row <= 5; ++row) {
            for (int col = 1; col <= 5; ++col) {
                if (StatusAt(col, row).contains("kept as the file had it")) {
                    cells << QString("%1,%2").arg(col).arg(row);
                }
            }
        }
        return cells.join(' ');
    }
    QTemporaryDir m_dir;
};

// Each opened as File > Open does, and as at start (its opening begun on a
// thread of its own while the window is made).
void tst_OfficeFiles::opensPeerFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readAhead");
    for (const bool ahead : {false, true}) {
        const char* how = ahead ? ", read ahead" : "";
        QTest::addRow("Calc's .xlsx%s", how) << "libreoffice.xlsx" << ahead;
        QTest::addRow("Calc's .ods%s", how) << "libreoffice.ods" << ahead;
        QTest::addRow("Gnumeric's .xlsx%s", how) << "gnumeric.xlsx" << ahead;
        QTest::addRow("Gnumeric's .ods%s", how) << "gnumeric.ods" << ahead;
    }
}

void tst_OfficeFiles::opensPeerFiles() {
    QFETCH(QString, file);
    QFETCH(bool, readAhead);
    TReadAhead ahead(readAhead ? Fixture(file) : QString(), kOpenColumns, kOpenRows,
                     NumberFormsOf(m_form->locale()));
    QVERIFY(m_form->OpenFile(Fixture(file), &ahead));
    QVERIFY(!ahead.Reads(Fixture(file), {}, kOpenColumns, kOpenRows));
    QCOMPARE(Stored(1, 2), QString("Rent"));
    QCOMPARE(Stored(2, 2), QString("1234.567"));
    QCOMPARE(Stored(1, 4), QString("=SUM(B2:B3)"));
    QCOMPARE(Shown(1, 4), QString("1334.067"));
    // The VLOOKUP over the sheet Other, kept with the file, is worked out.
    QCOMPARE(Stored(3, 4), QString("=VLOOKUP(\"b\";Other!A1:B2;2;0)"));
    QCOMPARE(Shown(3, 4), QString("2"));
    QVERIFY(StatusAt(3, 4).isEmpty());
    QVERIFY(StatusAt(1, 4).isEmpty());
    // Every sheet opens as a sheet of its own, in the file's order: there is
    // nothing to say about them.
    QVERIFY(m_reports.isEmpty());
    QVERIFY2(m_notes.isEmpty(), qPrintable(m_notes.join('|')));
    const TWorkbook& book = m_form->Document->Workbook();
    QCOMPARE(book.SheetCount(), 3);
    QCOMPARE(QString::fromStdString(std::string(book.SheetName(1))), QString("Other"));
    QCOMPARE(QString::fromStdString(std::string(book.SheetName(2))), QString("Notes"));
    QCOMPARE(m_form->Document->SheetAt(1).Shown(2, 2), std::string_view("2"));
    // A is 2.5 cm wide, B 1.5 in: both wider than a column of gridcalc's own.
    QVERIFY(WidthPx(2) > WidthPx(1));
    QVERIFY(WidthPx(1) > m_form->ExcelGrid->horizontalHeader()->defaultSectionSize());
    // The file's formats are the cells' own: C2 a percentage, D2 a date, D3
    // a time, D4 a date with its time, B2 grouped thousands.
    QCOMPARE(KindAt(3, 2), FormatKind::Percent);
    QCOMPARE(KindAt(4, 2), FormatKind::Date);
    QCOMPARE(KindAt(4, 3), FormatKind::Time);
    QCOMPARE(KindAt(4, 4), FormatKind::DateTime);
    QVERIFY(m_form->Document->Sheet().Formats().Shown(2, 2).Thousands);
    QVERIFY(!m_form->isWindowModified());
}

void tst_OfficeFiles::worksOutTheFormulasOfEverydaySheets_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("Calc's .xlsx") << "libreoffice-functions.xlsx";
    QTest::newRow("Calc's .ods") << "libreoffice-functions.ods";
}

void tst_OfficeFiles::worksOutTheFormulasOfEverydaySheets() {
    QFETCH(QString, file);
    QVERIFY(m_form->OpenFile(Fixture(file)));
    QCOMPARE(Stored(3, 2), QString("=IF(B2>5;\"big\";\"small\")"));
    QCOMPARE(Stored(4, 3), QString("=B2<>B3"));
    // Worked out by gridcalc: a change reaches them at the next recalculation.
    run("goto 2,2; type 4; key Return; key F9");
    QCOMPARE(QStringList({Shown(3, 2), Shown(4, 2), Shown(3, 3), Shown(4, 3)}),
             QStringList({"small", "4", "x3", "TRUE"}));
    run("goto 2,3; type 4; key Return; key F9");
    QCOMPARE(QStringList({Shown(3, 3), Shown(4, 3)}), QStringList({"x4", "FALSE"}));
    for (int col = 3; col <= 4; ++col) {
        QVERIFY(StatusAt(col, 2).isEmpty());
        QVERIFY(StatusAt(col, 3).isEmpty());
    }
}

void tst_OfficeFiles::savesEachFormatAndOpensItAgain_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow(".xlsx to .xlsx") << "libreoffice.xlsx"
                                    << "again.xlsx";
    QTest::newRow(".xlsx to .ods") << "libreoffice.xlsx"
                                   << "again.ods";
    QTest::newRow(".ods to .ods") << "libreoffice.ods"
                                  << "again.ods";
    QTest::newRow(".ods to .xlsx") << "libreoffice.ods"
                                   << "again.xlsx";
}

void tst_OfficeFiles::savesEachFormatAndOpensItAgain() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QVERIFY(m_form->OpenFile(Fixture(from)));
    run("goto 4,12; type =A4*2; key Return");
    // A format set here goes out with the file's own.
    run("goto 5,12; type 12.5%; key Return");
    const QStringList formats = {FormatAt(3, 2), FormatAt(4, 2), FormatAt(5, 12)};
    QCOMPARE(formats[2], QString("Percent;1;;;;"));
    const TSnapshot before = Snapshot();
    const int widthA = WidthPx(1);
    const int widthB = WidthPx(2);
    m_reports.clear();
    QVERIFY(m_form->SaveFile(Path(to)));
    QVERIFY(!m_form->isWindowModified());
    QVERIFY(m_form->windowFilePath().endsWith(to));

    m_form->Document->Clear();
    QVERIFY(m_form->OpenFile(Path(to)));
    const TSnapshot after = Snapshot();
    // A number comes back as the same double, written in its shortest form
    // ("1.23456789012346E+019" as "1.23456789012346e+19").
    const auto same = [](const std::string& a, const std::string& b) {
        bool number = false;
        const double x = QString::fromStdString(a).toDouble(&number);
        return a == b || (number && x == QString::fromStdString(b).toDouble());
    };
    for (const auto& [at, texts] : before) {
        const auto found = after.find(at);
        QVERIFY(found != after.end());
        QVERIFY2(same(found->second.first, texts.first) && same(found->second.second, texts.second),
                 qPrintable(QString::fromStdString(found->second.second + " for " + texts.second)));
    }
    QCOMPARE(after.size(), before.size());
    QCOMPARE(QStringList({FormatAt(3, 2), FormatAt(4, 2), FormatAt(5, 12)}), formats);
    QCOMPARE(WidthPx(1), widthA);
    QCOMPARE(WidthPx(2), widthB);
}

void tst_OfficeFiles::keptFormulaGoesBackUntilTheCellIsEdited() {
    QVERIFY(m_form->OpenFile(Fixture("kept-formula.xlsx")));
    QVERIFY(m_form->SaveFile(Path("kept.xlsx")));
    QVERIFY(m_form->OpenFile(Path("kept.xlsx")));
    QCOMPARE(StatusAt(3, 4), QString("a range across sheets: kept as the file had it"));
    QVERIFY(ReadFile(Path("kept.xlsx")).size() > 0);

    run("goto 3,4; type 5; key Return");
    QVERIFY(StatusAt(3, 4).isEmpty());
    QVERIFY(m_form->SaveFile(Path("edited.xlsx")));
    QVERIFY(m_form->OpenFile(Path("edited.xlsx")));
    QCOMPARE(Stored(3, 4), QString("5"));
    QVERIFY(StatusAt(3, 4).isEmpty());
}

void tst_OfficeFiles::keptFormulaAndWidthsGoWithTheirLines_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("kept");    // where the sum of C4 is kept after the steps
    QTest::addColumn<QString>("widths");  // columns A to D after the steps
    QTest::newRow("a row inserted above") << "goto 1,2; key Ctrl++"
                                          << "3,5"
                                          << "A B - -";
    QTest::newRow("a row deleted above") << "goto 1,2; key Ctrl+-"
                                         << "3,3"
                                         << "A B - -";
    QTest::newRow("the formula's own row deleted") << "goto 1,4; key Ctrl+-"
                                                   << ""
                                                   << "A B - -";
    QTest::newRow("a column inserted before A") << "goto 1,1; action actInsertColumns"
                                                << "4,4"
                                                << "- A B -";
    QTest::newRow("column A deleted") << "goto 1,1; action actDeleteColumns"
                                      << "2,4"
                                      << "B - - -";
}

void tst_OfficeFiles::keptFormulaAndWidthsGoWithTheirLines() {
    QFETCH(QString, steps);
    QFETCH(QString, kept);
    QFETCH(QString, widths);
    QVERIFY(m_form->OpenFile(Fixture("kept-formula.xlsx")));
    const int widthA = WidthPx(1);
    const int widthB = WidthPx(2);
    QCOMPARE(KeptCells(), QString("3,4"));
    run(steps);
    QCOMPARE(KeptCells(), kept);
    QCOMPARE(Widths(widthA, widthB), widths);
    // An undo puts back what a delete took out; the redo moves it again.
    run("key Ctrl+Z");
    QCOMPARE(KeptCells(), QString("3,4"));
    QCOMPARE(Widths(widthA, widthB), QString("A B - -"));
    run("key Ctrl+Shift+Z");
    QCOMPARE(KeptCells(), kept);
    QCOMPARE(Widths(widthA, widthB), widths);
    // The saved file has the formula and the widths where they went.
    QVERIFY(m_form->SaveFile(Path("moved.xlsx")));
    QVERIFY(m_form->OpenFile(Path("moved.xlsx")));
    QCOMPARE(KeptCells(), kept);
    QCOMPARE(Widths(widthA, widthB), widths);
}

void tst_OfficeFiles::keptFormulaGoesWithItsSortedRow_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("steps");  // select a block of rows 2 to 4, then sort
    QTest::addColumn<QString>("kept");   // where the sum of C4 is kept after the sort
    QTest::newRow(".xlsx, A2:D4 by Item: numbers first, so row 4 goes to the top")
        << "kept-formula.xlsx"
        << "goto 4,4; key Shift+Left; key Shift+Left; key Shift+Left; key Shift+Up; "
           "key Shift+Up; action actSortAscending"
        << "3,2";
    QTest::newRow(".ods, A2:C4 by Share, descending")
        << "kept-formula.ods"
        << "goto 1,4; key Shift+Right; key Shift+Right; key Shift+Up; key Shift+Up; "
           "action actSortDescending"
        << "3,3";
    QTest::newRow(".ods, A2:B4 by Item: column C is outside the block")
        << "kept-formula.ods"
        << "goto 2,4; key Shift+Left; key Shift+Up; key Shift+Up; action actSortAscending"
        << "3,4";
}

void tst_OfficeFiles::keptFormulaGoesWithItsSortedRow() {
    QFETCH(QString, file);
    QFETCH(QString, steps);
    QFETCH(QString, kept);
    QVERIFY(m_form->OpenFile(Fixture(file)));
    const TSnapshot opened = Snapshot();
    QCOMPARE(KeptCells(), QString("3,4"));
    run(steps);
    QVERIFY(Snapshot() != opened);
    QCOMPARE(KeptCells(), kept);
    // One undo step puts back the texts and the formula with them; the redo
    // moves both again.
    run("key Ctrl+Z");
    QVERIFY(Snapshot() == opened);
    QVERIFY(!m_form->Document->UndoStack().canUndo());
    QCOMPARE(KeptCells(), QString("3,4"));
    run("key Ctrl+Shift+Z");
    QCOMPARE(KeptCells(), kept);
    // The saved file has the formula in its new row.
    const QString saved = "sorted." + QFileInfo(file).suffix();
    QVERIFY(m_form->SaveFile(Path(saved)));
    QVERIFY(m_form->OpenFile(Path(saved)));
    QCOMPARE(KeptCells(), kept);
}

void tst_OfficeFiles::widthsBeyondTheCellsGoWithTheirColumns_data() {
    QTest::addColumn<int>("column");  // inserted before, or deleted
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QString>("widths");  // columns E to H after the change
    QTest::newRow("E inserted") << 5 << true << "- - B -";
    QTest::newRow("E deleted") << 5 << false << "B - - -";
    QTest::newRow("F deleted") << 6 << false << "- - - -";
}

// No stored text moves when the lines are right of every cell, yet the
// widths there go with their columns, as one undo step.
void tst_OfficeFiles::widthsBeyondTheCellsGoWithTheirColumns() {
    QFETCH(int, column);
    QFETCH(bool, insert);
    QFETCH(QString, widths);
    QVERIFY(m_form->OpenFile(Fixture("libreoffice.xlsx")));  // its cells are in A to D
    const int widthA = WidthPx(1);
    const int widthB = WidthPx(2);
    // The empty F made as wide as B, as a drag of its header's edge does.
    m_form->ExcelGrid->setColumnWidth(5, widthB);
    QCOMPARE(Widths(widthA, widthB, 5), QString("- B - -"));
    run(QString("goto %1,1; action %2")
            .arg(column)
            .arg(insert ? "actInsertColumns" : "actDeleteColumns"));
    QCOMPARE(Widths(widthA, widthB, 5), widths);
    QCOMPARE(Widths(widthA, widthB), QString("A B - -"));
    run("key Ctrl+Z");
    QCOMPARE(Widths(widthA, widthB, 5), QString("- B - -"));
    QVERIFY(!m_form->Document->UndoStack().canUndo());
    run("key Ctrl+Shift+Z");
    QCOMPARE(Widths(widthA, widthB, 5), widths);
    QVERIFY(m_form->SaveFile(Path("widths.xlsx")));
    QVERIFY(m_form->OpenFile(Path("widths.xlsx")));
    QCOMPARE(Widths(widthA, widthB, 5), widths);
    QCOMPARE(Widths(widthA, widthB), QString("A B - -"));
}

void tst_OfficeFiles::saveOverAFileWithMoreSheetsKeepsThem_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("ods") << "libreoffice.ods";
    QTest::newRow("xlsx") << "libreoffice.xlsx";
}

void tst_OfficeFiles::saveOverAFileWithMoreSheetsKeepsThem() {
    QFETCH(QString, file);
    const QString path = Path("three." + QFileInfo(file).suffix());
    QFile::remove(path);
    QVERIFY(QFile::copy(Fixture(file), path));
    QVERIFY(m_form->OpenFile(path));
    run("goto 1,1; type Things; key Return");
    // Any box that shows is one too many: it is noted and closed.
    auto boxShown = std::make_shared<bool>(false);
    QTimer::singleShot(0, [boxShown] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            *boxShown = true;
            box->reject();
        }
    });
    m_form->Actions->Save->trigger();
    QTest::qWait(50);
    QVERIFY2(!*boxShown, "a save that keeps every sheet asks nothing");
    QVERIFY(!m_form->isWindowModified());
    // Read back with no window: the sheet shown edited, the others as they were.
    TSheetTexts sheet;
    TFileExtras saved;
    TSheetTexts originalSheet;
    TFileExtras original;
    const office::TFileFormat format = office::FormatToWrite(path.toStdString());
    const QByteArray bytes = ReadFile(path);
    const QByteArray fixture = ReadFile(Fixture(file));
    ReadOfficeSheet(std::string_view(bytes.constData(), bytes.size()), format, "saved", 1499, 1499,
                    '.', sheet, saved);
    ReadOfficeSheet(std::string_view(fixture.constData(), fixture.size()), format, "fixture", 1499,
                    1499, '.', originalSheet, original);
    QCOMPARE(QString::fromStdString(std::string(sheet.Stored(1, 1))), QString("Things"));
    QCOMPARE(QString::fromStdString(saved.SheetName), QString("Budget"));
    QCOMPARE(saved.OtherSheets.size(), std::size_t{2});
    for (std::size_t i = 0; i < 2; ++i) {
        QCOMPARE(saved.OtherSheets[i].Name, original.OtherSheets[i].Name);
        QCOMPARE(saved.OtherSheets[i].FileCells.size(), original.OtherSheets[i].FileCells.size());
        for (std::size_t k = 0; k < original.OtherSheets[i].FileCells.size(); ++k) {
            QCOMPARE(saved.OtherSheets[i].FileCells[k].Stored,
                     original.OtherSheets[i].FileCells[k].Stored);
        }
    }
}

// A file whose second sheet is larger than any sheet gridcalc holds: that sheet is
// left out, so a save over the file asks.
void tst_OfficeFiles::saveOverASheetLeftOutAsks_data() {
    QTest::addColumn<QString>("button");  // empty: Cancel
    QTest::addColumn<bool>("written");
    QTest::newRow("Save only this sheet") << "SaveOver" << true;
    QTest::newRow("Cancel") << "" << false;
}

void tst_OfficeFiles::saveOverASheetLeftOutAsks() {
    QFETCH(QString, button);
    QFETCH(bool, written);
    const QString path = Path("large.xlsx");
    {
        TFileExtras extras;
        TKeptSheet& large = extras.OtherSheets.emplace_back();
        large.Name = "Log";
        large.Columns = 1;
        large.Rows = kMaxSheetRows;
        TKeptCell& cell = large.FileCells.emplace_back();
        cell.Row = kMaxSheetRows - 1;
        cell.Kind = office::TValueKind::Number;
        cell.Stored = "7";
        TSheetToWrite first;
        first.Stored = [](int, int) { return std::string_view(); };
        first.Shown = first.Stored;
        first.Width = [](int) { return 0.0; };
        std::vector<std::string> leftOut;
        WriteFile(path, QByteArray::fromStdString(WriteOfficeSheet(
                            office::TFileFormat::OfficeOpenXml, first, extras, '.', leftOut)));
    }
    const QByteArray original = ReadFile(path);
    QVERIFY(m_form->OpenFile(path));
    run("goto 1,1; type Things; key Return");
    bool asked = false;
    Click("DropSheetsBox", button, &asked);
    m_form->Actions->Save->trigger();
    QVERIFY(asked);
    QCOMPARE(ReadFile(path) != original, written);
    QCOMPARE(m_form->isWindowModified(), !written);
    if (written) {
        // Asked once: the file now holds the one sheet.
        asked = false;
        run("goto 1,1; type Items; key Return");
        m_form->Actions->Save->trigger();
        QVERIFY(!asked);
        QVERIFY(!m_form->isWindowModified());
    }
}

void tst_OfficeFiles::saveAsCsvSaysWhichSheetsItLeavesOut() {
    QVERIFY(m_form->OpenFile(Fixture("libreoffice.ods")));
    auto said = std::make_shared<QString>();
    QTimer::singleShot(0, [said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *said = box->objectName() + ": " + box->text();
            box->reject();
        }
    });
    QFile::remove(Path("budget.csv"));
    QVERIFY(!m_form->SaveFile(Path("budget.csv")));
    QCOMPARE(*said,
             QString("CsvLosesBox: CSV holds only the sheet shown: Other, Notes would not "
                     "be in it, nor widths, formats and styles. Save budget.csv as CSV anyway?"));
    QVERIFY(!QFile::exists(Path("budget.csv")));
}

void tst_OfficeFiles::everySheetIsEditedAndSavedWithTheOneShown_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "libreoffice.xlsx";
    QTest::newRow("ods") << "libreoffice.ods";
}

// Budget, Other and Notes: the later sheets are sheets like the first.
void tst_OfficeFiles::everySheetIsEditedAndSavedWithTheOneShown() {
    QFETCH(QString, file);
    QVERIFY(m_form->OpenFile(Fixture(file)));
    run("key Ctrl+PgDown");
    QCOMPARE(m_form->Document->ActiveSheet(), 1);
    QCOMPARE(Shown(2, 2), QString("2"));
    run("goto 2,1; type 5; key Return; goto 3,1; type =Budget!B2*2; key Return");
    QCOMPARE(Shown(3, 1), QString("2469.134"));
    run("action actInsertSheet; goto 1,1; type =Other!B1+1; key Return");
    QCOMPARE(Shown(1, 1), QString("6"));
    run("key Ctrl+PgUp");
    const QString path = Path("book." + QFileInfo(file).suffix());
    QVERIFY(m_form->SaveFile(path));
    QVERIFY(m_reports.isEmpty());

    const QByteArray bytes = ReadFile(path);
    TSheetTexts first;
    TFileExtras saved;
    ReadOfficeSheet(std::string_view(bytes.constData(), bytes.size()),
                    office::FormatToWrite(path.toStdString()), "saved", 1499, 1499, '.', first,
                    saved);
    QCOMPARE(QString::fromStdString(saved.SheetName), QString("Budget"));
    QStringList names;
    for (const TKeptSheet& other : saved.OtherSheets) {
        names << QString::fromStdString(other.Name);
    }
    QCOMPARE(names, QStringList({"Other", "Sheet1", "Notes"}));
    QCOMPARE(saved.ActiveSheet, 1);
    const TKeptSheet& other = saved.OtherSheets[0];
    QVERIFY(other.Find(2, 1) != nullptr);
    QCOMPARE(QString::fromStdString(other.Find(2, 1)->Stored), QString("5"));
    QVERIFY(other.Find(3, 1) != nullptr);
    QCOMPARE(QString::fromStdString(other.Find(3, 1)->Stored), QString("=Budget!B2*2"));
    QCOMPARE(QString::fromStdString(other.Find(3, 1)->Cached), QString("2469.134"));
    const TKeptSheet& inserted = saved.OtherSheets[1];
    QVERIFY(inserted.Find(1, 1) != nullptr);
    QCOMPARE(QString::fromStdString(inserted.Find(1, 1)->Cached), QString("6"));
    QCOMPARE(QString::fromStdString(std::string(first.Stored(1, 1))), QString("Item"));
}

void tst_OfficeFiles::formulasReadTheFilesOtherSheets_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "libreoffice.xlsx";
    QTest::newRow("ods") << "libreoffice.ods";
}

// Other holds a, 1 in row 1 and b, 2 in row 2.
void tst_OfficeFiles::formulasReadTheFilesOtherSheets() {
    QFETCH(QString, file);
    QVERIFY(m_form->OpenFile(Fixture(file)));
    run("goto 5,5; type =other!B2*B2; key Return");
    QCOMPARE(Shown(5, 5), QString("2469.134"));
    // A change on the shown sheet reaches the formula; its other sheet's
    // cells stay as the file has them.
    run("goto 2,2; type 10; key Return");
    QCOMPARE(Shown(5, 5), QString("20"));
    // Filled down, the sheet part stays and the cells move.
    run("goto 6,5; type =SUM(Other!B1:B2)+$B$2; key Return");
    QCOMPARE(Shown(6, 5), QString("13"));
    run("goto 5,6; type =Nowhere!A1; key Return");
    QCOMPARE(Shown(5, 6), QString("#REF!"));
    QCOMPARE(StatusAt(5, 6), QString("No sheet is named 'Nowhere': Nowhere!A1"));
    // Saved and opened again, the formulas read the sheet they name.
    const QString saved = Path("reads." + QFileInfo(file).suffix());
    QVERIFY(m_form->SaveFile(saved));
    QVERIFY(m_form->OpenFile(saved));
    QCOMPARE(Stored(5, 5), QString("=other!B2*B2"));  // as typed: names match in any case
    QCOMPARE(Shown(5, 5), QString("20"));
    QCOMPARE(Shown(6, 5), QString("13"));
}

void tst_OfficeFiles::saveToCsvAsksOnceAboutWidths_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("savedAs");  // empty: nothing saved
    QTest::newRow("Keep CSV") << "KeepCsv"
                              << "sheet.csv";
    QTest::newRow("Save as .ods") << "SaveAsOds"
                                  << "sheet.ods";
    QTest::newRow("Save as .xlsx") << "SaveAsXlsx"
                                   << "sheet.xlsx";
    QTest::newRow("Cancel") << ""
                            << "";
}

void tst_OfficeFiles::saveToCsvAsksOnceAboutWidths() {
    QFETCH(QString, button);
    QFETCH(QString, savedAs);
    for (const char* name : {"sheet.csv", "sheet.ods", "sheet.xlsx"}) {
        QFile::remove(Path(name));
    }
    run("goto 1,1; type 12; key Return");
    m_form->ExcelGrid->setColumnWidth(0, 200);
    bool asked = false;
    Click("CsvLosesBox", button, &asked);
    const bool saved = m_form->SaveFile(Path("sheet.csv"));
    QVERIFY(asked);
    if (savedAs.isEmpty()) {
        QVERIFY(!saved);
        QVERIFY(!QFile::exists(Path("sheet.csv")));
        return;
    }
    QVERIFY(QFile::exists(Path(savedAs)));
    QVERIFY(m_form->windowFilePath().endsWith(savedAs));
    if (savedAs.endsWith(".csv")) {
        // Any box that shows now is one too many: it is noted and closed.
        auto boxShown = std::make_shared<bool>(false);
        QTimer::singleShot(0, [boxShown] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *boxShown = true;
                box->reject();
            }
        });
        QVERIFY(m_form->SaveFile(Path("sheet.csv")));
        QTest::qWait(50);
        QVERIFY2(!*boxShown, "asked once");
    } else {
        m_form->Document->Clear();
        QVERIFY(m_form->OpenFile(Path(savedAs)));
        QCOMPARE(WidthPx(1), 200);
        QCOMPARE(Stored(1, 1), QString("12"));
    }
}

void tst_OfficeFiles::csvInAnotherEncodingIsNoted() {
    WriteFile(Path("west.csv"),
              "Gr\xFC\xDF"
              "e,\x80\n");
    QVERIFY(m_form->OpenFile(Path("west.csv")));
    QCOMPARE(Stored(1, 1), QString("Grüße"));
    QCOMPARE(Stored(2, 1), QString("€"));
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_notes, QStringList{"west.csv: read as Western (Windows-1252); saved as UTF-8"});
}

void tst_OfficeFiles::badFilesChangeNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("a damaged .xlsx")
        << "budget.xlsx" << ReadFile(Fixture("libreoffice.xlsx")).left(3000)
        << "budget.xlsx is damaged: it is not a zip container";
    QTest::newRow("a damaged .ods, read from the disk as it unpacks")
        << "budget.ods" << ReadFile(Fixture("libreoffice.ods")).left(3000)
        << "budget.ods is damaged: it is not a zip container";
    QTest::newRow("a password-protected .xlsx, told from its whole bytes")
        << "budget.xlsx"
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') +
               QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32)
        << "budget.xlsx is protected by a password";
    QTest::newRow("the older .xls")
        << "budget.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')
        << "budget.xls is in the older binary .xls format";
    QTest::newRow("another format") << "budget.numbers" << QByteArray("PK\x03\x04rest", 8)
                                    << "budget.numbers: gridcalc reads .csv, .tsv, .xlsx and .ods";
}

void tst_OfficeFiles::badFilesChangeNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    WriteFile(Path(name), bytes);
    run("goto 2,2; type 7; key Return");
    const TSnapshot before = Snapshot();
    m_form->ExcelGrid->setColumnWidth(0, 150);
    m_reports.clear();
    QVERIFY(!m_form->OpenFile(Path(name)));
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].startsWith(message), qPrintable(m_reports[0]));
    QVERIFY(Snapshot() == before);
    QCOMPARE(WidthPx(1), 150);
    QVERIFY(m_form->isWindowModified());
}

// A peer's texts that begin with "=" (documentation of formulas) open as
// texts, worked out as nothing, and a save and a reopen give every cell back
// as it was: none becomes a formula, none is dropped.
void tst_OfficeFiles::textsLikeFormulasStayTextsThroughASave_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("Calc's .xlsx to .xlsx") << "libreoffice-equals-texts.xlsx"
                                           << "again.xlsx";
    QTest::newRow("Calc's .ods to .ods") << "libreoffice-equals-texts.ods"
                                         << "again.ods";
    QTest::newRow("Gnumeric's .xlsx to .ods") << "gnumeric-equals-texts.xlsx"
                                              << "again.ods";
    QTest::newRow("Gnumeric's .ods to .xlsx") << "gnumeric-equals-texts.ods"
                                              << "again.xlsx";
}

void tst_OfficeFiles::textsLikeFormulasStayTextsThroughASave() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QVERIFY(m_form->OpenFile(Fixture(from)));
    // The three: =1+1, =IFERROR(FOO(1), ""), =SUM(A1:A2).
    QCOMPARE(QStringList({Shown(1, 1), Shown(1, 2), Shown(1, 3)}),
             QStringList({"'=1+1", "'=IFERROR(FOO(1), \"\")", "'=SUM(A1:A2)"}));
    QCOMPARE(Stored(1, 3), QString("'=SUM(A1:A2)"));
    QCOMPARE(StatusAt(1, 3), QString());
    QCOMPARE(Shown(2, 35), QString("3"));
    const TSnapshot before = Snapshot();
    QCOMPARE(before.size(), std::size_t(36));
    QVERIFY(m_form->SaveFile(Path(to)));
    m_form->Document->Clear();
    QVERIFY(m_form->OpenFile(Path(to)));
    QVERIFY(Snapshot() == before);
}

QTEST_MAIN(tst_OfficeFiles)
#include "tst_OfficeFiles.moc"
