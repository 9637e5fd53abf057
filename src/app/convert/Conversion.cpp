#include "Conversion.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "app/paper/SheetPrinter.h"
#include "app/persistence/OfficeFile.h"
#include "app/persistence/OfficeFormats.h"
#include "app/persistence/SheetFile.h"
#include "app/persistence/WholeFileSave.h"
#include "document/SheetDocument.h"
#include "grid/GridSizes.h"
#include "grid/NumberFormsOf.h"
#include "io/Csv.h"
#include "office/FileError.h"
#include "office/FileFormat.h"

namespace {

// One file's or one sheet's failure, in the window's words.
class TNotConverted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// A file as File > Open leaves it: the sheet, every formula worked out, and
// what the file holds beyond the texts.
struct TOpenedFile {
    TOpenedFile() : Document(kSheetLines, kSheetLines) { Document.LabelHeaders(); }
    TSheetDocument Document;
    TFileExtras Extras;
    QString BaseName;   // the output's name before its extension
    QString Path;       // the file's own, absolute; empty for standard input
    std::string Known;  // the name messages give
    std::string SheetName;
};

// Reads file ("-": standard input, as CSV) into opened; throws what the
// open would show.
void Open(const QString& file, const TNumberForms& forms, TOpenedFile& opened) {
    const bool input = file == "-";
    const QFileInfo info(file);
    opened.BaseName = input ? QStringLiteral("stdin") : info.completeBaseName();
    opened.Path = input ? QString() : info.absoluteFilePath();
    opened.Known = input ? std::string("standard input") : Utf8(info.fileName());
    TSheetTexts sheet = opened.Document.EmptySheet();
    TCellFormats formats;
    ReadSheetFile(input ? QStringLiteral("/dev/stdin") : file,
                  input ? QString::fromStdString(opened.Known) : QString(), kOpenColumns, kOpenRows,
                  sheet, {}, &opened.Extras, &formats, forms);
    // A CSV's one sheet is named by its file, as the peers name it.
    if (opened.Extras.SheetName.empty()) {
        opened.Extras.SheetName = Utf8(opened.BaseName);
    }
    opened.SheetName = opened.Extras.SheetName;
    opened.Document.SetDecimalSeparator(forms.DecimalSeparator);
    // The file's other sheets, which its formulas may read (=Other!B2), as
    // the window's open hands them over.
    std::vector<TOtherSheet> others;
    for (const TKeptSheet& other : opened.Extras.OtherSheets) {
        others.push_back({other.Name, &other});
    }
    opened.Document.SetOtherSheets(opened.Extras.SheetName, std::move(others));
    // The texts replace the sheet's styles: the file's come after them.
    opened.Document.Load(sheet, &formats);
    opened.Document.TakeStyles(opened.Extras.Styles, std::move(opened.Extras.Layout));
    opened.Document.ReplayCharts(opened.Extras.Charts);
    if (!opened.Extras.Names.Empty()) {
        (void)opened.Document.ReplayNames(opened.Extras.Names);
    }
}

// The last column and row holding a stored text; (0, 0) for an empty sheet.
std::pair<int, int> Extent(const TSheet& sheet, bool shown) {
    int columns = 0;
    int rows = 0;
    const auto note = [&](int col, int row, std::string_view) {
        if (col > 0 && row > 0) {
            columns = std::max(columns, col);
            rows = std::max(rows, row);
        }
    };
    if (shown) {
        sheet.Texts().ForEachShown(note);
    } else {
        sheet.Texts().ForEachStored(note);
    }
    return {columns, rows};
}

// Writes bytes, made by make through the writer it is given, to path whole
// or not at all; throws the window's message when that fails.
void SaveWhole(const QString& path, const std::function<bool(const csv::TWriteChunk&)>& make) {
    const std::string name = Utf8(QFileInfo(path).fileName());
    TWholeFileSave file(path);
    if (!file.Open()) {
        throw TNotConverted(name + " cannot be saved: " + file.Error());
    }
    if (!make([&file](std::string_view chunk) { return file.Write(chunk); }) || !file.Commit()) {
        file.Cancel();
        throw TNotConverted(name + " cannot be saved: " + file.Error());
    }
}

void WriteCsvFile(const TOpenedFile& opened, const CommandLine::TConversion& conversion,
                  const TNumberForms& forms, const QString& target) {
    const TSheet& sheet = opened.Document.Sheet();
    const auto [columns, rows] = Extent(sheet, false);
    const auto write = [&](const std::string& name, const csv::TWriteChunk& chunk) {
        const char separator = csv::WriteSeparatorFor(name);
        return conversion.Formulas
                   ? WriteSheetFile(sheet, columns, rows, separator, forms, chunk)
                   : WriteShownSheetFile(sheet, columns, rows, separator, forms, chunk);
    };
    if (target.isEmpty()) {
        write("stdout.csv", [](std::string_view chunk) {
            return std::fwrite(chunk.data(), 1, chunk.size(), stdout) == chunk.size();
        });
        return;
    }
    SaveWhole(target, [&](const csv::TWriteChunk& chunk) {
        return write(Utf8(QFileInfo(target).fileName()), chunk);
    });
}

void WriteOfficeFile(const TOpenedFile& opened, const TNumberForms& forms, const QString& target) {
    const TSheet& sheet = opened.Document.Sheet();
    const std::string name = Utf8(QFileInfo(target).fileName());
    const TFileExtras& extras = opened.Extras;
    if (!extras.LeftOutSheets.empty()) {
        std::string sheets;
        for (const std::string& other : extras.LeftOutSheets) {
            sheets += (sheets.empty() ? "" : ", ") + other;
        }
        throw TNotConverted(opened.Known + " also holds the sheets " + sheets +
                            ", which gridcalc did not open: " + name +
                            " would keep only the sheet " + opened.SheetName);
    }
    TSheetToWrite toWrite;
    std::tie(toWrite.Columns, toWrite.Rows) = Extent(sheet, false);
    const std::map<int, double>& widths = extras.ColumnWidths;
    toWrite.WidthColumns = widths.empty() ? 0 : widths.rbegin()->first;
    toWrite.Stored = [&sheet](int col, int row) { return sheet.Stored(col, row); };
    toWrite.Shown = [&sheet](int col, int row) { return sheet.Shown(col, row); };
    toWrite.Width = [&widths](int col) {
        const auto found = widths.find(col);
        return found != widths.end() ? found->second : 0.0;
    };
    const TCellFormats& formats = sheet.Formats();
    toWrite.Format = [&formats](int col, int row) -> const TCellFormat& {
        return formats.Shown(col, row);
    };
    toWrite.Add(sheet.Styles(), sheet.Layout(), sheet.ColCount() - 1, sheet.RowCount() - 1);
    toWrite.Charts = &opened.Document.Charts();
    std::vector<std::string> leftOut;
    std::string bytes;
    try {
        bytes = WriteOfficeSheet(office::FormatToWrite(name), toWrite, extras,
                                 forms.DecimalSeparator, leftOut, opened.Document.Names());
    } catch (const office::TFileError& error) {
        throw TNotConverted(name + " cannot be saved: " + error.what());
    }
    SaveWhole(target, [&](const csv::TWriteChunk& chunk) { return chunk(bytes); });
    if (!leftOut.empty()) {
        // Written, as the window's save is, with the same note.
        std::string cells;
        for (const std::string& cell : leftOut) {
            cells += (cells.empty() ? "" : ", ") + cell;
        }
        std::fprintf(stderr,
                     "gridcalc: %s holds only the results of %s: their formulas, kept as the "
                     "file they came from had them, are in another format's language\n",
                     name.c_str(), cells.c_str());
    }
}

void WritePdfFile(const TOpenedFile& opened, const TNumberForms& forms, const QString& target) {
    const TSheet& sheet = opened.Document.Sheet();
    const std::map<int, double>& widths = opened.Extras.ColumnWidths;
    TPaperSheet paper;
    paper.Text = [&sheet](int col, int row) { return sheet.Cells(col, row); };
    // The window's sizes at start, a file's widths as the window takes them.
    paper.Dpi = 96;
    paper.ColumnWidth = [&](int col) {
        const auto found = widths.find(col);
        return found == widths.end() ? kDefaultColWidth
                                     : static_cast<int>(found->second * paper.Dpi / 72 + 0.5);
    };
    // A row's height set by hand or by the file, as the window shows it.
    paper.RowHeight = [&sheet, &paper](int row) {
        const auto& heights = sheet.Layout().RowHeights;
        const auto found = heights.find(row);
        return found == heights.end()
                   ? kDefaultRowHeight
                   : std::max(1, static_cast<int>(found->second * paper.Dpi / 72 + 0.5));
    };
    paper.HeaderWidth = kDefaultColWidth;
    paper.HeaderHeight = kDefaultRowHeight;
    paper.Font = QGuiApplication::font();
    paper.Font.setPointSize(kGridFontPoints);
    TPrintOptions options;
    options.Formats = &sheet.Formats();
    options.Forms = forms;
    options.Styles = &sheet.Styles();
    options.Layout = &sheet.Layout();
    // The used area, as Export PDF prints it with no block selected.
    const auto [columns, rows] = Extent(sheet, true);
    options.Area =
        WithMergedBlocks({1, 1, std::max(columns, 1), std::max(rows, 1)}, sheet.Layout());
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    const std::string name = Utf8(QFileInfo(target).fileName());
    {
        QPdfWriter writer(&bytes);
        writer.setTitle(QString::fromStdString(opened.Known));
        writer.setCreator("gridcalc");
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        if (!PrintSheet(writer, paper, options)) {
            throw TNotConverted(name + " cannot be written");
        }
    }
    SaveWhole(target, [&](const csv::TWriteChunk& chunk) {
        return chunk(std::string_view(bytes.data().constData(),
                                      static_cast<std::size_t>(bytes.data().size())));
    });
}

// Reads the file's later sheet named name whole and shows it in the
// document, its file's extras in place of the first sheet's; false when
// the file keeps no sheet of that name.
bool ShowLaterSheet(TOpenedFile& opened, const TNumberForms& forms, const std::string& name) {
    const std::vector<TKeptSheet>& kept = opened.Extras.OtherSheets;
    if (opened.Path.isEmpty() ||
        std::none_of(kept.begin(), kept.end(),
                     [&](const TKeptSheet& sheet) { return sheet.Name == name; })) {
        return false;
    }
    const int count = 1 + static_cast<int>(kept.size() + opened.Extras.LeftOutSheets.size());
    for (int index = 1; index < count; ++index) {
        TSheetTexts texts = opened.Document.EmptySheet();
        TFileExtras own;
        try {
            ReadOfficeSheetAt(QFile::encodeName(opened.Path).toStdString(), opened.Extras.Format,
                              opened.Known, kOpenColumns, kOpenRows, forms.DecimalSeparator, index,
                              texts, own);
        } catch (const office::TFileError&) {
            continue;  // a sheet left out
        }
        if (own.SheetName != name) {
            continue;
        }
        TCellFormats formats;
        for (const auto& [at, cell] : own.Cells) {
            if (const auto shown = cell.HasFormat ? CellFormatOf(cell.Format) : std::nullopt) {
                formats.Set({at.first, at.second, at.first, at.second}, *shown);
            }
        }
        const int added = opened.Document.AddLoadedSheet(
            name, false, texts, formats, own.Styles, std::move(own.Layout), std::move(own.Charts));
        if (added < 0) {
            return false;
        }
        opened.Document.ShowSheet(added);
        own.OtherSheets.clear();
        std::swap(own.OtherSheets, opened.Extras.OtherSheets);  // the kept sheets stay read
        std::swap(own.LeftOutSheets, opened.Extras.LeftOutSheets);
        opened.Extras = std::move(own);
        opened.SheetName = name;
        return true;
    }
    return false;
}

// The sheets of opened that conversion asks for, by name: the one a CSV or
// a PDF holds, or every one for "*".
std::vector<std::string> SheetsAsked(const TOpenedFile& opened,
                                     const CommandLine::TConversion& conversion) {
    if (conversion.Sheet == "*") {
        std::vector<std::string> sheets = {opened.SheetName};
        for (const TKeptSheet& kept : opened.Extras.OtherSheets) {
            sheets.push_back(kept.Name);
        }
        sheets.insert(sheets.end(), opened.Extras.LeftOutSheets.begin(),
                      opened.Extras.LeftOutSheets.end());
        return sheets;
    }
    return {conversion.Sheet.isEmpty() ? opened.SheetName : Utf8(conversion.Sheet)};
}

// Converts one file; each failure printed, counted in failures.
void ConvertFile(const QString& file, const CommandLine::TConversion& conversion,
                 const TNumberForms& forms, int& failures) {
    const auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "gridcalc: %s\n", message.c_str());
        ++failures;
    };
    TOpenedFile opened;
    try {
        Open(file, forms, opened);
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    const QString& format = conversion.Format;
    const bool toStandardOutput = conversion.OutDir == "-";
    const QDir folder(conversion.OutDir);
    const auto targetFor = [&](const QString& base) {
        return toStandardOutput ? QString() : folder.absoluteFilePath(base + "." + format);
    };
    try {
        if (format == "xlsx" || format == "ods") {
            WriteOfficeFile(opened, forms, targetFor(opened.BaseName));
            return;
        }
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    const bool every = conversion.Sheet == "*";
    for (const std::string& sheetName : SheetsAsked(opened, conversion)) {
        try {
            if (sheetName != opened.SheetName && !ShowLaterSheet(opened, forms, sheetName)) {
                const std::vector<std::string>& others = opened.Extras.LeftOutSheets;
                if (std::find(others.begin(), others.end(), sheetName) == others.end()) {
                    throw TNotConverted(opened.Known + " holds no sheet " + sheetName);
                }
                throw TNotConverted(opened.Known + ": gridcalc could not open its sheet " +
                                    sheetName);
            }
            const QString target =
                targetFor(every ? opened.BaseName + "-" + QString::fromStdString(sheetName)
                                : opened.BaseName);
            // A CSV of results over the file it came from would lose its formulas.
            if (format == "csv" && !conversion.Formulas && !opened.Path.isEmpty() &&
                QFileInfo(target).absoluteFilePath() == opened.Path) {
                throw TNotConverted(opened.Known +
                                    " would be written over with its formulas' results: "
                                    "name another --outdir, or give --formulas");
            }
            if (format == "pdf") {
                WritePdfFile(opened, forms, target);
            } else {
                WriteCsvFile(opened, conversion, forms, target);
            }
        } catch (const std::exception& error) {
            fail(error.what());
        }
    }
}

}  // namespace

int ConvertFiles(const CommandLine::TConversion& conversion) {
    if (conversion.OutDir != "-") {
        // A folder that cannot be made fails each file's save, which says why.
        QDir().mkpath(conversion.OutDir);
    }
    const TNumberForms forms = NumberFormsOf(QLocale());
    int failures = 0;
    for (const QString& file : conversion.Files) {
        ConvertFile(file, conversion, forms, failures);
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

namespace {

// Qt's notes on its own set-up (a missing XDG_RUNTIME_DIR, fonts) are not
// the conversion's: a script hears only of the files.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

int RunConversion(int argc, char* argv[]) {
    const auto read = CommandLine::readConversion(CommandLine::argumentsOf(argc, argv));
    if (const QString* problem = std::get_if<QString>(&read)) {
        std::fputs(CommandLine::conversionUsage(*problem).toLocal8Bit().constData(), stderr);
        return 2;
    }
    const CommandLine::TConversion& conversion = std::get<CommandLine::TConversion>(read);
    // The application object takes none of the arguments, which are read
    // already: Qt's own options mean nothing without a window.
    int count = 1;
    char* name[] = {argv[0], nullptr};
    qInstallMessageHandler(KeepQtQuiet);
    if (conversion.Format == "pdf") {
        // Pages need fonts, which need a platform: one that draws nowhere.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(count, name);
        return ConvertFiles(conversion);
    }
    QCoreApplication application(count, name);
    return ConvertFiles(conversion);
}
