// Whatever bytes the clipboard's looks of a copied block hold (its first two
// bytes giving the block's width and height), reading them ends; runs read
// lie in the block, and written as a copy writes them and read again, they
// are the same runs.
#include <cstdint>
#include <string_view>

#include "Require.h"
#include "sheet/BlockLooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const long long width = 1 + data[0] % 64;
    const long long height = 1 + data[1] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto looks = ReadLooks(bytes, width, height);
    if (!looks) {
        return 0;
    }
    for (const TStyleSpan& span : looks->Styles) {
        Require(span.Col >= 0 && span.Col < width && span.First <= span.Last && span.Last < height);
    }
    const auto again = ReadLooks(LooksText(*looks, 0, 0), width, height);
    Require(again.has_value());
    Require(*again == *looks);
    return 0;
}
