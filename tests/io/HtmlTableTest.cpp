// Blocks as HTML tables: the peers' tables (fixtures/README.md) read as the
// sheet they were written from, odd HTML read as a browser shows it, and a
// table gridcalc writes read back cell for cell.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/HtmlTable.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives the file's bytes unchanged, line ends included. A file that cannot be opened gives an
// empty string and no error, so the caller has to check for that.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(GRIDCALC_IO_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class PeersHtml : public testing::TestWithParam<const char*> {};

TEST_P(PeersHtml, TableReadsAsTheSheet) {
    const std::string bytes = Fixture(GetParam());
    // Catches a missing fixture here, before it could pass for a file without a table.
    ASSERT_FALSE(bytes.empty());
    const auto rows = html::ReadFirstTable(bytes);
    ASSERT_TRUE(rows.has_value());
    // Every row has four cells, the blank ones as empty strings, and the wholly empty fourth row
    // stays, so that each text keeps its column and row.
    const Rows sheet = {
        {"plain", "comma, inside", "quote \"here\"", "semi;colon"},
        {"line one\nline two", "Zürich € 日本", "1.5", ""},
        {"", "after an empty cell", "", ""},
        {"", "", "", ""},
        {"after an empty row", "", "", ""},
    };
    EXPECT_EQ(*rows, sheet);
}

// Each name is one run of the test above, held to the same rows; a further peer's file must hold
// this same sheet.
INSTANTIATE_TEST_SUITE_P(Fixtures, PeersHtml, testing::Values("libreoffice.html", "gnumeric.html"));

// Each case pairs a snippet with its rows and the rule that a failure prints. With colspan 2,
// "wide" fills column one and leaves an empty cell in column two, so "c" lands in column three,
// above "3".
TEST(HtmlTable, ReadAsABrowserShowsIt) {
    const struct {
        const char* html;
        Rows rows;
        const char* rule;
    } cases[] = {
        {"<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>", {{"a", "b"}}, "tags in any case"},
        {"<table><tr><td>  two \n words </td></tr></table>",
         {{"two words"}},
         "blanks run together, none at the ends"},
        {"<table><tr><td>&lt;&amp;&gt; &#228;&#x20AC;&nbsp;x &bogus;</td></tr></table>",
         {{"<&> ä€\u00a0x &bogus;"}},
         "character references; an unknown one stays"},
        {"<table><tr><td colspan=\"2\">wide</td><td>c</td></tr><tr><td>1<td>2<td>3</tr></table>",
         {{"wide", "", "c"}, {"1", "2", "3"}},
         "a span takes its columns; cells left open end"},
        {"<style>td{x}</style><table><!-- <tr><td>no</td></tr> --><tr><td><b>bold</b></td></tr>"
         "</table><table><tr><td>second</td></tr></table>",
         {{"bold"}},
         "style and comments are no cells; only the first table"},
        {"<table><tr><td>out<table><tr><td>in</td></tr></table></td></tr></table>",
         {{"outin"}},
         "a table inside a cell gives its text to the cell"},
        {"<table><tr><td a='>'>q</td></tr></table>", {{"q"}}, "a quoted > ends no tag"},
    };
    for (const auto& c : cases) {
        const auto rows = html::ReadFirstTable(c.html);
        ASSERT_TRUE(rows.has_value()) << c.rule;
        EXPECT_EQ(*rows, c.rows) << c.rule;
    }
    // Input without a table gives no value at all, not an empty set of rows.
    EXPECT_FALSE(html::ReadFirstTable("<p>no table</p>").has_value());
    EXPECT_FALSE(html::ReadFirstTable("").has_value());
}

TEST(HtmlTable, WrittenTablesReadBack) {
    // Texts that plain copying would lose: "<b>" would read as a tag, and a bare line break would
    // run together into a blank.
    const Rows block = {{"84.35 €", "2.8%", "a & <b>"}, {"two\nlines", "\"quoted\"", ""}};
    std::string out;
    html::AppendTableStart(out);
    for (const auto& row : block) {
        html::AppendRowStart(out);
        for (const auto& cell : row) {
            html::AppendCell(out, cell, cell == "2.8%");
        }
        html::AppendRowEnd(out);
    }
    html::AppendTableEnd(out);
    // Looked for in the written text, because the rows read back carry no alignment.
    EXPECT_NE(out.find("<td align=\"right\">2.8%</td>"), std::string::npos)
        << "numbers at the right";
    const auto rows = html::ReadFirstTable(out);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, block);
}

}  // namespace
