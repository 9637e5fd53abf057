// chart object: office:document-content = automatic-styles (the plot
// area's style: stacked, vertical, 3-D) body/chart/chart:chart;
// chart:chart = [title] [legend] plot-area; plot-area = axis (x, holding
// the categories) axis (y) *series; series (values, label cell) =
// [domain] (a scatter's x values).
#include "OdsCharts.h"

#include <map>
#include <utility>

#include "ChartColours.h"
#include "ChartRanges.h"
#include "Xml.h"
#include "XmlWriting.h"

namespace office {
namespace {

// Two decimals and the unit, as in "64.00pt"; OdsChartFrame uses it for both sizes.
std::string Points(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fpt", points);
    return text;
}

// Column, StackedColumn and Bar all fall to the default, as the format has one class for them. The
// plot style written by OdsChartContent carries the difference, and ReadOdsChartContent needs it
// to tell them apart again.
std::string_view ClassOf(TChartKind kind) {
    switch (kind) {
        case TChartKind::Line:
            return "chart:line";
        case TChartKind::Area:
            return "chart:area";
        case TChartKind::Pie:
            return "chart:circle";
        case TChartKind::Scatter:
            return "chart:scatter";
        default:
            return "chart:bar";
    }
}

// An empty range leaves out the whole attribute rather than writing an empty one, so callers can
// pass a series with no name cell as it is.
void AppendRange(std::string& xml, std::string_view attribute, std::string_view range,
                 std::string_view sheet) {
    if (range.empty()) {
        return;
    }
    xml += " ";
    xml += attribute;
    xml += "=\"";
    AppendXml(xml, OdsRange(range, sheet));
    xml += "\"";
}

// A legend's chart:legend-position.
constexpr std::pair<TChartLegend, std::string_view> kLegendPositions[] = {
    {TChartLegend::Top, "top"},
    {TChartLegend::Bottom, "bottom"},
    {TChartLegend::Left, "start"},
    {TChartLegend::Right, "end"}};

// A chart's or an axis's title; nothing for no text.
void AppendTitle(std::string& xml, const std::string& text) {
    if (!text.empty()) {
        xml += "<chart:title><text:p>";
        AppendXml(xml, text);
        xml += "</text:p></chart:title>";
    }
}

// What a named style may say about either the plot area or a series. One type serves both because
// style elements are read before it is known who will name them.
struct TPlotStyle {
    bool Stacked = false;
    bool Vertical = false;  // bars lie along the x axis
    bool ThreeD = false;
    std::string Fill;    // a series style's draw:fill-color
    std::string Stroke;  // and its svg:stroke-color
};

// Collects the raw content of a chart's content.xml without judging it: class, titles, ranges in
// the file's notation and styles by name. ReadOdsChartContent resolves the names and converts the
// ranges once the parse is complete. m_path holds the open elements, which lets Start tell a
// chart's title from an axis's by the parent.
class TChartContentHandler : public TXmlHandler {
public:
    std::string Class;
    std::string PlotStyle;
    std::map<std::string, TPlotStyle, std::less<>> Styles;
    std::string Title;
    std::string Subtitle;  // a peer's one title, when it has no other
    std::string XTitle;
    std::string YTitle;
    TChartLegend Legend = TChartLegend::None;  // none unless the chart has one
    std::string Categories;
    std::vector<TChartSeries> Series;
    // Grows together with Series, so the same index belongs to the same series.
    std::vector<std::string> SeriesStyles;  // each series' style name

    void Start(std::string_view name, const char** attributes) override {
        // A copy: the path grows, and may move its names, just below.
        const std::string parent = m_path.empty() ? "" : m_path.back();
        // Pushed for every element, known or not, because End pops for every one; a branch that
        // returned before this line would shift all later parents.
        m_path.emplace_back(name);
        if (name == "style:style") {
            const char* styleName = Attribute(attributes, "style:name");
            m_style = styleName != nullptr ? styleName : "";
        } else if (name == "style:chart-properties") {
            // Made on first mention. The two kinds of properties fill different fields of the same
            // entry, so they may come in either order and a style may have just one.
            TPlotStyle& style = Styles[m_style];
            // A percentage chart counts as stacked, there being no kind of its own for it.
            style.Stacked =
                True(attributes, "chart:stacked") || True(attributes, "chart:percentage");
            style.Vertical = True(attributes, "chart:vertical");
            style.ThreeD = True(attributes, "chart:three-dimensional");
        } else if (name == "style:graphic-properties") {
            TPlotStyle& style = Styles[m_style];
            style.Fill = Text(attributes, "draw:fill-color");
            style.Stroke = Text(attributes, "svg:stroke-color");
        } else if (name == "chart:legend" && parent == "chart:chart") {
            const std::string position = Text(attributes, "chart:legend-position");
            // Right holds when the position is missing or names no side in the table. No position
            // in the table begins with another, so at most one row replaces it: "bottom-end" gives
            // Bottom.
            Legend = TChartLegend::Right;
            for (const auto& [legend, each] : kLegendPositions) {
                // "top-start" and the like: the side it names first.
                Legend = position.starts_with(each) ? legend : Legend;
            }
        } else if (name == "chart:axis") {
            // Kept because the title comes as a child element, which doesn't repeat the dimension.
            m_axis = Text(attributes, "chart:dimension");
        } else if (name == "chart:title" && parent == "chart:axis") {
            // A title on an axis other than x or y gets no target, and Text then drops its words.
            m_title = m_axis == "x" ? &XTitle : m_axis == "y" ? &YTitle : nullptr;
        } else if (name == "chart:chart") {
            const char* kind = Attribute(attributes, "chart:class");
            Class = kind != nullptr ? kind : "";
        } else if ((name == "chart:title" || name == "chart:subtitle") && parent == "chart:chart") {
            m_title = name == "chart:title" ? &Title : &Subtitle;
        } else if (name == "chart:plot-area") {
            const char* style = Attribute(attributes, "chart:style-name");
            PlotStyle = style != nullptr ? style : "";
        } else if (name == "chart:categories" && Categories.empty()) {
            // The first categories element wins; those of a further axis are passed over.
            Categories = Text(attributes, "table:cell-range-address");
        } else if (name == "chart:series") {
            // The reference is good only until the next emplace_back, so it is used within this
            // branch alone.
            TChartSeries& series = Series.emplace_back();
            series.Values = Text(attributes, "chart:values-cell-range-address");
            series.Name = Text(attributes, "chart:label-cell-address");
            SeriesStyles.push_back(Text(attributes, "chart:style-name"));
        } else if (name == "chart:domain" && parent == "chart:series" &&
                   Series.back().Categories.empty()) {
            // Only a series' first domain is taken. Series.back() exists here, since the parent
            // element has just added it.
            Series.back().Categories = Text(attributes, "table:cell-range-address");
        }
    }
    void End(std::string_view name) override {
        if (name == "chart:title" || name == "chart:subtitle") {
            m_title = nullptr;
        }
        if (!m_path.empty()) {
            m_path.pop_back();
        }
    }
    void Text(std::string_view text) override {
        // Appended, not assigned: a title broken up by spans arrives in several calls.
        if (m_title != nullptr) {
            *m_title += text;
        }
    }

private:
    static bool True(const char** attributes, std::string_view name) {
        const char* value = Attribute(attributes, name);
        return value != nullptr && std::string_view(value) == "true";
    }
    static std::string Text(const char** attributes, std::string_view name) {
        const char* value = Attribute(attributes, name);
        return value != nullptr ? value : "";
    }
    std::vector<std::string> m_path;
    std::string m_style;
    std::string m_axis;              // the dimension of the axis being read: "x", "y"
    // Points at one of this object's own strings, or is nullptr outside a title; a copy of the
    // handler made during a title would write into the original.
    std::string* m_title = nullptr;  // the title being read
};

}  // namespace

// Builds the frame as text from the given sizes and the chart's anchor and extent in cells. The
// far corner is what ReadCharts measures the chart by when the file is read again; width and
// height are its fallback.
std::string OdsChartFrame(const TChart& chart, std::string_view sheet, std::string_view object,
                          double width, double height) {
    std::string xml = "<draw:frame draw:z-index=\"0\" svg:x=\"0pt\" svg:y=\"0pt\" svg:width=\"" +
                      Points(width) + "\" svg:height=\"" + Points(height) +
                      "\" table:end-cell-address=\"";
    // The far corner: the cell just past the chart, at its top left.
    const std::string end =
        CellAddress(chart.Anchor.column - 1 + chart.Columns, chart.Anchor.row - 1 + chart.Rows);
    // The anchor counts from 1: column 2 with 3 columns gives 2 - 1 + 3 = 4, which counted from 0
    // is E, one past B to D. Reading back, 4 less the frame's column 1 gives 3 again.
    AppendXml(xml, OdsRange("$" + end, sheet));
    // Offsets of zero say that the corner cell itself is not covered; StartFrame in the reader
    // adds a line when either is above zero.
    xml +=
        "\" table:end-x=\"0pt\" table:end-y=\"0pt\"><draw:object xlink:type=\"simple\" "
        "xlink:show=\"embed\" xlink:actuate=\"onLoad\" xlink:href=\"./";
    AppendXml(xml, object);
    xml += "\"/></draw:frame>";
    return xml;
}

// Writes the document front to back: first the styles, named "plot" and "series0", "series1" and
// so on, then the chart whose elements refer to them by those names. The names must agree between
// the two halves, or the plot's direction and the series' colours are lost.
std::string OdsChartContent(const TChart& chart, std::string_view sheet) {
    // The start text ends inside the root element's tag, so the two namespaces and the version
    // below are still its attributes.
    std::string xml(kOdsContentStart);
    xml +=
        " xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\""
        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
        " office:version=\"1.3\"><office:automatic-styles>"
        "<style:style style:name=\"plot\" style:family=\"chart\"><style:chart-properties";
    if (chart.Kind == TChartKind::StackedColumn) {
        xml += " chart:stacked=\"true\"";
    }
    if (chart.Kind == TChartKind::Bar) {
        xml += " chart:vertical=\"true\"";
    }
    xml += "/></style:style>";
    // Each series' colour, its own or the automatic one of its place.
    const bool lines = chart.Kind == TChartKind::Line || chart.Kind == TChartKind::Scatter;
    for (std::size_t i = 0; i < chart.Series.size(); ++i) {
        // The colour goes into both fill and stroke, so whichever of the two ReadOdsChartContent
        // looks at for the chart's kind is there.
        const std::string colour = "#" + ColourToWrite(chart.Series[i].Colour, static_cast<int>(i));
        // The optional stroke width opens its own quote and leaves it open; the text after it
        // closes that quote, or the stroke colour's when there is no width.
        xml += "<style:style style:name=\"series" + std::to_string(i) +
               "\" style:family=\"chart\"><style:graphic-properties draw:fill=\"solid\" "
               "draw:stroke=\"solid\" draw:fill-color=\"" +
               colour + "\" svg:stroke-color=\"" + colour +
               (lines ? "\" svg:stroke-width=\"0.08cm" : "") + "\"/></style:style>";
    }
    xml +=
        "</office:automatic-styles><office:body><office:chart>"
        "<chart:chart chart:class=\"";
    xml += ClassOf(chart.Kind);
    xml += "\">";
    AppendTitle(xml, chart.Title);
    // None has no row in the table, so no legend element is written, and the reader takes a
    // missing element for None.
    for (const auto& [legend, position] : kLegendPositions) {
        if (legend == chart.Legend) {
            xml += "<chart:legend chart:legend-position=\"" + std::string(position) + "\"/>";
        }
    }
    xml +=
        "<chart:plot-area chart:style-name=\"plot\">"
        "<chart:axis chart:dimension=\"x\" chart:name=\"primary-x\">";
    // A pie has no axes to title.
    const bool axes = chart.Kind != TChartKind::Pie;
    AppendTitle(xml, axes ? chart.XTitle : "");
    const bool scatter = chart.Kind == TChartKind::Scatter;
    // The categories stand once, on the x axis, taken from the first series. ReadOdsChartContent
    // hands them to each series that has no domain of its own.
    const std::string categories = chart.Series.empty() ? "" : chart.Series.front().Categories;
    if (!scatter && !categories.empty()) {
        xml += "<chart:categories";
        AppendRange(xml, "table:cell-range-address", categories, sheet);
        xml += "/>";
    }
    xml += "</chart:axis><chart:axis chart:dimension=\"y\" chart:name=\"primary-y\">";
    AppendTitle(xml, axes ? chart.YTitle : "");
    xml += "<chart:grid chart:class=\"major\"/></chart:axis>";
    for (std::size_t i = 0; i < chart.Series.size(); ++i) {
        const TChartSeries& series = chart.Series[i];
        xml += "<chart:series chart:style-name=\"series" + std::to_string(i) + "\"";
        AppendRange(xml, "chart:values-cell-range-address", series.Values, sheet);
        AppendRange(xml, "chart:label-cell-address", series.Name, sheet);
        xml += ">";
        // A scatter's x values belong to each series, so they go here as its domain and not on the
        // axis.
        if (scatter && !series.Categories.empty()) {
            xml += "<chart:domain";
            AppendRange(xml, "table:cell-range-address", series.Categories, sheet);
            xml += "/>";
        }
        xml += "</chart:series>";
    }
    xml +=
        "</chart:plot-area></chart:chart></office:chart></office:body></office:document-content>";
    return xml;
}

// Parses the whole part first, then resolves what the handler collected: the plot style, then the
// kind, then the series. On false only chart's Kind may have changed; its title, legend and series
// are as they were.
bool ReadOdsChartContent(std::string_view bytes, std::string_view sheet,
                         const TReadOptions& options, const std::string& part, TChart& chart,
                         std::string& words) {
    TChartContentHandler content;
    TXmlParser parser(content, options.FileName, part);
    parser.ParseAll(bytes);
    // A plot area with no style, or one that is not defined, counts as flat, unstacked and
    // upright.
    const auto style = content.Styles.find(content.PlotStyle);
    const TPlotStyle plot = style != content.Styles.end() ? style->second : TPlotStyle{};
    // Drops the prefix: "chart:bar" becomes "bar". A class without a colon is taken whole.
    const std::string_view kind =
        std::string_view(content.Class)
            .substr(content.Class.find(':') == std::string::npos ? 0 : content.Class.find(':') + 1);
    static const std::pair<std::string_view, TChartKind> kKinds[] = {
        {"line", TChartKind::Line},
        {"area", TChartKind::Area},
        {"circle", TChartKind::Pie},
        {"scatter", TChartKind::Scatter}};
    bool known = false;
    if (kind == "bar") {
        // Direction is tested before stacking, so bars both vertical and stacked are read as Bar.
        chart.Kind = plot.Vertical  ? TChartKind::Bar
                     : plot.Stacked ? TChartKind::StackedColumn
                                    : TChartKind::Column;
        known = true;
    }
    for (const auto& [name, k] : kKinds) {
        if (kind == name) {
            chart.Kind = k;
            known = true;
        }
    }
    // Three dimensions refuse even a known kind. The words come out as "a 3-D bar chart", or "a
    // plain chart" when the class is empty.
    if (!known || plot.ThreeD) {
        words = std::string(plot.ThreeD ? "a 3-D " : "a ") +
                std::string(kind.empty() ? "plain" : kind) + " chart";
        return false;
    }
    chart.Title = content.Title.empty() ? content.Subtitle : content.Title;
    chart.XTitle = content.XTitle;
    chart.YTitle = content.YTitle;
    chart.Legend = content.Legend;
    chart.Series.clear();
    const bool lines = chart.Kind == TChartKind::Line || chart.Kind == TChartKind::Scatter;
    for (std::size_t i = 0; i < content.Series.size(); ++i) {
        TChartSeries& series = content.Series[i];
        if (const auto found = content.Styles.find(content.SeriesStyles[i]);
            found != content.Styles.end()) {
            // Lines and points show their stroke, areas and bars their fill. A series whose style
            // isn't found keeps the colour it was made with.
            series.Colour =
                ColourRead(lines ? found->second.Stroke : found->second.Fill, static_cast<int>(i));
        }
        // Must come before the conversion below: the shared categories are still in the file's
        // notation and are converted for each series that borrows them.
        if (series.Categories.empty()) {
            series.Categories = content.Categories;
        }
        for (std::string* range : {&series.Name, &series.Values, &series.Categories}) {
            if (!range->empty()) {
                *range = RangeFromOds(*range, sheet);
            }
        }
        chart.Series.push_back(std::move(series));
    }
    return true;
}

}  // namespace office
