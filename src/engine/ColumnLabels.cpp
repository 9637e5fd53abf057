// Column labels: each label is the one before it counted on like an
// odometer, so A..Z are followed by AA..AZ, BA.., ZZ and then AAA.
#include <string>

#include "uniFonksiyon.h"

namespace uniFonksiyon {

std::string ReverseText(std::string_view text) {
    return std::string(text.rbegin(), text.rend());
}

std::string NextColumnLabel(std::string_view label) {
    // The rightmost character moves first: work on the reversed label.
    std::string work = ReverseText(label);
    size_t position = 0;
    for (; position < work.size(); ++position) {
        char& c = work[position];
        if (c == '9') {
            c = '0';
        } else if (c == 'Z') {
            c = 'A';
        } else {
            // Any other character steps to the next code; 255 wraps to 0.
            c = static_cast<char>(static_cast<unsigned char>(c) + 1);
            break;
        }
    }
    // A carry out of the first character adds a new one in front, as a
    // counter does: Z gives AA, 99 gives 100.
    if (!work.empty() && position == work.size()) {
        work += label.front() == 'Z' ? 'A' : '1';
    }
    return ReverseText(work);
}

}  // namespace uniFonksiyon
