// Whatever bytes a file holds, the reader gives cells or one clear failure,
// never both; and the cells it gives, written back and read again, are the
// same cells. The input's first byte picks the separator and the limits;
// the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "io/Csv.h"

namespace {

// A fault the reader or the writer must never show: abort so the fuzzer
// keeps the input.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

using Cells = std::map<std::pair<int, int>, std::string>;

struct Outcome {
    csv::TReadResult Result;
    Cells Got;
};

Outcome Read(std::string_view bytes, const csv::TReadOptions& options) {
    Outcome outcome;
    outcome.Result = csv::ReadCsv(bytes, options, [&](int col, int row, std::string_view text) {
        Require(!text.empty());
        Require(col >= 0 && col < options.MaxColumns && row >= 0 && row < options.MaxRows);
        Require(outcome.Got.emplace(std::make_pair(col, row), std::string(text)).second);
    });
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separators[] = {',', ';', '\t', ','};
    csv::TReadOptions options;
    options.Separator = separators[data[0] & 3];
    if ((data[0] & 4) != 0) {
        options.MaxRows = 1 + (data[0] >> 3 & 7);
        options.MaxColumns = 1 + (data[0] >> 5 & 7);
    }
    options.FileName = "fuzz.csv";
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    csv::ReadSeparatorFor(options.FileName, bytes);

    const Outcome first = Read(bytes, options);
    if (first.Result.Status != csv::TReadStatus::Read) {
        Require(first.Result.Status == csv::TReadStatus::Failed);
        Require(first.Got.empty() && !first.Result.Error.empty());
        Require(first.Result.Error.starts_with(options.FileName));
        return 0;
    }
    Require(first.Result.Error.empty());
    int rows = 0;
    int columns = 0;
    for (const auto& [at, text] : first.Got) {
        columns = std::max(columns, at.first + 1);
        rows = std::max(rows, at.second + 1);
    }
    Require(rows == first.Result.Rows && columns == first.Result.Columns);

    const auto cell = [&](int col, int row) -> std::string_view {
        const auto found = first.Got.find({col, row});
        return found == first.Got.end() ? std::string_view() : std::string_view(found->second);
    };
    const std::optional<std::string> written =
        csv::WriteCsv(columns, rows, cell, options.Separator);
    Require(written.has_value());
    const Outcome again = Read(*written, options);
    Require(again.Result.Status == csv::TReadStatus::Read);
    Require(again.Got == first.Got);
    Require(again.Result.Rows == rows && again.Result.Columns == columns);
    return 0;
}
