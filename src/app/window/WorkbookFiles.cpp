/*
 * Turns the later sheets of an opened workbook file into sheets of the document, and gathers the
 * document's sheets for writing back. Opening reads each sheet into fresh texts and extras, adds
 * it to the document and hands the extras to the tabs under the index it got. Writing walks the
 * sheets in order and looks the extras up by that index, while texts, styles and charts come from
 * the document.
 */
#include "WorkbookFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <utility>

#include "SheetTabs.h"
#include "app/persistence/OfficeFormats.h"
#include "document/SheetDocument.h"
#include "office/FileError.h"

void OpenLaterSheets(const QString& path, TFileExtras& extras, TSheetDocument& document,
                     TSheetTabs& tabs, int maxColumns, int maxRows, char decimalSeparator,
                     std::vector<std::string>& notes) {
    // The note that the later sheets are only kept no longer holds.
    std::erase_if(notes, [](const std::string& note) {
        return note.find(kKeptSheetsNote) != std::string::npos;
    });
    const std::string disk = QFile::encodeName(path).toStdString();
    const std::string known = QFileInfo(path).fileName().toStdString();
    // The file's sheets after the first: those kept, and those the first
    // read left out (and said so), which fail again.
    const int count = 1 + static_cast<int>(extras.OtherSheets.size() + extras.LeftOutSheets.size());
    // Index 0 is the first sheet, loaded already: two kept sheets and one left out make count 4,
    // so 1 to 3 are read.
    for (int index = 1; index < count; ++index) {
        TSheetTexts texts = document.EmptySheet();
        auto own = std::make_unique<TFileExtras>();
        try {
            ReadOfficeSheetAt(disk, extras.Format, known, maxColumns, maxRows, decimalSeparator,
                              index, texts, *own);
        } catch (const office::TFileError&) {
            continue;
        }
        TCellFormats formats;
        for (const auto& [at, cell] : own->Cells) {
            // A cell without a format, or one CellFormatOf gives nothing for, sets nothing; the
            // others each set a block of one cell.
            if (const auto shown = cell.HasFormat ? CellFormatOf(cell.Format) : std::nullopt) {
                formats.Set({at.first, at.second, at.first, at.second}, *shown);
            }
        }
        TCellStyles styles = std::move(own->Styles);
        TSheetLayout layout = std::move(own->Layout);
        // The name is passed without a move, as the note below still needs it.
        const int added = document.AddLoadedSheet(own->SheetName, own->SheetHidden, texts, formats,
                                                  styles, std::move(layout),
                                                  std::move(own->Charts));
        if (added < 0) {
            notes.push_back("gridcalc left out the sheet " + own->SheetName +
                            ": another sheet has its name");
            continue;
        }
        own->Notes.clear();
        own->LeftOutSheets.clear();
        tabs.SetExtrasOf(added, std::move(own));
    }
    // The formulas read the sheets themselves from now on.
    document.ForgetOtherSheets();
    // Cleared only after the document forgets them, as a TOtherSheet merely points at a grid that
    // another owns.
    extras.OtherSheets.clear();
    // Zero, an index past the last sheet or a hidden sheet leaves the shown sheet as it is.
    if (extras.ActiveSheet > 0 && extras.ActiveSheet < document.Workbook().SheetCount() &&
        !document.Workbook().Hidden(extras.ActiveSheet)) {
        document.ShowSheet(extras.ActiveSheet);
    }
}

std::vector<TWorkbookSheetToWrite> SheetsToWrite(const TSheetDocument& document,
                                                 const TSheetTabs& tabs, int lastColumn,
                                                 int lastRow) {
    // Static because the Width functions returned with the sheets keep a reference to it.
    static const std::map<int, double> noWidths;
    std::vector<TWorkbookSheetToWrite> sheets;
    const TWorkbook& book = document.Workbook();
    for (int index = 0; index < book.SheetCount(); ++index) {
        const TSheet& cells = document.SheetAt(index);
        TWorkbookSheetToWrite& written = sheets.emplace_back();
        written.Name = std::string(book.SheetName(index));
        written.Hidden = book.Hidden(index);
        written.Extras = tabs.ExtrasOf(index);
        TSheetToWrite& sheet = written.Sheet;
        // Row 0 and column 0 do not count: texts at (3, 7) and (5, 2) give 5 columns and 7 rows.
        cells.Texts().ForEachStored([&](int col, int row, std::string_view) {
            if (col > 0 && row > 0) {
                sheet.Columns = std::max(sheet.Columns, col);
                sheet.Rows = std::max(sheet.Rows, row);
            }
        });
        const std::map<int, double>& widths =
            written.Extras != nullptr ? written.Extras->ColumnWidths : noWidths;
        sheet.WidthColumns = widths.empty() ? 0 : widths.rbegin()->first;
        // These functions refer to the document's cells and the extras' widths without copying
        // them, so the result must be used while both still exist.
        sheet.Stored = [&cells](int col, int row) { return cells.Stored(col, row); };
        sheet.Shown = [&cells](int col, int row) { return cells.Shown(col, row); };
        sheet.Width = [&widths](int col) {
            const auto found = widths.find(col);
            return found != widths.end() ? found->second : 0.0;
        };
        sheet.Format = [&cells](int col, int row) -> const TCellFormat& {
            return cells.Formats().Shown(col, row);
        };
        sheet.Add(cells.Styles(), cells.Layout(), lastColumn, lastRow);
        sheet.Charts = &document.ChartsAt(index);
    }
    return sheets;
}
