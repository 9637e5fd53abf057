/*
 * Turns texts, cell positions and stored numbers into the characters written between or inside
 * tags. The two Append functions add to the end of out and keep what it already holds, so a caller
 * can build a part in one string.
 */
#include "XmlWriting.h"

#include <optional>

#include "FormulaTranslation.h"
#include "NumberText.h"

namespace office {

void AppendXml(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\t':
                out += "&#9;";
                break;
            // Written raw, a carriage return would be read back as a line feed.
            case '\r':
                out += "&#13;";
                break;
            default:
                // Without the cast, a signed char would make the bytes of non-ASCII UTF-8
                // negative, and they would be replaced too.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
}

std::string CellAddress(int column, int row) {
    return ColumnName(column) + std::to_string(row + 1);
}

bool AppendFileNumber(std::string& out, std::string_view stored, char decimalSeparator) {
    std::string text;
    // The copy is declared outside this block because stored points into it afterwards. With ','
    // as separator, "3,50" is parsed as "3.50".
    if (decimalSeparator != '.') {
        text = stored;
        for (char& c : text) {
            if (c == decimalSeparator) {
                c = '.';
            }
        }
        stored = text;
    }
    const std::optional<double> value = ParseNumber(stored);
    if (!value) {
        return false;
    }
    AppendShortestNumber(out, *value);
    return true;
}

}  // namespace office
