// A workbook file's sheets in the window: opened, each a sheet of its own,
// and written back, every sheet with what its file said of it.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/persistence/OfficeFile.h"

class TSheetDocument;
class TSheetTabs;

// Just after a file's first sheet is loaded (its extras the window's): each
// of the file's later sheets that extras keep is read whole from path and
// becomes a sheet of the document, the kept copies let go; the sheet the
// file showed is then shown. Tells in notes a sheet that could not be read.
void OpenLaterSheets(const QString& path, TFileExtras& extras, TSheetDocument& document,
                     TSheetTabs& tabs, int maxColumns, int maxRows, char decimalSeparator,
                     std::vector<std::string>& notes);

// Every sheet of the document as a file writes it, in order, each sheet's
// texts within lastColumn and lastRow.
std::vector<TWorkbookSheetToWrite> SheetsToWrite(const TSheetDocument& document,
                                                 const TSheetTabs& tabs, int lastColumn,
                                                 int lastRow);
