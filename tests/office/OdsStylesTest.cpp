// The cells' styles and the sheet's layout in .ods: what each style
// property becomes, a styled sheet written and read back the same, and the
// peers' files of it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SheetRecorder.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/Zip.h"

namespace {

using office_test::TStyledRecorder;
using office_test::TStyledSource;

// Builds small .ods packages in memory, reads them with ReadOds into a TStyledRecorder, and
// compares the recorded styles and layout with expected ones. Ods wraps fragments of XML into a
// package and CellStyle makes one cell style for it. The tests go from single properties, through
// parent styles and the places where styles lie, to a sheet that WriteOds writes and ReadOds reads
// back. Recorded styles are keyed by column and row from 0, while the layout counts rows and
// columns from 1, so B1 is {1, 0} among the styles but column 2, row 1 in a merged block.
constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"";

// An .ods file of content.xml's font faces, automatic styles and one
// table, and styles.xml's named styles.
std::string Ods(const std::string& faces, const std::string& styles, const std::string& table,
                const std::string& named = "") {
    office::TZipWriter zip;
    // The OpenDocument standard wants mimetype to be the first entry of the package, so it is
    // added before the XML parts.
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    // With no named styles the package has no styles.xml at all, so the tests that leave the
    // argument out also check that the reader manages without that part.
    if (!named.empty()) {
        zip.Add("styles.xml", std::string("<office:document-styles") + kNamespaces +
                                  "><office:styles>" + named +
                                  "</office:styles></office:document-styles>");
    }
    // The fragments go in as they are, so callers must pass well-formed XML using the prefixes
    // declared in kNamespaces. Without those declarations the prefixes would be unbound.
    zip.Add("content.xml", std::string("<office:document-content") + kNamespaces +
                               "><office:font-face-decls>" + faces +
                               "</office:font-face-decls><office:automatic-styles>" + styles +
                               "</office:automatic-styles><office:body><office:spreadsheet>"
                               "<table:table table:name=\"S\">" +
                               table +
                               "</table:table></office:spreadsheet></office:body>"
                               "</office:document-content>");
    return zip.Finish();
}

std::string CellStyle(const std::string& name, const std::string& properties) {
    // Nothing is escaped here, and the style gets no parent; styles with a parent are spelled out
    // in the tests. Empty properties give a style that exists but sets nothing, which the layout
    // test uses as Plain.
    return "<style:style style:name=\"" + name + "\" style:family=\"table-cell\">" + properties +
           "</style:style>";
}

// The cases share one file: case i becomes style "ce" + i on the cell in column i of the first
// row, so {i, 0} in the recorded styles leads back to its case. A new case needs no other change
// than its entry in the list.
TEST(OdsStyles, EachPropertyBecomesTheCellsStyle) {
    struct Case {
        std::string Properties;
        TCellStyle Expected;
        const char* Rule;
    };
    // Starts from a default style and applies the edit, so whatever a case does not mention is
    // expected to stay at its default.
    const auto with = [](auto edit) {
        TCellStyle style;
        edit(style);
        return style;
    };
    const std::vector<Case> cases = {
        {"<style:text-properties fo:font-weight=\"bold\" fo:font-style=\"italic\" "
         "style:text-underline-style=\"solid\" style:text-line-through-style=\"solid\"/>",
         with([](TCellStyle& s) { s.Bold = s.Italic = s.Underline = s.Strike = true; }),
         "the font's faces"},
        {"<style:text-properties fo:font-weight=\"normal\" style:text-underline-style=\"none\" "
         "style:text-line-through-style=\"none\"/>",
         {},
         "normal and none are the default"},
        {"<style:text-properties fo:font-weight=\"700\"/>",
         with([](TCellStyle& s) { s.Bold = true; }), "a numeric weight of 600 or more is bold"},
        {"<style:text-properties fo:color=\"#C00000\" fo:font-size=\"14.5pt\" "
         "style:font-name=\"DejaVu Sans1\"/>",
         with([](TCellStyle& s) {
             s.TextColor = OpaqueColor(0xC00000);
             // Font sizes are held in tenths of a point, so 14.5pt becomes 145 and the half point
             // is kept without a fraction.
             s.FontSize = 145;
             // The style names the face "DejaVu Sans1", which the declaration in faces below maps
             // to the family 'DejaVu Sans'. The quotes around that family have to come off as
             // well.
             s.FontFamily = "DejaVu Sans";
         }),
         "a font name stands for its face's family"},
        {"<style:text-properties fo:font-family=\"'Liberation Serif'\"/>",
         with([](TCellStyle& s) { s.FontFamily = "Liberation Serif"; }), "a family unquoted"},
        {"<style:table-cell-properties fo:background-color=\"#ddebf7\"/>",
         with([](TCellStyle& s) { s.FillColor = OpaqueColor(0xDDEBF7); }), "a fill"},
        {"<style:table-cell-properties fo:background-color=\"transparent\"/>",
         {},
         "transparent is no fill"},
        {"<style:table-cell-properties fo:border=\"0.06pt solid #000000\"/>",
         with([](TCellStyle& s) {
             s.Left = s.Right = s.Top = s.Bottom = {BorderLine::Thin, OpaqueColor(0)};
         }),
         "fo:border sets every side"},
        {"<style:table-cell-properties fo:border=\"0.74pt solid #000000\" "
         "fo:border-top=\"none\" fo:border-bottom=\"#1f4e78 1.76pt solid\" "
         "fo:border-left=\"2.5pt solid\" fo:border-right=\"2.6pt double #ff0000\"/>",
         with([](TCellStyle& s) {
             // The parts of a border may come in any order: here the colour stands before the
             // width. Top is absent from the expected style because its "none" takes away the line
             // that fo:border had set.
             s.Bottom = {BorderLine::Medium, OpaqueColor(0x1F4E78)};
             // No colour is given for this side, so it gets the automatic one and not black. Its
             // 2.5pt is thick, where the 1.76pt of the bottom side is medium.
             s.Left = {BorderLine::Thick, kAutomaticColor};
             // The kind of line goes before its width: a double line of 2.6pt stays Double, though
             // a solid one of 2.5pt is Thick.
             s.Right = {BorderLine::Double, OpaqueColor(0xFF0000)};
         }),
         "a side after fo:border wins; the width tells thin, medium and thick apart"},
        {"<style:table-cell-properties fo:border-left=\"0.74pt dashed #000000\" "
         "fo:border-right=\"0.74pt dotted #000000\"/>",
         with([](TCellStyle& s) {
             s.Left = {BorderLine::Dashed, OpaqueColor(0)};
             s.Right = {BorderLine::Dotted, OpaqueColor(0)};
         }),
         "dashed and dotted"},
        {"<style:table-cell-properties fo:wrap-option=\"wrap\" style:vertical-align=\"middle\" "
         "style:rotation-angle=\"90\"/><style:paragraph-properties fo:text-align=\"center\"/>",
         with([](TCellStyle& s) {
             s.Wrap = true;
             s.Vertical = VerticalAlign::Center;
             s.Rotation = 90;
             // Horizontal alignment comes from the paragraph properties and the other three from
             // the cell properties, so both child elements must add to the same style.
             s.Horizontal = HorizontalAlign::Center;
         }),
         "wrapping, vertical and horizontal alignment, rotation"},
        {"<style:table-cell-properties style:vertical-align=\"top\" "
         "style:rotation-angle=\"270\"/><style:paragraph-properties fo:text-align=\"end\"/>",
         with([](TCellStyle& s) {
             s.Vertical = VerticalAlign::Top;
             // Rotation is signed: 270 degrees is the same turn as -90, since 270 - 360 = -90.
             s.Rotation = -90;
             s.Horizontal = HorizontalAlign::Right;
         }),
         "270 degrees reads downwards; end is right"},
        {"<style:table-cell-properties style:rotation-angle=\"45\"/>"
         "<style:paragraph-properties fo:text-align=\"start\"/>",
         with([](TCellStyle& s) { s.Horizontal = HorizontalAlign::Left; }),
         "another angle is not shown; start is left"},
        {"<style:paragraph-properties fo:text-align=\"start\" fo:margin-left=\"0.2665in\"/>",
         with([](TCellStyle& s) {
             s.Horizontal = HorizontalAlign::Left;
             // 0.2665in is 0.2665 * 72 = 19.19 points, and 19.19 / 9.6 = 1.999, so the steps must
             // be rounded; cutting off the fraction would give 1.
             s.Indent = 2;
         }),
         "a left margin is an indent of about 9.6 points a step"},
        {"<style:paragraph-properties fo:margin-left=\"2pt\"/>",
         with([](TCellStyle& s) { s.Indent = 1; }), "a margin of less than a step is one step"},
        {"<style:paragraph-properties fo:margin-left=\"0in\"/>", {}, "no margin, no indent"},
    };
    const std::string faces =
        "<style:font-face style:name=\"DejaVu Sans1\" svg:font-family=\"&apos;DejaVu "
        "Sans&apos;\"/>";
    // The looks must not depend on the Skimming option, so the same file is read once with it and
    // once without.
    for (const bool skimming : {true, false}) {
        std::string styles;
        std::string row = "<table:table-row>";
        for (std::size_t i = 0; i < cases.size(); ++i) {
            styles += CellStyle("ce" + std::to_string(i), cases[i].Properties);
            row += "<table:table-cell table:style-name=\"ce" + std::to_string(i) +
                   "\" office:value-type=\"float\" office:value=\"1\"/>";
        }
        TStyledRecorder read;
        office::TReadOptions options;
        options.FileName = "looks.ods";
        options.Skimming = skimming;
        office::ReadOds(Ods(faces, styles, row + "</table:table-row>"), options, read);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].Rule);
            const auto found = read.Styles.find({static_cast<int>(i), 0});
            // A missing entry counts as the default style here, which lets the comparison of codes
            // work for cases such as "transparent". The last check then insists that the entry
            // really is missing in those cases and present in the others.
            const TCellStyle got = found != read.Styles.end() ? found->second : TCellStyle{};
            EXPECT_EQ(StyleCode(got), StyleCode(cases[i].Expected));
            EXPECT_EQ(found != read.Styles.end(), !cases[i].Expected.IsDefault())
                << "the default look is never told";
        }
    }
}

TEST(OdsStyles, AStyleBeginsWithItsParentsLookButTheDefaultsIsTheSheets) {
    // These go into styles.xml. Heading has Default as its parent, while Good has none.
    const std::string named =
        CellStyle("Default",
                  "<style:text-properties style:font-name=\"Liberation Sans\" "
                  "fo:font-size=\"10pt\"/>") +
        "<style:style style:name=\"Heading\" style:family=\"table-cell\" "
        "style:parent-style-name=\"Default\"><style:text-properties fo:font-weight=\"bold\" "
        "fo:font-size=\"16pt\"/></style:style>" +
        CellStyle("Good", "<style:table-cell-properties fo:background-color=\"#ccffcc\"/>");
    // These are the automatic styles of content.xml. ceH reaches Default through Heading and ceD
    // reaches it directly, so the font and size of Default could leak in by either way.
    const std::string styles =
        "<style:style style:name=\"ceH\" style:family=\"table-cell\" "
        "style:parent-style-name=\"Heading\"><style:text-properties fo:font-style=\"italic\"/>"
        "</style:style><style:style style:name=\"ceD\" style:family=\"table-cell\" "
        "style:parent-style-name=\"Default\"><style:table-cell-properties "
        "fo:background-color=\"#ff0000\"/></style:style>";
    std::string row = "<table:table-row>";
    // The order fixes the columns checked below: ceH in 0, Good in 1, Default in 2 and ceD in 3.
    // Good and Default are named by the cells directly, so the reader has to look them up among
    // the named styles.
    for (const char* style : {"ceH", "Good", "Default", "ceD"}) {
        row += std::string("<table:table-cell table:style-name=\"") + style +
               "\" office:value-type=\"float\" office:value=\"1\"/>";
    }
    TStyledRecorder read;
    office::TReadOptions options;
    options.FileName = "named.ods";
    office::ReadOds(Ods("", styles, row + "</table:table-row>", named), options, read);
    TCellStyle heading;
    heading.Bold = heading.Italic = true;
    // Italic is ceH's own, bold and 16pt come from Heading. The family stays empty, as Liberation
    // Sans is set by Default alone.
    heading.FontSize = 160;
    EXPECT_EQ(StyleCode(read.Styles[{0, 0}]), StyleCode(heading)) << "the parent's and its own";
    TCellStyle good;
    good.FillColor = OpaqueColor(0xCCFFCC);
    EXPECT_EQ(StyleCode(read.Styles[{1, 0}]), StyleCode(good)) << "a named style a cell names";
    // This looks with count, because the operator[] used for the other cells would add an empty
    // entry at the place it asks about.
    EXPECT_EQ(read.Styles.count({2, 0}), 0u) << "the named Default is the sheet's look";
    TCellStyle red;
    red.FillColor = OpaqueColor(0xFF0000);
    EXPECT_EQ(StyleCode(read.Styles[{3, 0}]), StyleCode(red)) << "no font from the Default";
}

// Where styles and the layout lie: column defaults, empty styled cells,
// repeats, spans, row heights set by hand and hidden lines.
TEST(OdsStyles, TheLayoutAndTheStylesPlacesAreRead) {
    // ceB and ceF are told apart by bold and fill, and Plain sets nothing. The two row styles both
    // state a height and differ in use-optimal-row-height, which decides whether that height
    // counts as set by hand.
    const std::string styles =
        CellStyle("ceB", "<style:text-properties fo:font-weight=\"bold\"/>") +
        CellStyle("ceF", "<style:table-cell-properties fo:background-color=\"#ffff00\"/>") +
        CellStyle("Plain", "") +
        "<style:style style:name=\"roHand\" style:family=\"table-row\">"
        "<style:table-row-properties style:row-height=\"0.5in\" "
        "style:use-optimal-row-height=\"false\"/></style:style>"
        "<style:style style:name=\"roFit\" style:family=\"table-row\">"
        "<style:table-row-properties style:row-height=\"0.178in\" "
        "style:use-optimal-row-height=\"true\"/></style:style>";
    // Column positions run on through the repeats: A is filled by default, B and C are collapsed,
    // and the thousand columns from D on default to Plain.
    const std::string table =
        "<table:table-column table:default-cell-style-name=\"ceF\"/>"
        "<table:table-column table:visibility=\"collapse\" table:number-columns-repeated=\"2\"/>"
        "<table:table-column table:default-cell-style-name=\"Plain\" "
        "table:number-columns-repeated=\"1000\"/>"
        // Row 1: A1 has its column's fill; B1:C2 merged, bold; D1 a value.
        "<table:table-row table:style-name=\"roHand\">"
        "<table:table-cell office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
        "<table:table-cell table:style-name=\"ceB\" table:number-columns-spanned=\"2\" "
        "table:number-rows-spanned=\"2\" office:value-type=\"string\"><text:p>t</text:p>"
        "</table:table-cell><table:covered-table-cell table:style-name=\"ceB\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"4\"/>"
        "<table:table-cell table:number-columns-repeated=\"1000\"/></table:table-row>"
        // Rows 2-4: hidden, optimal height, each with an empty filled cell in C.
        "<table:table-row table:style-name=\"roFit\" table:visibility=\"collapse\" "
        "table:number-rows-repeated=\"3\"><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell table:style-name=\"ceF\"/></table:table-row>"
        // A styled empty tail to the last row a file may have: no cell, no extent.
        "<table:table-row table:number-rows-repeated=\"1048570\">"
        "<table:table-cell table:style-name=\"ceB\" table:number-columns-repeated=\"16384\"/>"
        "</table:table-row>";
    TStyledRecorder read;
    office::TReadOptions options;
    options.FileName = "laid.ods";
    // These limits cut the styled tail short. Taken in full it would be 1048570 rows of 16384
    // cells, over 17 thousand million places; with them the last place kept is column 19, row 29,
    // counted from 0.
    options.MaxColumns = 20;
    options.MaxRows = 30;
    const office::TReadResult result = office::ReadOds(Ods("", styles, table), options, read);
    // D1 is the last cell with a value, so the thousand empty cells repeated after it do not widen
    // the sheet.
    EXPECT_EQ(result.Columns, 4);
    EXPECT_EQ(result.Rows, 1) << "empty styled cells make no extent";
    TCellStyle bold;
    bold.Bold = true;
    TCellStyle fill;
    fill.FillColor = OpaqueColor(0xFFFF00);
    EXPECT_EQ(read.Styles.at({0, 0}), fill) << "a column's default cell style";
    EXPECT_EQ(read.Styles.at({1, 0}), bold);
    EXPECT_EQ(read.Styles.at({2, 0}), bold) << "a covered cell keeps its style";
    EXPECT_EQ(read.Styles.count({3, 0}), 0u) << "a column's default plain style is no style";
    // The file's rows 2 to 4 are one element repeated three times, and are 1 to 3 when counted
    // from 0.
    for (const int row : {1, 2, 3}) {
        EXPECT_EQ(read.Styles.at({2, row}), fill) << "each repeated row's " << row;
        EXPECT_EQ(read.Styles.at({0, row}), fill) << "a cell of no style has its column's";
        // Column B has no default cell style and these cells name none, so nothing may be recorded
        // for them.
        EXPECT_EQ(read.Styles.count({1, row}), 0u);
    }
    EXPECT_EQ(read.Styles.at({19, 29}), bold) << "a styled tail goes up to the last line";
    EXPECT_EQ(read.Styles.count({20, 29}), 0u);
    // The block reads first column, first row, last column, last row, counted from 1: {2, 1, 3, 2}
    // is B1:C2, from a cell spanning two columns and two rows.
    EXPECT_EQ(read.Laid.Merged, (std::vector<uniFonksiyon::CellBlock>{{2, 1, 3, 2}}));
    // 0.5in * 72 = 36 points for row 1. The 0.178in of rows 2 to 4 is marked optimal and must not
    // show up here.
    EXPECT_EQ(read.Laid.RowHeights, (std::map<int, double>{{1, 36}}))
        << "an optimal height is the program's own";
    EXPECT_EQ(read.Laid.HiddenRows, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(read.Laid.HiddenColumns, (std::set<int>{2, 3}));
}

// The shared styled sheet with more past its cells and its view.
TStyledRecorder StyledSheet() {
    // Takes the shared sheet and adds what would be lost if the writer or the reader stopped at
    // the last cell. The qualifier is needed, as the plain name would find this function, which
    // takes no arguments.
    TStyledRecorder sheet = office_test::StyledSheet(office::TDialect::OpenDocument, "");
    sheet.Laid.FrozenRows = 2;
    sheet.Laid.FrozenColumns = 1;
    sheet.Laid.GridLines = false;
    TCellStyle framed;
    // Each side has its own line and its own colour, so two sides swapped on the way, or an
    // automatic colour turned into black, would show.
    framed.Left = {BorderLine::Thin, kAutomaticColor};
    framed.Right = {BorderLine::Thick, OpaqueColor(0xFF0000)};
    framed.Top = {BorderLine::Dashed, OpaqueColor(0)};
    framed.Bottom = {BorderLine::Double, OpaqueColor(0x00FF00)};
    framed.Underline = framed.Strike = true;
    framed.Rotation = -90;
    framed.Horizontal = HorizontalAlign::Right;
    sheet.Styles[{4, 4}] = framed;   // past the cells, the first of a merged block
    sheet.Laid.Merge({5, 5, 5, 6});  // over empty cells past the cells
    // Rows 9 and 11 and column 8 lie outside the 4 by 4 cells that the test hands to the writer,
    // so each must survive without any cell near it.
    sheet.Laid.RowHeights[9] = 12;
    sheet.Laid.HiddenRows.insert(11);
    sheet.Laid.HiddenColumns.insert(8);
    return sheet;
}

TEST(OdsStyles, AStyledSheetComesBackAsItWasWritten) {
    const TStyledRecorder sheet = StyledSheet();
    office::TWriteOptions options;
    options.SheetName = "Sheet1";
    // The source states 4 columns and 4 rows, while the styles and merged block reach E5:E6 and
    // the layout reaches row 11, so the writer has to go past the stated extent.
    const office::TWriteResult written = office::WriteOds(TStyledSource(sheet, 4, 4), options);
    for (const bool skimming : {true, false}) {
        TStyledRecorder read;
        office::TReadOptions reading;
        reading.FileName = "styled.ods";
        reading.Skimming = skimming;
        const office::TReadResult result = office::ReadOds(written.Bytes, reading, read);
        // The whole maps are compared, so a style added at a place that had none fails as surely
        // as a lost one.
        EXPECT_EQ(read.Styles, sheet.Styles);
        EXPECT_EQ(read.Laid, sheet.Laid);
        EXPECT_EQ(read.At("B3").Format, sheet.Cells.at({1, 2}).Format) << "the format stays";
        EXPECT_EQ(read.At("A1").Stored, "Invoice");
        EXPECT_EQ(read.Cells.size(), 2u) << "empty styled and merged cells hold no text";
        // The extent ends at B3, the last cell with content, and not at the 4 rows the source
        // stated or the styles further down.
        EXPECT_EQ(result.Rows, 3);
    }
    // The peers take a font by its declared face's name, not by its family.
    const std::string content = office::TZipReader(written.Bytes, "styled.ods").Read("content.xml");
    EXPECT_NE(content.find("<office:font-face-decls><style:font-face style:name=\"DejaVu Sans\" "
                           "svg:font-family=\"DejaVu Sans\"/></office:font-face-decls>"),
              std::string::npos);
    // The declarations have to stand before the styles that refer to them, which is the order the
    // OpenDocument schema sets for these elements.
    EXPECT_LT(content.find("<office:font-face-decls>"), content.find("<office:automatic-styles>"));
    EXPECT_NE(content.find("style:font-name=\"DejaVu Sans\""), std::string::npos);
}

}  // namespace
