// The workbook of mixed formulas (FormulaMix.h) as a CSV on standard output,
// formulas as gridcalc stores them, for the scripts that time whole
// programs on it (bench/convert_peers.sh):
//
//   bench_formula_mix_csv [data rows]     (1,498 by default: 100,366 formulas)
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "FormulaMix.h"
#include "io/Csv.h"

int main(int argc, char* argv[]) {
    const int dataRows = argc > 1 ? std::atoi(argv[1]) : 1498;
    std::map<std::pair<int, int>, std::string> cells;
    int rows = 0;
    formula_mix::Generate(dataRows, [&](int col, int row, const std::string& text) {
        cells[{col, row}] = text;
        rows = std::max(rows, row);
    });
    const bool written = csv::WriteCsv(
        formula_mix::kColumns, rows,
        [&](int col, int row) -> std::string_view {
            const auto found = cells.find({col + 1, row + 1});
            return found == cells.end() ? std::string_view() : std::string_view(found->second);
        },
        ',',
        [](std::string_view bytes) {
            return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
        });
    return written ? 0 : 1;
}
