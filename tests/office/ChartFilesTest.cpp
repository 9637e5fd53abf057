// A sheet's charts written to .xlsx and .ods and read back: kind, place,
// size, title and each series' ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "SheetRecorder.h"
#include "office/OdsReader.h"
#include "office/OdsWriter.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "office/Zip.h"

// A chart as the failures show it.
void PrintTo(const TChart& chart, std::ostream* out) {
    *out << ChartKindName(chart.Kind) << " at (" << chart.Anchor.column << "," << chart.Anchor.row
         << ") " << chart.Columns << "x" << chart.Rows << " \"" << chart.Title << "\" x \""
         << chart.XTitle << "\" y \"" << chart.YTitle << "\" legend "
         << ChartLegendName(chart.Legend);
    for (const TChartSeries& series : chart.Series) {
        *out << " [" << series.Name << " | " << series.Values << " | " << series.Categories << " | "
             << series.Colour << "]";
    }
}

namespace {

using office_test::TRecordedSource;
using office_test::TSheetRecorder;

// Keeps the charts a reader hands over, beside the cells that the base class records.
class TChartRecorder : public TSheetRecorder {
public:
    TCharts Read;
    // Counts the calls, since an empty Read alone can't tell a reader that reported no charts from
    // one that reported an empty list.
    int Told = 0;
    // Each call replaces the list and adds nothing to the earlier one, so a reader has to hand
    // over all of a sheet's charts at once.
    void Charts(const TCharts& charts) override {
        Read = charts;
        ++Told;
    }
};

// Offers recorded cells and a list of charts to a writer. The size is fixed at three columns and
// five rows, the A1:C5 of the budget.
class TChartSource : public TRecordedSource {
public:
    TChartSource(const TSheetRecorder& sheet, TCharts charts)
        : TRecordedSource(sheet, 3, 5), m_charts(std::move(charts)) {}
    // Points into this object, so it holds as long as the source lives. It is not null even for a
    // sheet without charts, which gives an empty list instead.
    const TCharts* Charts() const override { return &m_charts; }

private:
    TCharts m_charts;
};

// Months in A2:A5, two series in B and C under names in B1 and C1.
TSheetRecorder Budget() {
    TSheetRecorder sheet;
    // Columns and rows count from 0 here, so (1, 0) is B1. A chart's anchor counts from 1, where
    // {5, 2} is E2.
    const auto put = [&](int column, int row, office::TValueKind kind, std::string stored) {
        sheet.Cells[{column, row}] = {kind,
                                      std::move(stored),
                                      office::TValueKind::Empty,
                                      "",
                                      "",
                                      office::TDialect::OfficeOpenXml,
                                      "",
                                      std::nullopt};
    };
    put(1, 0, office::TValueKind::Text, "Rent");
    put(2, 0, office::TValueKind::Text, "Food");
    const char* months[] = {"Jan", "Feb", "Mar", "Apr"};
    for (int row = 1; row <= 4; ++row) {
        put(0, row, office::TValueKind::Text, months[row - 1]);
        // B2 to B5 become 100, 200, 300 and 400. Row 2 is B3, whose "200" the tests look for to
        // see that the cells were read too.
        put(1, row, office::TValueKind::Number, std::to_string(row * 100));
    }
    return sheet;
}

TChart BudgetChart(TChartKind kind) {
    TChart chart;
    chart.Kind = kind;
    chart.Anchor = {5, 2};  // E2
    chart.Columns = 7;
    chart.Rows = 12;
    // The ampersand and angle brackets must be escaped in XML, and the euro sign below is not
    // ASCII, so the titles test the text handling as well.
    chart.Title = "Budget & <costs>";
    chart.XTitle = "Month";
    chart.YTitle = "€ spent";
    chart.Legend = TChartLegend::Left;
    // The first series names no colour and the second does, so one chart covers both cases.
    chart.Series = {{"$B$1", "$B$2:$B$5", "$A$2:$A$5"},
                    {"$C$1", "$C$2:$C$5", "$A$2:$A$5", "#2ca02c"}};
    return chart;
}

// What a file keeps of charts: a pie has no axes, so no axis titles.
TCharts Kept(TCharts charts) {
    for (TChart& chart : charts) {
        if (chart.Kind == TChartKind::Pie) {
            chart.XTitle.clear();
            chart.YTitle.clear();
        }
    }
    return charts;
}

struct TFormat {
    const char* name;
    office::TWriteResult (*write)(const std::vector<office::TNamedSheet>&,
                                  const office::TWriteOptions&);
    office::TReadResult (*read)(std::string_view, const office::TReadOptions&, office::TSheetSink&);
};

// The order matters: tests below take .xlsx as kFormats[0] and .ods as kFormats[1].
const TFormat kFormats[] = {{"xlsx", office::WriteXlsxWorkbook, office::ReadXlsx},
                            {"ods", office::WriteOdsWorkbook, office::ReadOds}};

// Writes the sheets (the first holding charts) and reads sheet `read` back.
TChartRecorder RoundTrip(const TFormat& format, const TCharts& charts,
                         const std::string& name = "Sheet1", int read = 0, bool skimming = true,
                         office::TReadResult* result = nullptr) {
    const TSheetRecorder cells = Budget();
    const TChartSource first(cells, charts);
    // The second sheet has the same cells but an empty list of charts, so a chart found there
    // would have come from the wrong sheet.
    const TChartSource second(cells, {});
    // The writer gets pointers to the two sources, which therefore have to outlive this call. The
    // second sheet is called "Rates" because one case has a series that reads its ranges from
    // there.
    const office::TWriteResult written =
        format.write({{name, &first, false}, {"Rates", &second, false}}, office::TWriteOptions{});
    TChartRecorder back;
    office::TReadOptions options;
    options.FileName = std::string("charts.") + format.name;
    // Sheets count from 0: 0 is the one with the charts, 1 is "Rates".
    options.Sheet = read;
    // The reader has two ways through a file, skimming and expat. The default here is skimming,
    // and the test of several charts goes through both.
    options.Skimming = skimming;
    const office::TReadResult got = format.read(written.Bytes, options, back);
    if (result != nullptr) {
        *result = got;
    }
    return back;
}

TEST(ChartFiles, EachKindComesBackAsWritten) {
    for (const TFormat& format : kFormats) {
        for (const TChartKind kind : kChartKinds) {
            SCOPED_TRACE(std::string(format.name) + " " + std::string(ChartKindName(kind)));
            const TCharts charts = {BudgetChart(kind)};
            const TChartRecorder back = RoundTrip(format, charts);
            // One call in all, even though the workbook has a second sheet.
            EXPECT_EQ(back.Told, 1);
            // Compared with what a file can keep: for a pie the two axis titles are expected back
            // empty, for the other kinds the chart is expected unchanged.
            EXPECT_EQ(back.Read, Kept(charts));
            // The cells are read as ever beside them.
            EXPECT_EQ(back.At("B3").Stored, "200");
        }
    }
}

struct TChartCase {
    const char* rule;
    TChart chart;
    std::string sheetName;
};

// Takes the chart by value, changes that copy and returns it, so a row of a table can state just
// what differs from the budget's chart.
TChart With(TChart chart, const std::function<void(TChart&)>& change) {
    change(chart);
    return chart;
}

TEST(ChartFiles, PlacesNamesAndRangesComeBack) {
    const TChartCase cases[] = {
        {"a chart standing on A1 with no title",
         With(BudgetChart(TChartKind::Line),
              [](TChart& c) {
                  // Anchors count from 1, so this is the smallest place a chart can have. An
                  // offset wrong by one shows up here.
                  c.Anchor = {1, 1};
                  c.Title.clear();
              }),
         "Sheet1"},
        {"a series with no name and no categories",
         With(BudgetChart(TChartKind::Column),
              [](TChart& c) {
                  // Name and categories are empty strings and have to come back as such, not as a
                  // range made up from neighbouring cells.
                  c.Series = {{"", "$B$2:$B$5", ""}};
              }),
         "Sheet1"},
        {"a series read from another sheet keeps its sheet part",
         With(BudgetChart(TChartKind::Area),
              [](TChart& c) {
                  // Added after the budget's two series, so one chart mixes ranges of its own
                  // sheet, which carry no sheet part, with ranges of another, which do.
                  c.Series.push_back({"Rates!$B$1", "Rates!$B$2:$B$5", "$A$2:$A$5"});
              }),
         "Sheet1"},
        {"a sheet name to be quoted", BudgetChart(TChartKind::Pie), "My notes"},
        {"no legend, no axis titles",
         With(BudgetChart(TChartKind::Bar),
              [](TChart& c) {
                  c.Legend = TChartLegend::None;
                  c.XTitle.clear();
                  c.YTitle.clear();
              }),
         "Sheet1"},
        {"the axis titles of a scatter's two value axes",
         With(BudgetChart(TChartKind::Scatter),
              [](TChart& c) {
                  // A scatter has two value axes where the other kinds with axes have a category
                  // axis and a value axis, so a reader can't tell X from Y by the axis type.
                  c.Legend = TChartLegend::Top;
                  c.XTitle = "Weight";
              }),
         "Sheet1"},
        {"a chart far down and one cell large",
         With(BudgetChart(TChartKind::Scatter),
              [](TChart& c) {
                  // Column 30 is AD, so the chart stands on AD900, far outside the five rows of
                  // cells. Its place must not depend on where the sheet's data ends.
                  c.Anchor = {30, 900};
                  c.Columns = 1;
                  c.Rows = 1;
              }),
         "Sheet1"},
    };
    for (const TFormat& format : kFormats) {
        for (const TChartCase& row : cases) {
            SCOPED_TRACE(std::string(format.name) + ": " + row.rule);
            const TCharts charts = {row.chart};
            // The expected ranges are the ones given, whatever the sheet is called. For "My notes"
            // the quoted sheet name a file puts before a range has to be taken off again, while
            // "Rates!" in the other case has to stay.
            EXPECT_EQ(RoundTrip(format, charts, row.sheetName).Read, Kept(charts));
        }
    }
}

TEST(ChartFiles, SeveralChartsAndOnlyTheSheetReadHasThem) {
    const TCharts charts = {BudgetChart(TChartKind::Column),
                            With(BudgetChart(TChartKind::Pie),
                                 [](TChart& c) {
                                     c.Anchor = {5, 2};  // on the same cell as the first
                                 }),
                            With(BudgetChart(TChartKind::Bar), [](TChart& c) {
                                // Each chart has its own kind, and the lists are compared in
                                // order, so the charts must come back in the order they were
                                // written, even the two that share a cell.
                                c.Anchor = {2, 20};
                            })};
    for (const TFormat& format : kFormats) {
        // Both ways of reading have to give the same charts.
        for (const bool skimming : {true, false}) {
            SCOPED_TRACE(std::string(format.name) + (skimming ? " skimmed" : " by expat"));
            EXPECT_EQ(RoundTrip(format, charts, "Sheet1", 0, skimming).Read, Kept(charts));
            const TChartRecorder second = RoundTrip(format, charts, "Sheet1", 1, skimming);
            // For a sheet without charts the recorder is not called at all, not called with an
            // empty list.
            EXPECT_EQ(second.Told, 0) << "the second sheet has no chart";
            EXPECT_EQ(second.At("B3").Stored, "200");
        }
    }
}

// The written file with every text from replaced by to in the entries
// whose name holds where.
std::string Edited(const std::string& bytes, const std::string& where, const std::string& from,
                   const std::string& to, const std::vector<std::string>& entries) {
    // Builds a new archive from the listed entries and leaves the given bytes alone. An entry that
    // is not on the list is lost from the result, so the lists below have to name each part the
    // reader needs.
    const office::TZipReader zip(bytes, "charts");
    office::TZipWriter out;
    for (const std::string& entry : entries) {
        // A listed entry that the file lacks is passed over.
        if (!zip.Has(entry)) {
            continue;
        }
        std::string part = zip.Read(entry);
        if (entry.find(where) != std::string::npos) {
            // The search goes on behind the text just put in. One case replaces "</c:barChart>" by
            // a text that starts with it, and searching again from the same spot would never end.
            // For the same reason from must not be empty.
            for (std::size_t at = part.find(from); at != std::string::npos;
                 at = part.find(from, at + to.size())) {
                part.replace(at, from.size(), to);
            }
        }
        // OpenDocument wants the mimetype entry first and uncompressed, so it is singled out here
        // and heads the .ods list.
        out.Add(entry, std::move(part), entry == "mimetype");
    }
    return out.Finish();
}

TEST(ChartFiles, TheAutomaticColourOfASeriesPlaceReadsAsAutomatic) {
    // Files always name a series' colour; the one gridcalc writes for a series of
    // none, and a peer's default for its place, read back as none.
    TChart chart = BudgetChart(TChartKind::Column);
    // Both series get the same colour, and the place decides: it is the automatic one of the first
    // place, so it comes back as no colour, but it is a chosen one in the second and is kept.
    chart.Series[0].Colour = "#004586";  // the first place's own
    chart.Series[1].Colour = "#004586";  // not the second's
    for (const TFormat& format : kFormats) {
        SCOPED_TRACE(format.name);
        const TCharts back = RoundTrip(format, {chart}).Read;
        // An ASSERT, since the lines below index into the list and must not run when it is empty.
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].Series[0].Colour, "");
        EXPECT_EQ(back[0].Series[1].Colour, "#004586");
    }
}

// A plot's element holding one series of the budget's.
const std::string kLinePlot =
    "<c:lineChart><c:ser><c:idx val=\"2\"/><c:order val=\"2\"/><c:val><c:numRef>"
    "<c:f>Sheet1!$C$2:$C$5</c:f></c:numRef></c:val></c:ser><c:axId val=\"1\"/></c:lineChart>";

TEST(ChartFiles, AKindNotDrawnIsLeftOutAndNamed) {
    const TSheetRecorder cells = Budget();
    // The column chart comes first and lands in chart1 or "Object 1", the part that gets edited.
    // The line chart in chart2 or "Object 2" stays as written and shows that one unreadable chart
    // doesn't take the others with it.
    const TChartSource sheet(cells,
                             {BudgetChart(TChartKind::Column), BudgetChart(TChartKind::Line)});
    struct TCase {
        const char* rule;
        // A reference and not a copy, because the loop compares its address with that of
        // kFormats[0] to choose the list of entries.
        const TFormat& format;
        // Handed to Edited: the part to change, the text to find and the text to put there.
        std::string where, from, to;
        std::string words;  // empty: the chart is read as a column chart
    };
    // A column chart is a barChart element in .xlsx and the class chart:bar in .ods, so the edits
    // look for "bar", and its 3-D form is reported as a bar chart.
    const TCase cases[] = {
        {"a radar chart", kFormats[0], "chart1", "barChart", "radarChart", "a radar chart"},
        {"a 3-D bar chart", kFormats[0], "chart1", "barChart", "bar3DChart", "a 3-D bar chart"},
        {"two plots in one", kFormats[0], "chart1", "</c:barChart>", "</c:barChart>" + kLinePlot,
         "a combination chart"},
        {"an empty plot beside the one with the series (as a peer writes)", kFormats[0], "chart1",
         "<c:barChart>", "<c:pieChart><c:varyColors val=\"1\"/></c:pieChart><c:barChart>", ""},
        {"an .ods radar chart", kFormats[1], "Object 1", "chart:bar", "chart:radar",
         "a radar chart"},
        {"an .ods 3-D chart", kFormats[1], "Object 1", "<style:chart-properties",
         "<style:chart-properties chart:three-dimensional=\"true\"", "a 3-D bar chart"},
    };
    const std::vector<std::string> xlsx = {"[Content_Types].xml",
                                           "_rels/.rels",
                                           "xl/workbook.xml",
                                           "xl/_rels/workbook.xml.rels",
                                           "xl/styles.xml",
                                           "xl/sharedStrings.xml",
                                           "xl/worksheets/sheet1.xml",
                                           "xl/worksheets/_rels/sheet1.xml.rels",
                                           "xl/drawings/drawing1.xml",
                                           "xl/drawings/_rels/drawing1.xml.rels",
                                           "xl/charts/chart1.xml",
                                           "xl/charts/chart2.xml"};
    const std::vector<std::string> ods = {
        "mimetype",     "META-INF/manifest.xml", "content.xml",
        "settings.xml", "Object 1/content.xml",  "Object 2/content.xml"};
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.rule);
        const bool isXlsx = &row.format == &kFormats[0];
        // A workbook of one sheet is written here, which is why the .xlsx list has a single
        // worksheet and a single drawing.
        const std::string bytes = Edited(row.format.write({{"Sheet1", &sheet, false}}, {}).Bytes,
                                         row.where, row.from, row.to, isXlsx ? xlsx : ods);
        TChartRecorder back;
        office::TReadOptions options;
        const office::TReadResult result = row.format.read(bytes, options, back);
        // The pie plot put in by this case has no series, so it doesn't count as a second plot:
        // nothing is left out and both charts are read.
        if (row.words.empty()) {
            EXPECT_TRUE(result.ChartsLeftOut.empty());
            ASSERT_EQ(back.Read.size(), 2u);
            EXPECT_EQ(back.Read.front(), BudgetChart(TChartKind::Column));
            continue;
        }
        // Exactly one entry, so the chart is reported once and the untouched one not at all.
        EXPECT_EQ(result.ChartsLeftOut, std::vector<std::string>{row.words});
        ASSERT_EQ(back.Read.size(), 1u) << "the other chart is read";
        EXPECT_EQ(back.Read.front().Kind, TChartKind::Line);
    }
}

}  // namespace

namespace {

// The three charts of the budget in the peers' files (fixtures/README.md):
// a column and a line chart of both series and a pie of the first, with
// what a peer kept of their titles and colours.
struct TPeerCharts {
    const char* file;
    bool titles;      // Gnumeric reads no chart title from an .ods file
    bool fillColour;  // nor writes a series' fill colour to one
    bool lineColour;  // nor reads a line's colour from one
};

// Builds the charts expected from one peer's file. The flags blank what that peer did not keep, so
// a loss by the peer is not taken for a mistake of the reader.
TCharts PeersBudget(const TPeerCharts& peer) {
    TChart column;
    column.Anchor = {5, 1};
    column.Columns = 6;
    column.Rows = 12;
    column.Title = peer.titles ? "Costs" : "";
    column.XTitle = "Month";
    column.YTitle = "Euro";
    column.Legend = TChartLegend::Bottom;
    column.Series = {{"$B$1", "$B$2:$B$5", "$A$2:$A$5", peer.fillColour ? "#1f77b4" : ""},
                     {"$C$1", "$C$2:$C$5", "$A$2:$A$5"}};
    // A copy of the column chart: size and ranges carry over, and the fields set below are where
    // the two differ.
    TChart line = column;
    line.Kind = TChartKind::Line;
    line.Anchor = {12, 1};
    line.Title = peer.titles ? "Trend" : "";
    line.XTitle = "";
    line.YTitle = "Spent";
    line.Legend = TChartLegend::Top;
    // Clears the first series' fill colour that came with the copy; in this chart the second
    // series is the one with a colour.
    line.Series[0].Colour = "";
    line.Series[1].Colour = peer.lineColour ? "#d62728" : "";
    // Copied from the column chart, not from the line chart, so the line's colour and legend don't
    // reach it.
    TChart pie = column;
    pie.Kind = TChartKind::Pie;
    pie.Anchor = {5, 15};
    pie.Title = peer.titles ? "Share" : "";
    pie.XTitle = "";
    pie.YTitle = "";
    pie.Legend = TChartLegend::Right;
    // Replaces both copied series by one without a colour, so fillColour has no effect on the pie.
    pie.Series = {{"$B$1", "$B$2:$B$5", "$A$2:$A$5"}};
    // Already in the order ByPlace gives: the anchors' rows are 1, 1 and 15, and in the first row
    // column 5 comes before 12. The test sorts just the charts it has read.
    return {column, line, pie};
}

TCharts ByPlace(TCharts charts) {
    std::sort(charts.begin(), charts.end(), [](const TChart& a, const TChart& b) {
        // Row first, then column, since files may list the same charts in different orders. Charts
        // on the same cell would have no fixed order among them; the three here stand on different
        // cells.
        return std::pair(a.Anchor.row, a.Anchor.column) < std::pair(b.Anchor.row, b.Anchor.column);
    });
    return charts;
}

TEST(ChartFiles, PeersFilesHoldTheSameKindsAndRanges) {
    const TPeerCharts files[] = {
        {"gridcalc-charts.xlsx", true, true, true},   {"gridcalc-charts.ods", true, true, true},
        {"libreoffice-charts.ods", true, true, true}, {"libreoffice-charts.xlsx", true, true, true},
        {"gnumeric-charts.ods", true, false, true},   {"gnumeric-charts.xlsx", false, true, false},
    };
    for (const TPeerCharts& row : files) {
        SCOPED_TRACE(row.file);
        const std::string bytes = office_test::Fixture(row.file);
        ASSERT_FALSE(bytes.empty());
        const bool ods = std::string_view(row.file).ends_with(".ods");
        const TFormat& format = kFormats[ods ? 1 : 0];
        TChartRecorder back;
        office::TReadOptions options;
        options.FileName = row.file;
        const office::TReadResult result = format.read(bytes, options, back);
        EXPECT_TRUE(result.ChartsLeftOut.empty());
        EXPECT_EQ(ByPlace(back.Read), PeersBudget(row));
        // Saved by gridcalc in either format, the peer's charts come back.
        for (const TFormat& again : kFormats) {
            // The recorder serves twice, as the cells and as the charts read from the peer's file.
            const TChartSource source(back, back.Read);
            const std::string saved = again.write({{"Sheet1", &source, false}}, {}).Bytes;
            TChartRecorder reread;
            again.read(saved, options, reread);
            // Compared with what was read from the peer's file, not with the table, so a failure
            // here points to gridcalc's own writing or reading back.
            EXPECT_EQ(ByPlace(reread.Read), ByPlace(back.Read)) << again.name;
        }
    }
}

}  // namespace
