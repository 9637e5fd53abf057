// Column labels: each label is the one before it counted on like an
// odometer, so A..Z are followed by AA..AZ, BA.., ZZ and then AAA.
#include <string>
#include <string_view>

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

std::string ColumnLabel(int column) {
    std::string reversed;
    for (; column > 0; column = (column - 1) / 26) {
        reversed += static_cast<char>('A' + (column - 1) % 26);
    }
    return ReverseText(reversed);
}

int ColumnOfLabel(std::string_view label) {
    // Seven letters already pass any column an int counts.
    if (label.empty() || label.size() > 6) {
        return 0;
    }
    int column = 0;
    for (const char c : label) {
        if (c < 'A' || c > 'Z') {
            return 0;
        }
        column = column * 26 + (c - 'A' + 1);
    }
    return column;
}

int RowOfNumber(std::string_view number) {
    if (number.empty() || number.size() > 9 || number.front() == '0') {
        return 0;
    }
    int row = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') {
            return 0;
        }
        row = row * 10 + (c - '0');
    }
    return row;
}

}  // namespace uniFonksiyon
