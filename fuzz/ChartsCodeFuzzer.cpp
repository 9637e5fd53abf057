// Whatever text a journal's charts write holds, the reader gives charts or
// nothing, and charts it gives, written again, read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Require.h"
#include "sheet/Chart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const auto charts = ChartsFromCode(code);
    if (charts) {
        Require(ChartsFromCode(ChartsCode(*charts)) == charts);
    }
    return 0;
}
