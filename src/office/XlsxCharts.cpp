// drawing = *twoCellAnchor; twoCellAnchor = from to graphicFrame clientData,
// the graphic frame naming its chart part by a relationship id.
// chartSpace = chart; chart = [title] autoTitleDeleted plotArea legend
// plotVisOnly; plotArea = layout (barChart / lineChart / areaChart /
// pieChart / scatterChart) *axis; each kind's element holds its series
// (ser = idx order [tx] [cat / xVal] [val / yVal]).
#include "XlsxCharts.h"

#include <algorithm>
#include <map>

#include "ChartColours.h"
#include "ChartRanges.h"
#include "Xml.h"
#include "XmlWriting.h"

namespace office {
namespace {

// Turns charts into the drawing and chart parts of an .xlsx and reads such parts back. Writing
// builds the XML as strings: one drawing for the sheet, the drawing's relationships, and one chart
// part per chart, tied together by relationship ids. Reading follows the same links the other way,
// from sheet to drawing to chart, running an expat-style handler over each part and turning what
// it gathered into a chart. Both directions share the table of legend places and the series' index
// for colours, so a change to what is written usually needs its match in the handlers.
constexpr std::string_view kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kChartNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kSheetDrawingNs =
    "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
// Serves twice: as the namespace of the r:id attributes, and as the front of a relationship's
// Type, where "/chart" is added to it.
constexpr std::string_view kRelationsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The namespace of a relationships part's own root element, not to be mixed up with the one above,
// which its Type values begin with.
constexpr std::string_view kPackageRelationsNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// Val("idx", "0") gives <c:idx val="0"/>. The value goes in unescaped, so the callers pass fixed
// words and numbers; text of the user's goes through AppendXml instead.
std::string Val(std::string_view element, std::string_view value) {
    return "<c:" + std::string(element) + " val=\"" + std::string(value) + "\"/>";
}

// A range as a reference of kind ("strRef", "numRef").
std::string Reference(std::string_view element, std::string_view kind, std::string_view range,
                      std::string_view sheet) {
    std::string xml = "<c:" + std::string(element) + "><c:" + std::string(kind) + "><c:f>";
    // The range is rewritten with the sheet it belongs to and appended as XML text rather than by
    // plain +=, since it does not come from this code's own fixed words.
    AppendXml(xml, XlsxRange(range, sheet));
    xml += "</c:f></c:" + std::string(kind) + "></c:" + std::string(element) + ">";
    return xml;
}

// A solid fill of colour, six hexadecimal digits.
std::string Fill(std::string_view colour) {
    return "<a:solidFill><a:srgbClr val=\"" + std::string(colour) + "\"/></a:solidFill>";
}

// The children go in the order the schema fixes: idx, order, tx, spPr, marker, dPt, the
// categories, the values, smooth. A reader that validates may refuse the part if they are moved
// about.
std::string SeriesXml(const TChartSeries& series, int index, TChartKind kind,
                      std::string_view sheet) {
    const std::string n = std::to_string(index);
    std::string xml = "<c:ser>" + Val("idx", n) + Val("order", n);
    if (!series.Name.empty()) {
        xml += Reference("tx", "strRef", series.Name, sheet);
    }
    // A reader may draw a series, or a pie's slice, with no shape
    // properties unfilled: each is given its colour.
    if (kind != TChartKind::Pie) {
        // A line or scatter series shows as a stroke, so its colour sits inside a:ln; columns,
        // bars and areas take the fill directly. The width is in EMUs, 12,700 to the point: 28575
        // is 2.25 points.
        const bool lines = kind == TChartKind::Line || kind == TChartKind::Scatter;
        const std::string fill = Fill(ColourToWrite(series.Colour, index));
        xml += "<c:spPr>" + (lines ? "<a:ln w=\"28575\">" + fill + "</a:ln>" : fill) + "</c:spPr>";
        if (lines) {
            // Without this a reader may put symbols of its own choosing on the points.
            xml += "<c:marker><c:symbol val=\"none\"/></c:marker>";
        }
    } else {
        // The slices take their colours; a colour of the series' own is kept beside them.
        if (IsChartColour(series.Colour)) {
            // Fill takes the bare six digits, so the character ahead of them is dropped.
            xml += "<c:spPr>" + Fill(series.Colour.substr(1)) + "</c:spPr>";
        }
        // One dPt is written for each cell of the values, up to 255, so a pie over a long range
        // does not swell the part. Values of 4 cells give slices 0 to 3; of 1,000 cells, slices 0
        // to 254.
        const long long slices = std::min<long long>(RangeCells(series.Values), 255);
        for (int slice = 0; slice < slices; ++slice) {
            xml += "<c:dPt>" + Val("idx", std::to_string(slice)) + Val("bubble3D", "0") +
                   "<c:spPr>" + Fill(AutomaticColour(slice)) + "</c:spPr></c:dPt>";
        }
    }
    const bool scatter = kind == TChartKind::Scatter;
    if (!series.Categories.empty()) {
        // A scatter's x values are numbers to be plotted, so they go as a numRef in xVal; other
        // kinds' categories are labels, a strRef in cat. The reader takes either element into
        // Categories.
        xml += Reference(scatter ? "xVal" : "cat", scatter ? "numRef" : "strRef", series.Categories,
                         sheet);
    }
    xml += Reference(scatter ? "yVal" : "val", "numRef", series.Values, sheet);
    if (kind == TChartKind::Line) {
        // Asks for straight segments between the points rather than a curve.
        xml += Val("smooth", "0");
    }
    return xml + "</c:ser>";
}

// legendPos's value: "t", "b", "l", "r".
constexpr std::pair<TChartLegend, std::string_view> kLegendPlaces[] = {{TChartLegend::Top, "t"},
                                                                       {TChartLegend::Bottom, "b"},
                                                                       {TChartLegend::Left, "l"},
                                                                       {TChartLegend::Right, "r"}};

// The reverse lookup, from letter to legend, is done over the same table in TChartHandler::Start.
std::string_view LegendPlace(TChartLegend legend) {
    for (const auto& [each, place] : kLegendPlaces) {
        if (each == legend) {
            return place;
        }
    }
    // TChartLegend::None has no row in the table and would end here, but ChartXml leaves the whole
    // legend element out before asking for its place.
    return "r";
}

// A title of text, as a chart's or an axis's; nothing for no text.
std::string TitleXml(const std::string& text) {
    // Lets Axes append an axis's title without testing it first.
    if (text.empty()) {
        return {};
    }
    std::string xml = "<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>";
    AppendXml(xml, text);
    return xml + "</a:t></a:r></a:p></c:rich></c:tx>" + Val("overlay", "0") + "</c:title>";
}

// The axis of the categories (a scatter's x values) and the values' axis.
std::string Axes(const TChart& chart) {
    // A horizontal bar chart is a column chart with its axes swapped: the categories run up the
    // left and the values along the bottom. The ids 1 and 2 name each other through crossAx and
    // must match the axId pair ChartXml puts in the plot. axPos comes before the title, which
    // TChartHandler relies on to tell a scatter's x axis from its y.
    const bool horizontal = chart.Kind == TChartKind::Bar;
    const std::string first = chart.Kind == TChartKind::Scatter ? "valAx" : "catAx";
    return "<c:" + first + ">" + Val("axId", "1") +
           "<c:scaling><c:orientation val=\"minMax\"/></c:scaling>" + Val("delete", "0") +
           Val("axPos", horizontal ? "l" : "b") + TitleXml(chart.XTitle) + Val("crossAx", "2") +
           "</c:" + first + "><c:valAx>" + Val("axId", "2") +
           "<c:scaling><c:orientation val=\"minMax\"/></c:scaling>" + Val("delete", "0") +
           Val("axPos", horizontal ? "b" : "l") + "<c:majorGridlines/>" + TitleXml(chart.YTitle) +
           Val("crossAx", "1") + "</c:valAx>";
}

// Builds a whole chart part. The order of the pieces is the schema's: title, autoTitleDeleted,
// plotArea, legend, plotVisOnly, dispBlanksAs.
std::string ChartXml(const TChart& chart, std::string_view sheet) {
    std::string xml(kXmlHead);
    xml += "<c:chartSpace xmlns:c=\"" + std::string(kChartNs) + "\" xmlns:a=\"" +
           std::string(kDrawingNs) + "\" xmlns:r=\"" + std::string(kRelationsNs) + "\"><c:chart>";
    if (!chart.Title.empty()) {
        xml += TitleXml(chart.Title) + Val("autoTitleDeleted", "0");
    } else {
        // With no title given, a reader may make one up, such as the name of a lone series; 1
        // tells it that the title is left out on purpose.
        xml += Val("autoTitleDeleted", "1");
    }
    xml += "<c:plotArea><c:layout/>";
    // Built ahead of the switch because each kind sets the series between different neighbours of
    // its own.
    std::string series;
    for (std::size_t i = 0; i < chart.Series.size(); ++i) {
        series += SeriesXml(chart.Series[i], static_cast<int>(i), chart.Kind, sheet);
    }
    // Refers to the two axes Axes writes; the pie, which has no axes, leaves it out.
    const std::string axisIds = Val("axId", "1") + Val("axId", "2");
    switch (chart.Kind) {
        case TChartKind::Column:
        case TChartKind::StackedColumn:
        case TChartKind::Bar: {
            // Column, stacked column and bar share one element: barDir tells the bar apart,
            // grouping the stack. A stack also needs an overlap of 100, or its pieces stand
            // shifted sideways instead of on top of each other.
            const bool stacked = chart.Kind == TChartKind::StackedColumn;
            xml += "<c:barChart>" + Val("barDir", chart.Kind == TChartKind::Bar ? "bar" : "col") +
                   Val("grouping", stacked ? "stacked" : "clustered") + Val("varyColors", "0") +
                   series + Val("gapWidth", "150") + (stacked ? Val("overlap", "100") : "") +
                   axisIds + "</c:barChart>" + Axes(chart);
            break;
        }
        case TChartKind::Line:
            xml += "<c:lineChart>" + Val("grouping", "standard") + Val("varyColors", "0") + series +
                   Val("marker", "1") + axisIds + "</c:lineChart>" + Axes(chart);
            break;
        case TChartKind::Area:
            xml += "<c:areaChart>" + Val("grouping", "standard") + Val("varyColors", "0") + series +
                   axisIds + "</c:areaChart>" + Axes(chart);
            break;
        case TChartKind::Pie:
            // varyColors is 1 for the pie alone, as its colours go by slice and not by series;
            // SeriesXml spells the slices' colours out as well.
            xml += "<c:pieChart>" + Val("varyColors", "1") + series + Val("firstSliceAng", "0") +
                   "</c:pieChart>";
            break;
        case TChartKind::Scatter:
            xml += "<c:scatterChart>" + Val("scatterStyle", "lineMarker") + Val("varyColors", "0") +
                   series + axisIds + "</c:scatterChart>" + Axes(chart);
            break;
    }
    xml += "</c:plotArea>";
    // A missing legend element is how None is stored, and TChartHandler starts from None for the
    // same reason.
    if (chart.Legend != TChartLegend::None) {
        xml += "<c:legend>" + Val("legendPos", LegendPlace(chart.Legend)) + Val("overlay", "0") +
               "</c:legend>";
    }
    // plotVisOnly leaves cells in hidden rows and columns out of the plot; dispBlanksAs "gap"
    // breaks a line at an empty cell instead of drawing it as zero.
    xml += Val("plotVisOnly", "1") + Val("dispBlanksAs", "gap") + "</c:chart></c:chartSpace>";
    return xml;
}

// Column and row count from 0 here. The offsets are 0, so a corner lies exactly on a cell's top
// left edge, and the reader adds no partly covered column or row to the size.
std::string Marker(std::string_view element, int column, int row) {
    return "<xdr:" + std::string(element) + "><xdr:col>" + std::to_string(column) +
           "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(row) +
           "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + std::string(element) + ">";
}

// The sheet's relationships, each id to its target and the type's last word.
struct TRelation {
    // As the file has it, usually relative to the folder of the part that holds the relationship;
    // Resolve makes a zip name of it.
    std::string Target;
    std::string Type;
};

class TRelationsHandler : public TXmlHandler {
public:
    // Ordered by the text of the id, so "rId10" comes before "rId2". An id met twice keeps its
    // later entry.
    std::map<std::string, TRelation, std::less<>> Relations;
    void Start(std::string_view name, const char** attributes) override {
        const char* id = Attribute(attributes, "Id");
        const char* target = Attribute(attributes, "Target");
        const char* type = Attribute(attributes, "Type");
        // A relationship without an id cannot be referred to, and one without a target leads
        // nowhere; both are passed over without an error.
        if (LocalName(name) != "Relationship" || id == nullptr || target == nullptr) {
            return;
        }
        const std::string_view t = type != nullptr ? type : "";
        // A type ending in "/relationships/drawing" is kept as "drawing", whatever address stands
        // in front. With no slash, rfind gives npos, npos + 1 wraps to 0, and the whole type is
        // kept.
        Relations[id] = {target, std::string(t.substr(t.rfind('/') + 1))};
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// A part's relationships part: "xl/worksheets/sheet1.xml" ->
// "xl/worksheets/_rels/sheet1.xml.rels".
std::string RelationsPart(const std::string& part) {
    // For a part at the root, slash is npos and slash + 1 wraps to 0, so "a.xml" gives
    // "_rels/a.xml.rels".
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash + 1) + ".rels";
}

// target from part's folder, "../" and all; a target from the root as it is.
std::string Resolve(const std::string& part, std::string_view target) {
    // Names in the zip carry no leading slash: "/xl/charts/chart1.xml" becomes
    // "xl/charts/chart1.xml".
    if (!target.empty() && target[0] == '/') {
        return std::string(target.substr(1));
    }
    // The folder keeps its closing slash, so the target can be joined straight on. From
    // "xl/drawings/drawing1.xml", the target "../charts/chart1.xml" cuts "xl/drawings/" back to
    // "xl/" and gives "xl/charts/chart1.xml".
    std::string folder = part.substr(0, part.rfind('/') + 1);
    while (target.substr(0, 3) == "../") {
        target.remove_prefix(3);
        folder.pop_back();
        folder = folder.substr(0, folder.rfind('/') + 1);
    }
    while (target.substr(0, 2) == "./") {
        target.remove_prefix(2);
    }
    return folder + std::string(target);
}

std::map<std::string, TRelation, std::less<>> ReadRelations(const TZipReader& zip,
                                                            const std::string& part,
                                                            const TReadOptions& options) {
    const std::string relations = RelationsPart(part);
    // A part that refers to nothing has no relationships part; that is an ordinary file, so the
    // answer is an empty map and not an error.
    if (!zip.Has(relations)) {
        return {};
    }
    TRelationsHandler handler;
    TXmlParser parser(handler, options.FileName, relations);
    parser.ParseAll(zip.Read(relations));
    // Relations is a member of a local object, so a plain return would copy the map; the move
    // avoids that.
    return std::move(handler.Relations);
}

// One anchor as the file gives it, its cells counted from 0. The far corner stays 0 when Sized is
// false and must not be used then.
struct TAnchor {
    int FromColumn = 0, FromRow = 0, ToColumn = 0, ToRow = 0;
    bool ToColumnOffset = false;  // the far corner stands inside its column
    bool ToRowOffset = false;     // and inside its row
    bool Sized = false;           // a two-cell anchor: the far corner is known
    // Stays empty for an anchor holding a picture or a shape, which is how ReadXlsxCharts knows to
    // skip it.
    std::string ChartId;
};

// drawing: each anchor's cells and its chart's relationship id.
class TDrawingHandler : public TXmlHandler {
public:
    std::vector<TAnchor> Anchors;
    void Start(std::string_view name, const char** attributes) override {
        const std::string_view local = LocalName(name);
        if (local == "twoCellAnchor" || local == "oneCellAnchor") {
            Anchors.emplace_back().Sized = local == "twoCellAnchor";
            // Set from an anchor's start to its end, so Anchors.back() exists wherever m_in is
            // tested. An anchor of another sort, such as absoluteAnchor with no cell to stand on,
            // leaves it false and its contents are ignored.
            m_in = true;
        } else if (m_in && (local == "from" || local == "to")) {
            // Both corners hold elements of the same names (col, row, colOff, rowOff), so End
            // needs this to know whose number it has.
            m_to = local == "to";
        } else if (m_in && local == "chart") {
            const char* id = Attribute(attributes, "r:id");
            Anchors.back().ChartId = id != nullptr ? id : "";
        }
        // Clears the white space between elements, so that at an element's end the text is that
        // element's own.
        m_text.clear();
    }
    void End(std::string_view name) override {
        const std::string_view local = LocalName(name);
        if (local == "twoCellAnchor" || local == "oneCellAnchor") {
            m_in = false;
            return;
        }
        if (!m_in) {
            return;
        }
        TAnchor& anchor = Anchors.back();
        const int value = Number();
        if (local == "col") {
            (m_to ? anchor.ToColumn : anchor.FromColumn) = value;
        } else if (local == "row") {
            (m_to ? anchor.ToRow : anchor.FromRow) = value;
        } else if (m_to && local == "colOff") {
            // How far the corner reaches into its column does not matter, just that it does: the
            // column is then partly covered and counts as one more. The near corner's offsets are
            // not read.
            anchor.ToColumnOffset = value > 0;
        } else if (m_to && local == "rowOff") {
            anchor.ToRowOffset = value > 0;
        }
    }
    void Text(std::string_view text) override { m_text += text; }

private:
    int Number() const {
        long long n = 0;
        for (const char c : m_text) {
            if (c >= '0' && c <= '9') {
                // The cap, 16,777,216, is applied at each digit, so a run of digits of any length
                // cannot overflow, and the differences and the + 1 that ReadXlsxCharts works out
                // still fit an int. Characters other than digits are skipped.
                n = std::min<long long>(n * 10 + (c - '0'), 1 << 24);
            }
        }
        return static_cast<int>(n);
    }
    bool m_in = false;
    bool m_to = false;
    std::string m_text;
};

// A chart part: its kinds, title and series.
class TChartHandler : public TXmlHandler {
public:
    // Each plot element: its name ("barChart"...), a bar plot's direction
    // and grouping, and how many series it holds.
    struct TPlot {
        std::string Element;
        // Stands when the plot has no barDir, and means nothing for plots other than bars.
        std::string BarDirection = "col";
        std::string Grouping;
        int Series = 0;
    };
    std::vector<TPlot> Plots;
    std::string Title;
    std::string XTitle;
    std::string YTitle;
    TChartLegend Legend = TChartLegend::None;  // none unless the chart has one
    // Those of all the plots in one list, in the file's order; TPlot::Series keeps the count for
    // each plot.
    std::vector<TChartSeries> Series;

    void Start(std::string_view name, const char** attributes) override {
        const std::string_view local = LocalName(name);
        // A copy: the path grows, and may move its names, just below.
        const std::string parent = m_path.empty() ? "" : m_path.back();
        m_path.emplace_back(local);
        m_text.clear();
        const char* val = Attribute(attributes, "val");
        if (parent == "chart" && local == "legend") {
            // A legend whose legendPos is missing or not in the table stays on the right: for "tr"
            // the loop below finds no match and leaves this value.
            Legend = TChartLegend::Right;
        } else if (parent == "legend" && local == "legendPos" && val != nullptr) {
            for (const auto& [legend, place] : kLegendPlaces) {
                Legend = place == val ? legend : Legend;
            }
        } else if (parent == "plotArea" &&
                   (local == "catAx" || local == "valAx" || local == "dateAx")) {
            m_axis = local == "valAx" ? TAxis::Values : TAxis::Categories;
            // Keeps the place of the axis before from being taken for this one's.
            m_axisPlace.clear();
        } else if (parent == m_axisElement() && local == "axPos" && val != nullptr) {
            m_axisPlace = val;
        } else if (local == "srgbClr" && val != nullptr && InSeriesShape() && !Series.empty() &&
                   !m_colourTaken) {
            // The first colour in the series' shape wins, so an outline's colour after the fill's
            // does not replace it. The index passed on is the series' place in the whole chart,
            // counted from 0, as SeriesXml counts it when writing.
            m_colourTaken = true;
            Series.back().Colour = ColourRead(val, static_cast<int>(Series.size()) - 1);
        }
        // Takes in any plot, drawn by gridcalc or not, so that KindOf can name the ones left out.
        // KindOf cuts the last five letters off, and relies on the name being longer than that.
        if (parent == "plotArea" && local.size() > 5 && local.substr(local.size() - 5) == "Chart") {
            Plots.emplace_back().Element = local;
        } else if (Plots.empty() || parent != Plots.back().Element) {
            return;
        } else if (local == "barDir" && val != nullptr) {
            Plots.back().BarDirection = val;
        } else if (local == "grouping" && val != nullptr) {
            Plots.back().Grouping = val;
        } else if (local == "ser") {
            ++Plots.back().Series;
            Series.emplace_back();
            m_colourTaken = false;
        }
    }
    void End(std::string_view name) override {
        const std::string_view local = LocalName(name);
        // The path still ends with the element being closed, so a reference reads ser, val,
        // numRef, f: the series is fourth from the end and the role third. A formula nested
        // deeper, as in error bars (ser, errBars, plus, numRef, f), fails the test and cannot
        // overwrite the series' ranges.
        if (local == "f" && m_path.size() >= 4 && m_path[m_path.size() - 4] == "ser" &&
            !Series.empty()) {
            const std::string& role = m_path[m_path.size() - 3];
            TChartSeries& series = Series.back();
            if (role == "tx") {
                series.Name = m_text;
            } else if (role == "cat" || role == "xVal") {
                series.Categories = m_text;
            } else if (role == "val" || role == "yVal") {
                series.Values = m_text;
            }
        } else if (local == "t" && InChartTitle()) {
            // Added to, not set: a title with mixed formatting comes as several runs, each with
            // its own t.
            Title += m_text;
        } else if (local == "t" && InAxisTitle()) {
            // A scatter's two value axes: the one along the bottom or top is its x.
            const bool x = m_axis == TAxis::Categories ||
                           (!HasCategoryAxis() && (m_axisPlace == "b" || m_axisPlace == "t"));
            (x ? XTitle : YTitle) += m_text;
        } else if (local == "catAx" || local == "valAx" || local == "dateAx") {
            // Remembered for HasCategoryAxis while later axes are read; None then ends the reach
            // of InAxisTitle.
            m_axes.push_back(m_axis);
            m_axis = TAxis::None;
        }
        if (!m_path.empty()) {
            m_path.pop_back();
        }
        m_text.clear();
    }
    void Text(std::string_view text) override { m_text += text; }

private:
    // Within chart/title, not an axis's title.
    bool InChartTitle() const {
        // The outermost title on the path decides, and it counts when it stands right inside
        // chart.
        for (std::size_t i = 1; i < m_path.size(); ++i) {
            if (m_path[i] == "title") {
                return m_path[i - 1] == "chart";
            }
        }
        return false;
    }
    // Within an axis's title.
    bool InAxisTitle() const {
        return m_axis != TAxis::None &&
               std::find(m_path.begin(), m_path.end(), "title") != m_path.end();
    }
    // Within a series' own shape properties (not a data point's).
    bool InSeriesShape() const {
        // A data point's or a marker's spPr has dPt or marker as its parent and is turned down, so
        // a single recoloured point does not recolour the series.
        for (std::size_t i = 1; i < m_path.size(); ++i) {
            if (m_path[i] == "spPr") {
                return m_path[i - 1] == "ser";
            }
        }
        return false;
    }
    // Where there is a category axis, a value axis's title is the y title wherever the axis lies,
    // as along the bottom of a horizontal bar chart. Without one the chart is taken for a scatter,
    // and the place decides.
    bool HasCategoryAxis() const {
        return m_axis == TAxis::Categories ||
               std::find(m_axes.begin(), m_axes.end(), TAxis::Categories) != m_axes.end();
    }
    // A dateAx is held as Categories and so answers "catAx": its axPos is not recorded, nor
    // needed, since a category axis's title is the x title whatever its place.
    std::string m_axisElement() const {
        return m_axis == TAxis::None ? "" : m_axis == TAxis::Values ? "valAx" : "catAx";
    }
    enum class TAxis { None, Categories, Values };
    TAxis m_axis = TAxis::None;  // the axis being read
    std::vector<TAxis> m_axes;   // those read before it
    std::string m_axisPlace;     // its axPos: "b", "l"...
    bool m_colourTaken = false;  // the series being read has its colour
    std::vector<std::string> m_path;
    std::string m_text;
};

// The kind gridcalc draws for what the part holds; false with the words
// naming it ("a radar chart") when it draws none.
bool KindOf(const TChartHandler& part, TChartKind& kind, std::string& words) {
    // A peer writes empty plots beside the one holding the series.
    const TChartHandler::TPlot* plot = nullptr;
    for (const TChartHandler::TPlot& each : part.Plots) {
        // A plot that is the only one is kept even with no series, so an empty chart still has its
        // kind.
        if (each.Series == 0 && part.Plots.size() > 1) {
            continue;
        }
        // Two plots of the same element, such as two barCharts on separate axes, are read as one
        // chart; the first gives the direction and grouping.
        if (plot != nullptr && plot->Element != each.Element) {
            words = "a combination chart";
            return false;
        }
        plot = plot != nullptr ? plot : &each;
    }
    // Reached with no plots at all, or with several that are all empty.
    if (plot == nullptr) {
        words = "a chart with no plot";
        return false;
    }
    const std::string& element = plot->Element;
    if (element == "barChart") {
        // A percentStacked chart is read as a plain stack. The direction is asked first below, so
        // a stacked horizontal bar chart becomes a Bar.
        const bool stacked = plot->Grouping == "stacked" || plot->Grouping == "percentStacked";
        kind = plot->BarDirection == "bar" ? TChartKind::Bar
               : stacked                   ? TChartKind::StackedColumn
                                           : TChartKind::Column;
        return true;
    }
    // Names are matched whole, so "pie3DChart" is not a pie here; it falls through and is named "a
    // 3-D pie chart".
    static const std::pair<std::string_view, TChartKind> kKinds[] = {
        {"lineChart", TChartKind::Line},
        {"areaChart", TChartKind::Area},
        {"pieChart", TChartKind::Pie},
        {"scatterChart", TChartKind::Scatter}};
    for (const auto& [name, k] : kKinds) {
        if (element == name) {
            kind = k;
            return true;
        }
    }
    std::string plain = element.substr(0, element.size() - 5);  // "radar", "bar3D"
    const bool threeD = plain.size() > 2 && plain.substr(plain.size() - 2) == "3D";
    words =
        threeD ? "a 3-D " + plain.substr(0, plain.size() - 2) + " chart" : "a " + plain + " chart";
    return false;
}

}  // namespace

// Charts[i] belongs in the part the i-th relationship names, numbered on from firstChart: with
// firstChart 3 and two charts, rId1 leads to chart3.xml and rId2 to chart4.xml. The ids start
// afresh in each drawing, while the part numbers must not repeat across a workbook's sheets.
TXlsxChartParts XlsxChartParts(const TCharts& charts, std::string_view sheet, int firstChart) {
    TXlsxChartParts parts;
    parts.Drawing = std::string(kXmlHead) + "<xdr:wsDr xmlns:xdr=\"" +
                    std::string(kSheetDrawingNs) + "\" xmlns:a=\"" + std::string(kDrawingNs) +
                    "\" xmlns:c=\"" + std::string(kChartNs) + "\" xmlns:r=\"" +
                    std::string(kRelationsNs) + "\">";
    parts.DrawingRelations = std::string(kXmlHead) + "<Relationships xmlns=\"" +
                             std::string(kPackageRelationsNs) + "\">";
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const TChart& chart = charts[i];
        const std::string id = "rId" + std::to_string(i + 1);
        const std::string number = std::to_string(i + 1);
        // Anchor counts cells from 1, the file from 0. A chart at column 2, 5 columns wide, runs
        // from 1 to 6: the far corner is the edge just past its last column.
        const int column = chart.Anchor.column - 1;
        const int row = chart.Anchor.row - 1;
        parts.Drawing += "<xdr:twoCellAnchor editAs=\"oneCell\">" + Marker("from", column, row) +
                         Marker("to", column + chart.Columns, row + chart.Rows) +
                         "<xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" +
                         std::to_string(i + 2) + "\" name=\"Chart " + number +
                         "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr>"
                         "<xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm>"
                         "<a:graphic><a:graphicData uri=\"" +
                         std::string(kChartNs) + "\"><c:chart r:id=\"" + id +
                         "\"/></a:graphicData></a:graphic></xdr:graphicFrame>"
                         "<xdr:clientData/></xdr:twoCellAnchor>";
        parts.DrawingRelations += "<Relationship Id=\"" + id + "\" Type=\"" +
                                  std::string(kRelationsNs) + "/chart\" Target=\"../charts/chart" +
                                  std::to_string(firstChart + static_cast<int>(i)) + ".xml\"/>";
        parts.Charts.push_back(ChartXml(chart, sheet));
    }
    parts.Drawing += "</xdr:wsDr>";
    parts.DrawingRelations += "</Relationships>";
    return parts;
}

// Follows each link from the sheet to its charts. A link to a part the zip does not hold is passed
// over in silence; a chart of a kind not drawn is named in leftOut, so the caller can tell the
// user.
TCharts ReadXlsxCharts(const TZipReader& zip, const std::string& sheetPart, std::string_view sheet,
                       const TReadOptions& options, std::vector<std::string>& leftOut) {
    TCharts charts;
    for (const auto& [id, relation] : ReadRelations(zip, sheetPart, options)) {
        if (relation.Type != "drawing") {
            continue;
        }
        const std::string drawingPart = Resolve(sheetPart, relation.Target);
        if (!zip.Has(drawingPart)) {
            continue;
        }
        TDrawingHandler drawing;
        {
            TXmlParser parser(drawing, options.FileName, drawingPart);
            parser.ParseAll(zip.Read(drawingPart));
        }
        // Relationship ids mean something only within their own part, so an anchor's ChartId is
        // looked up in the drawing's relationships, not the sheet's.
        const auto chartRelations = ReadRelations(zip, drawingPart, options);
        for (const TAnchor& anchor : drawing.Anchors) {
            const auto found = chartRelations.find(anchor.ChartId);
            if (anchor.ChartId.empty() || found == chartRelations.end()) {
                continue;  // a picture or a shape: no chart
            }
            const std::string chartPart = Resolve(drawingPart, found->second.Target);
            if (!zip.Has(chartPart)) {
                continue;
            }
            // A fresh handler for each chart, as its series, titles and axes add up over the whole
            // parse.
            TChartHandler part;
            TXmlParser parser(part, options.FileName, chartPart);
            parser.ParseAll(zip.Read(chartPart));
            TChart chart;
            std::string words;
            if (!KindOf(part, chart.Kind, words)) {
                leftOut.push_back(words);
                continue;
            }
            // From the file's 0 to cells counted from 1. A chart standing beyond the grid's limits
            // is brought to the last column or row rather than lost.
            chart.Anchor = {std::clamp(anchor.FromColumn + 1, 1, options.MaxColumns),
                            std::clamp(anchor.FromRow + 1, 1, options.MaxRows)};
            // From column 1 to column 6 is 5 columns, or 6 when the corner reaches into the last
            // one; a chart within a single cell still gets 1. The unclamped near corner is used,
            // so a chart moved to the grid's edge keeps its size. A one-cell anchor leaves the
            // size TChart starts with.
            if (anchor.Sized) {
                chart.Columns = std::max(
                    1, anchor.ToColumn - anchor.FromColumn + (anchor.ToColumnOffset ? 1 : 0));
                chart.Rows =
                    std::max(1, anchor.ToRow - anchor.FromRow + (anchor.ToRowOffset ? 1 : 0));
            }
            chart.Title = part.Title;
            chart.XTitle = part.XTitle;
            chart.YTitle = part.YTitle;
            chart.Legend = part.Legend;
            for (TChartSeries& series : part.Series) {
                // The reverse of XlsxRange in Reference. An empty range means the series has no
                // such part, and stays empty.
                for (std::string* range : {&series.Name, &series.Values, &series.Categories}) {
                    if (!range->empty()) {
                        *range = RangeFromXlsx(*range, sheet);
                    }
                }
                chart.Series.push_back(std::move(series));
            }
            charts.push_back(std::move(chart));
        }
    }
    return charts;
}

}  // namespace office
