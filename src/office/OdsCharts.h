// A sheet's charts in an .ods file: each a frame in its anchor cell
// (draw:frame, its far corner table:end-cell-address) holding an embedded
// object ("Object 1/content.xml": chart:chart, its class, title, legend,
// categories and series as cell ranges).
#pragma once

#include <string>
#include <string_view>

#include "SheetReading.h"
#include "sheet/Chart.h"

namespace office {

// The frame written inside the anchor cell of chart on the sheet named
// sheet, naming the object's folder ("Object 1"); width and height in points.
std::string OdsChartFrame(const TChart& chart, std::string_view sheet, std::string_view object,
                          double width, double height);
// The object's content.xml.
std::string OdsChartContent(const TChart& chart, std::string_view sheet);

// A chart read from its object's content.xml (part names it in a message)
// into chart's kind, title and series, its ranges on sheet without the
// sheet part; false with the words naming it ("a radar chart") when
// gridcalc does not draw its kind. Throws TFileError for XML that does not parse.
bool ReadOdsChartContent(std::string_view bytes, std::string_view sheet,
                         const TReadOptions& options, const std::string& part, TChart& chart,
                         std::string& words);

}  // namespace office
