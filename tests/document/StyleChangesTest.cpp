// Changes of styles and of the layout as undo steps, announced for the
// journal, and made again from a journal, with no window.
#include <gtest/gtest.h>

#include <QObject>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/persistence/JournalCodes.h"
#include "app/persistence/SheetRecovery.h"
#include "document/SheetDocument.h"
#include "journal/JournalWriter.h"

namespace {

// Drives a TSheetDocument through two kinds of entry: the Change calls, which push an undo step
// and emit a committed signal, and the Replay calls, which set the same state and leave nothing to
// undo. The tests change the sheet, step the undo stack and read the state back. The last one
// writes a journal file and lets ReplayJournal route its contents into the Replay calls. A span is
// given as column, first row, last row and style.
constexpr int kSize = 20;

TCellStyle Bold() {
    TCellStyle style;
    style.Bold = true;
    return style;
}

TCellStyle Filled(std::uint32_t rgb) {
    TCellStyle style;
    style.FillColor = OpaqueColor(rgb);
    return style;
}

TEST(StyleChanges, BoldOnABlockKeepsEachCellsFillAndIsUndoneToIt) {
    TSheetDocument document(kSize, kSize);
    // Both spans go in one call and make one step, so the count of 2 below is the fill and the
    // bold.
    document.ChangeStyles({{2, 1, 3, Filled(0xFFFF00)}, {2, 4, 6, Filled(0x00FF00)}}, "Fill");
    std::vector<std::vector<TStyleSpan>> announced;
    // Connected after the fill, so the fill is not among the three announcements counted below.
    QObject::connect(&document, &TSheetDocument::StylesCommitted,
                     [&](const std::vector<TStyleSpan>& spans) { announced.push_back(spans); });
    const TCellStyles& styles = document.Sheet().Styles();
    const auto bold = [](TCellStyle& style) { style.Bold = true; };
    // Edited applies the function to the style each cell already has, which is how yellow and bold
    // end up together; a span given straight to ChangeStyles replaces the whole style.
    document.ChangeStyles(styles.Edited({1, 1, kSize - 1, kSize - 1}, bold), "Bold");
    ASSERT_EQ(document.UndoStack().count(), 2);
    TCellStyle boldYellow = Filled(0xFFFF00);
    boldYellow.Bold = true;
    EXPECT_EQ(styles.At(2, 2), boldYellow) << "bold joins the fill";
    EXPECT_EQ(styles.At(19, 19), Bold());
    document.UndoStack().undo();
    EXPECT_EQ(styles.At(2, 2), Filled(0xFFFF00)) << "each cell gets back its own style";
    EXPECT_EQ(styles.At(2, 5), Filled(0x00FF00));
    EXPECT_EQ(styles.At(1, 1), TCellStyle{});
    document.UndoStack().redo();
    EXPECT_EQ(styles.At(1, 1), Bold());
    ASSERT_EQ(announced.size(), 3u) << "the change, its undo, its redo";
    // The bold step has been redone, so the stack stands at its top with two entries; a push here
    // would make it 3.
    document.ChangeStyles(styles.Edited({1, 1, 5, 5}, bold), "Bold again");
    EXPECT_EQ(document.UndoStack().count(), 2) << "setting what is set is no step";
}

// Spans down one column cut the runs they cross at their own ends: each row
// takes its span's style, and the undo gives each row back its own.
TEST(StyleChanges, SpansAcrossRunsTakeAndGiveBackEachRowsOwn) {
    TSheetDocument document(kSize, kSize);
    // Replayed styles push no step, so the stack starts empty. Rows 1 to 10 now read b, b, three
    // fills, two empty, b, b, empty.
    document.ReplayStyles({{2, 1, 2, Bold()}, {2, 3, 5, Filled(0xFFFF00)}, {2, 8, 9, Bold()}});
    const auto codes = [&] {
        std::string rows;
        for (int row = 1; row <= 10; ++row) {
            rows += StyleCode(document.Sheet().Styles().At(2, row)) + "|";
        }
        return rows;
    };
    const std::string before = codes();
    TCellStyle italic;
    italic.Italic = true;
    TCellStyle underline;
    underline.Underline = true;
    const struct {
        std::vector<TStyleSpan> spans;
        std::string after;
        const char* rule;
    } cases[] = {
        {{{2, 1, 3, italic}, {2, 4, 6, underline}},
         "i|i|i|u|u|u||b|b||",
         "two spans one after the other, each across the runs it meets"},
        {{{2, 2, 4, italic}, {2, 9, 10, underline}},
         "b|i|i|i|fill=FFFFFF00|||b|u|u|",
         "spans apart, one ending inside a run, one starting inside one"},
        {{{2, 4, 4, Filled(0xFFFF00)}, {2, 5, 5, italic}},
         "b|b|fill=FFFFFF00|fill=FFFFFF00|i|||b|b||",
         "a span of what is there already changes only the other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // A span's style takes the place of the old one: in the first case row 3 goes from a fill
        // to plain italic, and row 7, outside both spans, stays empty.
        document.ChangeStyles(c.spans, "Style");
        EXPECT_EQ(codes(), c.after);
        document.UndoStack().undo();
        EXPECT_EQ(codes(), before);
    }
}

TEST(StyleChanges, ALayoutChangeIsOneStep) {
    TSheetDocument document(kSize, kSize);
    std::vector<TSheetLayout> announced;
    QObject::connect(&document, &TSheetDocument::LayoutCommitted,
                     [&](const TSheetLayout& layout) { announced.push_back(layout); });
    TSheetLayout merged;
    merged.Merge({1, 1, 3, 2});
    merged.FrozenRows = 1;
    document.ChangeLayout(merged, "Merge");
    EXPECT_EQ(document.Sheet().Layout(), merged);
    document.ChangeLayout(merged, "Merge again");
    EXPECT_EQ(document.UndoStack().count(), 1) << "the same layout is no step";
    document.UndoStack().undo();
    EXPECT_TRUE(document.Sheet().Layout().IsDefault());
    // One for the change and one for its undo; the repeated merge announced nothing. On undo the
    // signal carries the layout now in force, here the default one.
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], TSheetLayout{});
}

TEST(StyleChanges, AJournalsStylesLayoutAndChartsAreMadeAgain) {
    journal_test::TempFolder folder;
    const std::string path = folder.File("sheet.journal");
    journal::JournalHeader header;
    header.columns = kSize;
    header.rows = kSize;
    TSheetLayout layout;
    layout.HiddenRows = {4};
    layout.RowHeights = {{2, 33.5}};
    // A filter that hid row 4, its kept texts with the codes' own separators.
    layout.Filter = TAutoFilter{{1, 1, 3, 9}, {}};
    layout.Filter->Conditions[2].Shown = {"a;b=c", "", "x,y"};
    layout.FilteredRows = {4};
    TChart chart;
    chart.Kind = TChartKind::Line;
    chart.Series = {{"$B$1", "$B$2:$B$9", ""}};
    {
        // The writer lives in this inner block, so it is destroyed before ReplayJournal opens the
        // same path.
        journal::JournalWriter writer(path, header);
        // Styles, layouts and charts all travel through AddFormat, and the mark at the front of
        // the code tells them from a plain format code such as the one for Percent(0).
        writer.AddFormat(1, 1, 4, std::string(kStyleCodeMark) + StyleCode(Bold()));
        // Shares a commit with a good style, so the test also shows that an unreadable code does
        // not cost its neighbour.
        writer.AddFormat(2, 2, 3, std::string(kStyleCodeMark) + "no such style");
        writer.Commit();
        writer.AddFormat(1, 1, 1, std::string(kLayoutCodeMark) + LayoutCode(layout));
        writer.Commit();
        writer.AddFormat(1, 2, 2, FormatCode(TCellFormat::Percent(0)));
        writer.Commit();
        writer.AddFormat(1, 1, 1, std::string(kChartsCodeMark) + ChartsCode({chart}));
        writer.Commit();
        // Comes after the good charts, so replacing them with an empty set would show at the end.
        writer.AddFormat(1, 1, 1, std::string(kChartsCodeMark) + "no such charts");
        writer.Commit();
    }
    TSheetDocument document(kSize, kSize);
    int formatChanges = 0;
    ReplayJournal(
        path, [](const TReplayedChange&) {},
        [&](const std::vector<TFormatSpan>& spans) {
            document.ReplayFormats(spans);
            ++formatChanges;
        },
        {[&](const std::vector<TStyleSpan>& spans) { document.ReplayStyles(spans); },
         [&](const TSheetLayout& set) { document.ReplayLayout(set); },
         [&](const TCharts& set) { document.ReplayCharts(set); },
         {}});
    EXPECT_EQ(document.Sheet().Styles().At(1, 4), Bold());
    EXPECT_EQ(document.Sheet().Styles().At(2, 2), TCellStyle{}) << "a code that reads no style";
    EXPECT_EQ(document.Sheet().Layout(), layout);
    EXPECT_EQ(document.Charts(), TCharts{chart}) << "a code that reads no charts leaves them";
    EXPECT_EQ(formatChanges, 1) << "styles, layouts and charts are no changes of formats";
    EXPECT_EQ(document.Sheet().Formats().SetFormat(1, 2), TCellFormat::Percent(0));
    EXPECT_FALSE(document.UndoStack().canUndo());
}

}  // namespace
