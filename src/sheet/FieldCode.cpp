/*
 * Writes and reads back length-prefixed fields; each read takes its field off the front of the
 * view, so fields come back in the order they were put.
 */
#include "FieldCode.h"

void PutField(std::string& code, std::string_view field) {
    code += std::to_string(field.size());
    code += ':';
    code += field;
}

// field = length ":" bytes
bool TakeField(std::string_view& code, std::string& field) {
    const std::size_t colon = code.find(':');
    // Nine length digits at most, so the sum below cannot overflow.
    if (colon == std::string_view::npos || colon == 0 || colon > 9) {
        return false;
    }
    std::size_t length = 0;
    for (char digit : code.substr(0, colon)) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        length = length * 10 + static_cast<std::size_t>(digit - '0');
    }
    if (code.size() - colon - 1 < length) {
        return false;
    }
    field.assign(code.substr(colon + 1, length));
    code.remove_prefix(colon + 1 + length);
    return true;
}

bool TakeNumber(std::string_view& code, int& number, int low, int high) {
    std::string field;
    // Nine digits at most keep std::stoi in range; a field taken but refused as a number stays off
    // code.
    if (!TakeField(code, field) || field.empty() || field.size() > 9 ||
        field.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    number = std::stoi(field);
    return number >= low && number <= high;
}
