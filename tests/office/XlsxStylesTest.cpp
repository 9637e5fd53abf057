// The cells' styles and the sheet's layout in .xlsx: what each part of
// styles.xml becomes, and a styled sheet written and read back the same.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SheetRecorder.h"
#include "office/OdsReader.h"
#include "office/XlsxReader.h"
#include "office/XlsxStyles.h"
#include "office/XlsxWriter.h"
#include "office/Xml.h"

namespace {

using office_test::TStyledRecorder;
using office_test::TStyledSource;

// Feeds the text of a styles part straight to the reader, with no zip or workbook around it. The
// result has one style for each xf in cellXfs, in their order, which is how the test below finds
// them by index. Theme colours have to be passed in, as styles.xml only refers to them by number.
std::vector<TCellStyle> StylesOf(const std::string& xml, std::vector<TStyleColor> theme = {}) {
    office::TXlsxStylesReader reader(std::move(theme));
    office::TXmlParser parser(reader, "test.xlsx", "xl/styles.xml");
    parser.ParseAll(xml);
    return reader.CellStyles;
}

TEST(XlsxStyles, EachPartOfTheStylesBecomesTheCellsStyle) {
    const std::string xml =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/></font>"
        "<font><b/><i val=\"0\"/><u/><sz val=\"14\"/><color rgb=\"FFFF0000\"/>"
        "<name val=\"Calibri\"/></font>"
        "<font><strike/><sz val=\"11\"/><color theme=\"4\" tint=\"-0.5\"/>"
        "<name val=\"Arial\"/></font></fonts>"
        "<fills><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill>"
        "<fill><patternFill patternType=\"solid\"><fgColor indexed=\"13\"/></patternFill></fill>"
        "<fill><patternFill patternType=\"solid\"><fgColor theme=\"0\" tint=\"-0.25\"/>"
        "</patternFill></fill></fills>"
        "<borders><border/><border><left style=\"thin\"><color indexed=\"64\"/></left><right/>"
        "<top style=\"mediumDashed\"/><bottom style=\"double\"><color rgb=\"FF00FF00\"/></bottom>"
        "</border></borders>"
        "<cellXfs><xf fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
        "<xf fontId=\"1\" fillId=\"1\" borderId=\"0\"/>"
        "<xf fontId=\"2\" fillId=\"2\" borderId=\"1\"/>"
        "<xf fontId=\"0\" fillId=\"3\" borderId=\"0\"><alignment horizontal=\"centerContinuous\" "
        "vertical=\"top\" wrapText=\"1\" indent=\"2\" textRotation=\"180\"/></xf>"
        "</cellXfs></styleSheet>";
    // Light 1, dark 1, light 2, dark 2, accent 1 as a colour's theme index counts them.
    const std::vector<TStyleColor> theme{OpaqueColor(0xFFFFFF), OpaqueColor(0x000000),
                                         OpaqueColor(0xEEECE1), OpaqueColor(0x1F497D),
                                         OpaqueColor(0x4F81BD)};
    const std::vector<TCellStyle> styles = StylesOf(xml, theme);
    // Stops here on a wrong count, as the checks below index up to 3.
    ASSERT_EQ(styles.size(), 4u);

    // Font 0 sets what counts as default, so its Calibri, 11 points and theme colour 1 leave no
    // trace in the style.
    EXPECT_TRUE(styles[0].IsDefault()) << "the default font and no fill: the default style";

    TCellStyle heading;
    heading.Bold = true;
    heading.Underline = true;
    // sz 14 becomes 140, in tenths of a point. The family stays unset because this font has the
    // same Calibri as font 0.
    heading.FontSize = 140;
    heading.TextColor = OpaqueColor(0xFF0000);
    EXPECT_EQ(styles[1], heading) << "i val=0 is no italic; a gray pattern is no fill";

    TCellStyle framed;
    // Arial differs from the default font and is kept, while the size of 11 is the same and so is
    // not set.
    framed.FontFamily = "Arial";
    framed.Strike = true;
    framed.FillColor = OpaqueColor(0xFFFF00);  // indexed 13
    // Accent 1 darkened by half: 244062 as the peers show it, give or take
    // the rounding of the lightness.
    const TStyleColor darkened = styles[2].TextColor;
    // The shifts pick out red, green and blue in turn: 0x244062 is 36, 64 and 98, and each may be
    // off by 2.
    for (const int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>((darkened >> shift) & 0xFF),
                    static_cast<int>((0x244062u >> shift) & 0xFF), 2)
            << std::hex << darkened;
    }
    // The colour was checked with its tolerance above, so the value read is copied in and the
    // comparison of the whole style cannot fail over rounding.
    framed.TextColor = darkened;
    framed.Left = {BorderLine::Thin, kAutomaticColor};  // indexed 64: the system's
    // The top border names no colour at all and gets the automatic one too. mediumDashed becomes
    // plain Dashed, and the empty right element leaves that side without a line.
    framed.Top = {BorderLine::Dashed, kAutomaticColor};
    framed.Bottom = {BorderLine::Double, OpaqueColor(0x00FF00)};
    EXPECT_EQ(StyleCode(styles[2]), StyleCode(framed));

    TCellStyle aligned;
    // Theme colour 0 is white here: 255 times 0.75 is 191.25, which gives BF in each channel.
    aligned.FillColor = OpaqueColor(0xBFBFBF);  // white darkened by a quarter
    // centerContinuous has no value of its own among the alignments and is read as Center.
    aligned.Horizontal = HorizontalAlign::Center;
    aligned.Vertical = VerticalAlign::Top;
    aligned.Wrap = true;
    aligned.Indent = 2;
    // The file counts angles above 90 as turning downwards, so 180 means 90 - 180 = -90 degrees.
    aligned.Rotation = -90;
    EXPECT_EQ(StyleCode(styles[3]), StyleCode(aligned));
}

TEST(XlsxStyles, AStyledSheetComesBackAsItWasWritten) {
    // The dialect and the code must be those the .xlsx reader hands back, because the format of B3
    // is compared whole below, code included.
    TStyledRecorder sheet = office_test::StyledSheet(office::TDialect::OfficeOpenXml, "0.00");
    // The frozen panes and grid lines are added here because StyledSheet leaves them at their
    // defaults, and a default that came back would prove nothing.
    sheet.Laid.FrozenRows = 1;
    sheet.Laid.FrozenColumns = 1;
    sheet.Laid.GridLines = false;

    office::TWriteOptions options;
    options.SheetName = "Sheet1";
    // 4 by 4 takes in the styled A4 in the last row and the hidden column D, both of which lie
    // beyond the cells with text.
    const office::TWriteResult written = office::WriteXlsx(TStyledSource(sheet, 4, 4), options);
    TStyledRecorder read;
    office::TReadOptions reading;
    reading.FileName = "styled.xlsx";
    office::ReadXlsx(written.Bytes, reading, read);
    // Whole maps are compared, so a style reported for an unstyled cell fails as surely as a lost
    // one. C3, empty but styled, must be among them.
    EXPECT_EQ(read.Styles, sheet.Styles);
    EXPECT_EQ(read.Laid, sheet.Laid);
    EXPECT_EQ(read.At("B3").Format, sheet.Cells.at({1, 2}).Format) << "the format stays";
    // Such a cell arrives through Style alone and never through Cell.
    EXPECT_EQ(read.Cells.count({2, 2}), 0u) << "an empty styled cell holds no text";
}

}  // namespace

namespace {

// The peers read gridcalc's styled sheet and wrote it again (as .xlsx, and
// from that .xlsx as .ods): the styles come
// back from their files as gridcalc wrote them, but for what each peer is
// known to change.
TEST(XlsxStyles, APeersStyledFileReadsAsGridcalcWroteIt) {
    // The .ods ones each peer made of its own .xlsx.
    for (const std::string file : {"libreoffice-styles.xlsx", "gnumeric-styles.xlsx",
                                   "libreoffice-styles.ods", "gnumeric-styles.ods"}) {
        // Adds the file's name to every failure in this pass, as the checks below do not print it.
        SCOPED_TRACE(file);
        TStyledRecorder read;
        office::TReadOptions reading;
        reading.FileName = file;
        if (file.ends_with(".ods")) {
            office::ReadOds(office_test::Fixture(file), reading, read);
        } else {
            office::ReadXlsx(office_test::Fixture(file), reading, read);
        }
        // The index operator adds a default style when the file gave none, so a lost style fails
        // the checks below instead of throwing.
        const TCellStyle& title = read.Styles[{0, 0}];
        EXPECT_TRUE(title.Bold);
        EXPECT_EQ(title.FontSize, 180);
        EXPECT_EQ(title.FontFamily, "DejaVu Sans");
        EXPECT_EQ(title.Horizontal, HorizontalAlign::Center);
        // B3, C3 and A4 as column and row from 0. C3 has no text, so it shows that the peer and
        // the reader keep the style of an empty cell.
        for (const auto& cell : {std::pair{1, 2}, std::pair{2, 2}, std::pair{0, 3}}) {
            const TCellStyle& band = read.Styles[cell];
            EXPECT_EQ(band.FillColor, OpaqueColor(0xDDEBF7)) << cell.first << "," << cell.second;
            EXPECT_EQ(band.Bottom, (TBorder{BorderLine::Medium, OpaqueColor(0x1F4E78)}));
            EXPECT_EQ(band.TextColor, OpaqueColor(0x333333));
            EXPECT_TRUE(band.Italic && band.Wrap);
            EXPECT_EQ(band.Vertical, VerticalAlign::Center);
        }
        EXPECT_EQ(read.Laid.Merged, (std::vector<uniFonksiyon::CellBlock>{{1, 1, 3, 1}}));
        // Row 1 must be present before at() is called, which would throw otherwise. The height is
        // given a tenth of a point for the peer's own rounding.
        ASSERT_EQ(read.Laid.RowHeights.count(1), 1u);
        EXPECT_NEAR(read.Laid.RowHeights.at(1), 30, 0.1);
        EXPECT_EQ(read.Laid.HiddenRows, (std::set<int>{3}));
        EXPECT_EQ(read.Laid.HiddenColumns, (std::set<int>{4}));
        // Only files whose name starts with gnumeric are held to the frozen panes and hidden grid
        // lines. For the others these settings are not checked, so a new fixture's name decides
        // what is asked of it.
        if (file.starts_with("gnumeric")) {
            EXPECT_EQ(read.Laid.FrozenRows, 1);
            EXPECT_EQ(read.Laid.FrozenColumns, 1);
            EXPECT_FALSE(read.Laid.GridLines);
        }
    }
}

}  // namespace
