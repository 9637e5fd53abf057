// Rows read past expat must look to the handler exactly as expat gives
// them, and a damaged part must get expat's message with its line, however
// the bytes come in pieces.
#include <gtest/gtest.h>

#include <string>

#include "XmlEvents.h"

namespace {

using office_test::ParsedXml;

// Each rule doubles as the test's name through the lambda at the end of the table, so it has to be
// unique and made of letters, digits and underscores.
struct SkimCase {
    const char* rule;
    std::string xml;
    // Says whether plain expat must refuse the xml. Without this flag a case meant to be sound
    // could fail alike in both runs and still pass the comparison.
    bool damaged;
};

std::string Sheet(const std::string& rows) {
    return "<?xml version=\"1.0\"?>\n<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

class SkimmedRows : public testing::TestWithParam<SkimCase> {};

TEST_P(SkimmedRows, ReadAsExpatReadsThem) {
    const SkimCase& c = GetParam();
    // The reference run: an empty skim name leaves skimming off, and the whole xml goes in as one
    // piece.
    const std::string expat = ParsedXml(c.xml, "", c.xml.size());
    // ParsedXml puts " ! " before a caught message, so a case whose own text held that sequence
    // would be taken for a damaged one.
    EXPECT_EQ(expat.find(" ! ") != std::string::npos, c.damaged) << expat;
    // Pieces of one byte split tags, quotes, line ends and UTF-8 sequences at every possible
    // place; the last size feeds everything at once.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{13},
                                    std::size_t{64}, c.xml.size()}) {
        // Comparing the whole text covers the order of events, the attributes, the joined text and
        // the message together. Text gathered before a fault is flushed ahead of the message, so
        // it must match as well.
        EXPECT_EQ(ParsedXml(c.xml, "row", piece), expat) << "pieces of " << piece;
    }
}

const std::string kRow =
    "<row r=\"1\"><c r=\"A1\" s='0' t=\"n\"><v>1301.329</v></c><c r=\"B1\"/></row>";

INSTANTIATE_TEST_SUITE_P(
    Table, SkimmedRows,
    testing::Values(
        SkimCase{"plain_rows", Sheet(kRow + kRow + "<row/><row r = '3' ></row >"), false},
        SkimCase{"blanks_and_lines_between_rows", Sheet("\n  " + kRow + "\n\t" + kRow + " \n"),
                 false},
        SkimCase{"texts_with_blanks_and_quotes",
                 Sheet("<row><c t=\"inlineStr\"><is><t> a \"b\" 'c'\td\n</t></is></c></row>"),
                 false},
        SkimCase{"references_in_text_and_values",
                 Sheet("<row><c t=\"a&amp;b\"><v>1 &lt; 2 &#65;</v></c></row>" + kRow), false},
        SkimCase{"text_beyond_ascii",
                 Sheet("<row><c><v>Gr\xC3\xB6\xC3\x9F"
                       "e</v></c></row>" +
                       kRow),
                 false},
        SkimCase{"comment_cdata_and_instruction_in_a_row",
                 Sheet("<row><!-- <row> --><c><![CDATA[<v>]]></c><?pi x?></row>" + kRow), false},
        SkimCase{"carriage_returns_and_tabs_folded",
                 Sheet("<row\r\nr=\"1\"><c a=\"x\ty\r\nz\"><v>a\r\nb</v></c></row>\r\n" + kRow),
                 false},
        SkimCase{"default_attributes_of_a_document_type",
                 "<!DOCTYPE worksheet [<!ATTLIST c t CDATA \"s\">]>\n<worksheet><sheetData>" +
                     kRow + "</sheetData></worksheet>",
                 false},
        SkimCase{"names_that_only_start_like_a_row",
                 Sheet("<rows><row/></rows><rowBreaks/><x:row r=\"2\"/>" + kRow), false},
        SkimCase{"greater_than_in_text_and_value",
                 Sheet("<row a=\"x>y\"><c>]]</c><c>a>b</c></row>"), false},
        SkimCase{"row_as_the_document", kRow, false},
        SkimCase{"duplicate_attribute_on_line_4",
                 Sheet("\n" + kRow + "\n" + kRow + "\n<row><c r=\"A1\" r=\"B1\"/></row>"), true},
        SkimCase{"mismatched_tag_after_rows",
                 Sheet(kRow + "\n" + kRow + "\n<row><c></row></c>" + kRow), true},
        SkimCase{"no_blank_between_attributes", Sheet("\n<row><c a=\"1\"b=\"2\"/></row>"), true},
        SkimCase{"less_than_in_a_value", Sheet("\n\n<row a=\"<\"/>"), true},
        SkimCase{"cdata_end_in_text", Sheet("\n<row><c>a]]>b</c></row>"), true},
        SkimCase{"control_character_in_text", Sheet("\n<row><c>a\x01</c></row>"), true},
        SkimCase{"row_closing_the_sheet", Sheet(kRow + "\n</sheetData></row>"), true},
        SkimCase{"row_after_the_document", Sheet(kRow) + "\n" + kRow, true},
        SkimCase{"cut_inside_a_row", Sheet(kRow).substr(0, Sheet(kRow).size() - 40), true},
        SkimCase{"undefined_reference_after_rows", Sheet(kRow + "\n" + kRow + "<row>&x;</row>"),
                 true},
        SkimCase{"bad_name_in_a_row", Sheet(kRow + "\n<row><1c/></row>"), true},
        SkimCase{"invalid_utf8_after_rows", Sheet(kRow + "\n<row><c>\xC3(</c></row>"), true}),
    [](const testing::TestParamInfo<SkimCase>& info) { return std::string(info.param.rule); });

// A large part's rows are all skimmed: the handler sees them all and a
// fault at the end still gets its true line.
TEST(SkimmedRowsAtLength, KeepCountingLinesPastSkimmedRows) {
    std::string rows;
    for (int i = 0; i < 5000; ++i) {
        rows += kRow + "\n";
    }
    const std::string xml = Sheet(rows + "<row><c></row>");
    // A row and its newline take 70 bytes, so the roughly 350,000 bytes go in as a single piece of
    // at most 1,048,576.
    const std::string skimmed = ParsedXml(xml, "row", 1 << 20);
    EXPECT_EQ(skimmed, ParsedXml(xml, "", xml.size()));
    // The comparison above would also hold if both runs gave the same wrong line, so the expected
    // line is spelled out here.
    EXPECT_NE(skimmed.find("(line 5,002: mismatched tag)"), std::string::npos)
        << skimmed.substr(skimmed.size() - 200);
}

}  // namespace
