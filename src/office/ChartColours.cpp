/*
 * Turns a series' colour into the six bare digits a file holds and back, with a table of automatic
 * colours standing in, both ways, for a series that has none of its own.
 */
#include "ChartColours.h"

#include <cctype>
#include <iterator>

#include "sheet/Chart.h"

namespace office {

std::string_view AutomaticColour(int n) {
    static constexpr std::string_view kColours[] = {"004586", "ff420e", "ffd320",
                                                    "579d1c", "7e0021", "83caff"};
    // A negative n counts as 0, and places past the table start over: n 7 gives 7 % 6 = 1,
    // "ff420e".
    return kColours[static_cast<std::size_t>(n < 0 ? 0 : n) % std::size(kColours)];
}

std::string ColourToWrite(std::string_view colour, int n) {
    return IsChartColour(colour) ? std::string(colour.substr(1)) : std::string(AutomaticColour(n));
}

std::string ColourRead(std::string_view colour, int n) {
    std::string hex = "#";
    hex += colour.substr(!colour.empty() && colour[0] == '#' ? 1 : 0);
    for (char& c : hex) {
        // The table is in lowercase, so a file's "FF420E" at n 1 matches it only once lowered.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!IsChartColour(hex) || hex.substr(1) == AutomaticColour(n)) {
        return {};
    }
    return hex;
}

}  // namespace office
