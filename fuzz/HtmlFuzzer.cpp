// Whatever bytes a pasted HTML text holds, reading its first table ends,
// and the rows it gives, written as gridcalc writes a copied block and read
// again, are the same rows.
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "io/HtmlTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto rows = html::ReadFirstTable(bytes);
    if (!rows) {
        return 0;
    }
    std::string written;
    html::AppendTableStart(written);
    for (const auto& row : *rows) {
        html::AppendRowStart(written);
        for (const std::string& cell : row) {
            html::AppendCell(written, cell, false);
        }
        html::AppendRowEnd(written);
    }
    html::AppendTableEnd(written);
    const auto again = html::ReadFirstTable(written);
    Require(again.has_value());
    Require(*again == *rows);
    return 0;
}
