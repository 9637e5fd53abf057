// What the window does for files beyond CSV: the widths, formats, kept
// formulas and sheet names an .xlsx or .ods file brings, applied to the
// grid and written back; and the questions asked before a save would drop
// what its format cannot hold.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <string>

#include "Unit1.h"
#include "WorkbookFiles.h"
#include "app/persistence/FileExtrasMoved.h"
#include "app/persistence/OfficeFile.h"
#include "app/persistence/WholeFileSave.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "office/FileError.h"

namespace {

// A column's width in points at the grid's own size, whatever its zoom.
double PointsPerPixel(const TStringGrid& grid) {
    return 72.0 / grid.logicalDpiX() / grid.ZoomFactor();
}

}  // namespace

// Replaces everything kept from the previous file with what the newly read one brought, then shows
// its widths. The object behind m_fileExtras is assigned in place, so holders of that pointer stay
// valid while its contents change.
void TForm1::TakeFileExtras(TFileExtras extras) {
    // The document lets go of the old file's other sheets before they go.
    Document->SetOtherSheets({}, {});
    *m_fileExtras = std::move(extras);
    std::vector<TOtherSheet> others;
    for (const TKeptSheet& other : m_fileExtras->OtherSheets) {
        // The document gets pointers into m_fileExtras->OtherSheets, not copies. The list is
        // therefore built only after the move above, and that container must not be changed while
        // the document still holds the pointers.
        others.push_back({other.Name, &other});
    }
    Document->SetOtherSheets(m_fileExtras->SheetName, std::move(others));
    m_extrasMover->Clear();
    ShowColumnWidths(1);
    // An earlier consent to losing things in CSV belonged to the old file, so the next CSV save
    // asks again.
    m_askedAboutCsv = false;
}

// Sets the view's widths from the kept ones, for fromCol and the columns to its right. A column
// without an entry gets the default width.
void TForm1::ShowColumnWidths(int fromCol) {
    const int defaultWidth = ExcelGrid->horizontalHeader()->defaultSectionSize();
    const std::map<int, double>& widths = m_fileExtras->ColumnWidths;
    // While this is set NoteColumnWidth returns at once. Otherwise the resizes made here would be
    // taken for the user's, and the file's exact points would be replaced by values rounded to
    // pixels.
    m_applyingWidths = true;
    // The view counts columns from 0, the sheet (and these widths) from 1.
    for (int col = std::max(fromCol, 1); col < ExcelGrid->ColCount(); ++col) {
        const auto found = widths.find(col);
        // Points become screen pixels, rounded to the nearest. At 96 dpi and zoom 1 a pixel is
        // 0.75 points, so 48 points give 64 pixels; at zoom 1.5 a pixel is 0.5 points and the same
        // width gives 96.
        const int pixels = found == widths.end()
                               ? defaultWidth
                               : static_cast<int>(found->second / PointsPerPixel(*ExcelGrid) + 0.5);
        if (ExcelGrid->columnWidth(col - 1) != pixels) {
            ExcelGrid->setColumnWidth(col - 1, pixels);
        }
    }
    m_applyingWidths = false;
}

// Keeps the file's extras in step with inserted or deleted lines. Index 0 is the header in both
// directions, so the last column and row are the counts less one.
void TForm1::FollowLines(const uniFonksiyon::LineChange& moved, const void* step, bool first) {
    m_extrasMover->LinesMoved(*m_fileExtras, moved, step, first, ExcelGrid->ColCount() - 1,
                              ExcelGrid->RowCount() - 1);
    // Moved rows leave the widths alone. For columns, those before moved.At keep their width, so
    // the view is refreshed only from there on.
    if (moved.Columns) {
        ShowColumnWidths(moved.At);
    }
}

// Records a width the user dragged, under the sheet's column number counted from 1, which is the
// key ShowColumnWidths looks up.
void TForm1::NoteColumnWidth(int col, int pixels) {
    // A zoom changes no width the file keeps.
    if (m_applyingWidths || ExcelGrid->Zooming()) {
        return;
    }
    // The default width is stored as no entry at all, so the map holds only columns that differ
    // from it.
    if (pixels == ExcelGrid->horizontalHeader()->defaultSectionSize()) {
        m_fileExtras->ColumnWidths.erase(col);
    } else {
        // Stored in points with the zoom taken out: 96 pixels at 96 dpi and zoom 1.5 are kept as
        // 48 points, the same as 64 pixels at zoom 1.
        m_fileExtras->ColumnWidths[col] = pixels * PointsPerPixel(*ExcelGrid);
    }
}

QString TForm1::KeptReason(int col, int row, std::string_view stored) const {
    return QString::fromStdString(std::string(m_fileExtras->KeptReason(col, row, stored)));
}

// An empty result tells the caller to go on with the save. A value means the matter is settled
// here: the outcome of SaveSheetAs, or false when the user backed out.
std::optional<bool> TForm1::SaveInsteadOfDroppingSheets() {
    const QString& path = Document->FilePath();
    const QString name = QFileInfo(path).fileName();
    // A CSV target is passed over here, because AskWhatCsvLoses has its own question for that
    // format.
    if (office::FormatToWrite(path.toStdString()) != office::TFileFormat::Csv &&
        !m_fileExtras->LeftOutSheets.empty()) {
        QStringList sheets;
        for (const std::string& sheet : m_fileExtras->LeftOutSheets) {
            sheets << QString::fromStdString(sheet);
        }
        QMessageBox box(QMessageBox::Warning,
                        ApplicationTitle(QCoreApplication::applicationFilePath()),
                        tr("%1 also holds the sheets %2, which gridcalc did not open. Saving over "
                           "it keeps only the sheet shown.")
                            .arg(name, sheets.join(", ")),
                        QMessageBox::Cancel, this);
        box.setObjectName("DropSheetsBox");
        QPushButton* other = box.addButton(tr("Save As..."), QMessageBox::AcceptRole);
        other->setObjectName("SaveAsOther");
        QPushButton* over = box.addButton(tr("Save Only This Sheet"), QMessageBox::DestructiveRole);
        over->setObjectName("SaveOver");
        // Enter picks the choice that leaves the file's other sheets untouched.
        box.setDefaultButton(other);
        box.exec();
        if (box.clickedButton() == other) {
            return SaveSheetAs();
        }
        // Cancel, and closing the box, end up here: nothing is saved and the list of left out
        // sheets stays, so the next save asks again.
        if (box.clickedButton() != over) {
            return false;
        }
        // With the loss accepted the list is emptied, so later saves of this file go through
        // without the question.
        m_fileExtras->LeftOutSheets.clear();
    }
    return std::nullopt;
}

// Returns the path to save to: the given one, one beside it with another extension, or an empty
// string when the user cancels.
QString TForm1::AskWhatCsvLoses(const QString& path) {
    const office::TFileFormat format = office::FormatToWrite(path.toStdString());
    const QString name = QFileInfo(path).fileName();
    const TSheet& sheet = Document->Sheet();
    // Only what CSV cannot hold counts: extras from the file, styles, a layout that is not the
    // default, or a second sheet. A plain single sheet is saved without a question.
    const bool csvLoses = format == office::TFileFormat::Csv &&
                          (m_fileExtras->CsvWouldLose() || !sheet.Styles().Empty() ||
                           !sheet.Layout().IsDefault() || Document->Workbook().SheetCount() > 1);
    // Once Keep CSV was chosen the question stays away until TakeFileExtras clears the flag.
    if (!csvLoses || m_askedAboutCsv) {
        return path;
    }
    QStringList others;
    const TWorkbook& book = Document->Workbook();
    for (int index = 0; index < book.SheetCount(); ++index) {
        if (index != book.Active()) {
            others << ToQString(book.SheetName(index));
        }
    }
    const QString what = others.isEmpty() ? tr("Widths, formats and styles are not kept in CSV.")
                                          : tr("CSV holds only the sheet shown: %1 would not be in "
                                               "it, nor widths, formats and styles.")
                                                .arg(others.join(", "));
    QMessageBox box(QMessageBox::Question,
                    ApplicationTitle(QCoreApplication::applicationFilePath()),
                    what + " " + tr("Save %1 as CSV anyway?").arg(name), QMessageBox::Cancel, this);
    box.setObjectName("CsvLosesBox");
    QPushButton* keep = box.addButton(tr("Keep CSV"), QMessageBox::AcceptRole);
    keep->setObjectName("KeepCsv");
    QPushButton* ods = box.addButton(tr("Save as .ods"), QMessageBox::ActionRole);
    ods->setObjectName("SaveAsOds");
    QPushButton* xlsx = box.addButton(tr("Save as .xlsx"), QMessageBox::ActionRole);
    xlsx->setObjectName("SaveAsXlsx");
    box.setDefaultButton(keep);
    box.exec();
    const QFileInfo file(path);
    if (box.clickedButton() == keep) {
        m_askedAboutCsv = true;
        return path;
    }
    if (box.clickedButton() == ods || box.clickedButton() == xlsx) {
        // Only the last suffix is exchanged and the folder stays: sales.2nd.csv becomes
        // sales.2nd.ods.
        return file.dir().filePath(file.completeBaseName() +
                                   (box.clickedButton() == ods ? ".ods" : ".xlsx"));
    }
    return {};
}

// Builds the whole workbook in memory before touching the disk, so a sheet that cannot be
// converted leaves the old file as it was. Failures are reported here and the caller only gets
// false.
bool TForm1::WriteOfficeFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Every sheet's results current, whichever sheet each reads.
    Document->SettleAllSheets();
    std::vector<std::string> leftOut;
    std::string bytes;
    try {
        bytes = WriteOfficeWorkbook(office::FormatToWrite(path.toStdString()),
                                    SheetsToWrite(*Document, *SheetTabs, ExcelGrid->ColCount() - 1,
                                                  ExcelGrid->RowCount() - 1),
                                    Document->ActiveSheet(), DecimalSeparator(), leftOut,
                                    Document->Names());
    } catch (const office::TFileError& error) {
        ReportMessage(name.toStdString() + " cannot be saved: " + error.what());
        return false;
    }
    // As for CSV: beside the old file, flushed, then put in its place.
    TWholeFileSave file(path);
    // The steps stop at the first failure, so Commit is reached only when all the bytes were
    // written.
    if (!file.Open() || !file.Write(bytes) || !file.Commit()) {
        file.Cancel();
        ReportMessage(name.toStdString() + " cannot be saved: " + file.Error());
        return false;
    }
    // Formulas left out do not fail the save: the file is already in place, the user is told which
    // cells hold only results, and the method still returns true.
    if (!leftOut.empty()) {
        std::string cells;
        for (const std::string& cell : leftOut) {
            cells += (cells.empty() ? "" : ", ") + cell;
        }
        ReportMessage(name.toStdString() + " holds only the results of " + cells +
                      ": their formulas, kept as the file they came from had them, are in "
                      "another format's language");
    }
    return true;
}
