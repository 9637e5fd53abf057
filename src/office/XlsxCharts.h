// A sheet's charts in an .xlsx file: the sheet names a drawing
// (xl/drawings/drawingN.xml, through the sheet's relationships), which
// anchors each chart to cells and names its part (xl/charts/chartN.xml,
// through the drawing's relationships), which holds the chart's kind,
// title and series as ranges.
#pragma once

#include <string>
#include <vector>

#include "SheetReading.h"
#include "Zip.h"
#include "sheet/Chart.h"

namespace office {

struct TXlsxChartParts {
    std::string Drawing;              // xl/drawings/drawingN.xml
    std::string DrawingRelations;     // its relationships, to ../charts/chartM.xml
    std::vector<std::string> Charts;  // chartM.xml for M = firstChart, firstChart + 1...
};
// The parts of charts standing on the sheet named sheet; their chart parts
// are numbered from firstChart.
TXlsxChartParts XlsxChartParts(const TCharts& charts, std::string_view sheet, int firstChart);

// The charts of the sheet part sheetPart (named sheet), read through its
// relationships; a chart of a kind gridcalc does not draw is left out and
// named in leftOut ("a radar chart"). A missing part reads as no chart;
// XML that does not parse throws TFileError.
TCharts ReadXlsxCharts(const TZipReader& zip, const std::string& sheetPart, std::string_view sheet,
                       const TReadOptions& options, std::vector<std::string>& leftOut);

}  // namespace office
