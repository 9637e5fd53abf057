// A chart's colours as the files write them. A series given no colour of
// its own takes the automatic one of its place, which the files are given
// outright (a peer draws an .xlsx series with none unfilled), and a file's
// colour that is the automatic one of its place reads back as automatic.
#pragma once

#include <string>
#include <string_view>

namespace office {

// "004586": the automatic colour of the n-th series (or slice), from 0.
std::string_view AutomaticColour(int n);
// A series' colour to write ("#ff0000" or empty) as six hexadecimal digits.
std::string ColourToWrite(std::string_view colour, int n);
// A file's colour ("FF0000", "#ff0000") of the n-th series as a chart keeps
// it: "#ff0000", or empty when it is the automatic one or no colour.
std::string ColourRead(std::string_view colour, int n);

}  // namespace office
