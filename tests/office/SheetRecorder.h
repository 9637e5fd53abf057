// A sink that keeps every cell and width a reader hands over, for the tests.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "office/Cell.h"

namespace office_test {

struct Recorded {
    office::TValueKind Kind;
    std::string Stored;
    office::TValueKind CachedKind;
    std::string Cached;
    std::string Kept;
    std::string Reason;
    std::optional<office::TNumberFormat> Format;
};

class TSheetRecorder : public office::TSheetSink {
public:
    std::map<std::pair<int, int>, Recorded> Cells;  // (column, row)
    std::map<int, double> Widths;
    int Visits = 0;

    void Cell(const office::TCell& cell) override {
        ++Visits;
        Cells[{cell.Column, cell.Row}] = {
            cell.Kind,
            std::string(cell.Stored),
            cell.CachedKind,
            std::string(cell.Cached),
            std::string(cell.Kept),
            std::string(cell.Reason),
            cell.Format ? std::optional<office::TNumberFormat>(*cell.Format) : std::nullopt};
    }
    void ColumnWidth(int column, double points) override { Widths[column] = points; }

    const Recorded& At(const std::string& address) const {
        return Cells.at({address[0] - 'A', std::stoi(address.substr(1)) - 1});
    }
};

inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(GRIDCALC_OFFICE_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace office_test
