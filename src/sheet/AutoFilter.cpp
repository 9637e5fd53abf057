/*
 * Works out which rows an auto filter hides, and turns a filter into a text code and back. The
 * block's top row is its header: the loops over rows start one below it, so it is never filtered.
 * RowsFilteredOut tests each condition by itself and collects the rows that fail at least one, so
 * a row stays only when all conditions keep it. FilteredLayout applies that to a layout, keeping
 * the rows the filter hid apart from those hidden already. AutoFilterCode and AutoFilterFromCode
 * must change together, as one reads what the other writes.
 */
#include "AutoFilter.h"

#include <algorithm>
#include <cctype>

#include "CodeNumbers.h"
#include "SheetLayout.h"

namespace {

using uniFonksiyon::CellBlock;
using uniFonksiyon::CellGrid;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

std::optional<long double> NumberOf(std::string_view text, char decimalSeparator) {
    if (text.empty() || !uniFonksiyon::IsNumberText(text, decimalSeparator)) {
        return std::nullopt;
    }
    // TextToNumber is given the number with a point: with a comma as separator, 3,5 becomes 3.5.
    std::string plain(text);
    if (decimalSeparator != '.') {
        std::replace(plain.begin(), plain.end(), decimalSeparator, '.');
    }
    try {
        return uniFonksiyon::TextToNumber(plain);
    } catch (...) {
        return std::nullopt;  // a number shape the engine still refuses reads as a text
    }
}

// The rows column keeps under a top-or-bottom condition: those whose number
// is among the Count largest (smallest), ties kept together.
std::set<int> TopRows(const TColumnFilter& condition, int column, const CellBlock& block,
                      const CellGrid& cells, char decimalSeparator) {
    // Rows whose cell is no number are not collected, so a top-or-bottom condition hides them
    // whatever its Count.
    std::vector<std::pair<long double, int>> numbers;
    for (int row = block.Top + 1; row <= block.Bottom; ++row) {
        if (const auto number = NumberOf(cells.Cells(column, row), decimalSeparator)) {
            numbers.emplace_back(*number, row);
        }
    }
    std::sort(numbers.begin(), numbers.end(), [&](const auto& a, const auto& b) {
        return condition.Bottom ? a.first < b.first : a.first > b.first;
    });
    std::set<int> kept;
    const std::size_t count = static_cast<std::size_t>(std::max(condition.Count, 0));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Past Count, a row still stays while it equals the last one counted. With 9, 7, 7, 5 and
        // Count 2, the second 7 matches numbers[1] and is kept, and 5 ends the loop. With Count 0
        // the test for i == 0 stops at once, before count - 1 could wrap around.
        if (i >= count && (i == 0 || numbers[i].first != numbers[count - 1].first)) {
            break;
        }
        kept.insert(numbers[i].second);
    }
    return kept;
}

// The characters a code holds unescaped. Neither % nor the separators | : , and ' may join them,
// or Parts and Decoded would misread the codes.
bool Plain(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

// A text with every character but letters, digits and -_. written %XX, so
// that no separator of the codes can be in it.
std::string Encoded(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string code;
    for (const char c : text) {
        if (Plain(c)) {
            code += c;
        } else {
            // Goes byte by byte: a space becomes %20, and a character of two UTF-8 bytes becomes
            // two escapes. The byte is unsigned because a negative char would index outside kHex.
            const auto byte = static_cast<unsigned char>(c);
            code += '%';
            code += kHex[byte >> 4];
            code += kHex[byte & 15];
        }
    }
    return code;
}

std::optional<std::string> Decoded(std::string_view code) {
    std::string text;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '%') {
            // A character that Encoded would have escaped makes the whole code invalid.
            if (!Plain(code[i])) {
                return std::nullopt;
            }
            text += code[i];
            continue;
        }
        // An escape needs two characters after its %. For %20 alone, i + 2 is 2 and below the size
        // of 3; a %2 at the end is refused.
        const auto byte =
            i + 2 < code.size() ? CodeNumber<int>(code.substr(i + 1, 2), 16) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        text += static_cast<char>(*byte);
        i += 2;
    }
    return text;
}

// Gives one part more than there are separators, so the result is never empty and callers may read
// element 0 unchecked; an empty text gives one empty part. The parts are views into text and must
// not outlive it.
std::vector<std::string_view> Parts(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text = text.substr(end + 1);
    }
}

}  // namespace

std::set<int> RowsFilteredOut(const TAutoFilter& filter, const CellGrid& cells,
                              char decimalSeparator) {
    const CellBlock& block = filter.Block;
    std::set<int> out;
    for (const auto& [column, condition] : filter.Conditions) {
        if (condition.Kind == TColumnFilter::TKind::Top) {
            const std::set<int> kept = TopRows(condition, column, block, cells, decimalSeparator);
            for (int row = block.Top + 1; row <= block.Bottom; ++row) {
                if (kept.count(row) == 0) {
                    out.insert(row);
                }
            }
            continue;
        }
        const std::string wanted = Lowered(condition.Text);
        for (int row = block.Top + 1; row <= block.Bottom; ++row) {
            const std::string_view text = cells.Cells(column, row);
            // Values compares the cell's exact text, case included, so an empty Shown hides every
            // row below the header. Contains ignores case, and an empty wanted is found in any
            // text, so it hides nothing.
            const bool kept = condition.Kind == TColumnFilter::TKind::Values
                                  ? condition.Shown.count(std::string(text)) != 0
                                  : Lowered(text).find(wanted) != std::string::npos;
            if (!kept) {
                out.insert(row);
            }
        }
    }
    return out;
}

std::vector<std::string> ColumnValues(const TAutoFilter& filter, int column, const CellGrid& cells,
                                      char decimalSeparator) {
    std::set<std::string> distinct;
    // The filter's conditions are not looked at, so values from rows it hides are listed too.
    for (int row = filter.Block.Top + 1; row <= filter.Block.Bottom; ++row) {
        distinct.insert(std::string(cells.Cells(column, row)));
    }
    std::vector<std::string> values(distinct.begin(), distinct.end());
    // Puts numbers first, by value, then texts without regard to case, then the empty text: 9, 10,
    // A, b and the empty one. The text itself ends the tuple to give a fixed order to values equal
    // until then, such as a and A.
    const auto rank = [&](const std::string& text) {
        const auto number = NumberOf(text, decimalSeparator);
        return std::tuple(text.empty() ? 2
                          : number     ? 0
                                       : 1,
                          number.value_or(0), Lowered(text), text);
    };
    std::sort(values.begin(), values.end(),
              [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return values;
}

TSheetLayout FilteredLayout(TSheetLayout layout, std::optional<TAutoFilter> filter,
                            const CellGrid& cells, char decimalSeparator) {
    // The old filter's rows are shown again before the new one is applied; otherwise they would
    // count as already hidden below, and no later filter change would bring them back.
    for (const int row : layout.FilteredRows) {
        layout.HiddenRows.erase(row);
    }
    layout.FilteredRows.clear();
    if (filter) {
        for (const int row : RowsFilteredOut(*filter, cells, decimalSeparator)) {
            // insert reports whether the row was still visible. One hidden already is not noted in
            // FilteredRows and so stays hidden when the filter goes: with row 3 hidden and a
            // filter rejecting 3 and 5, HiddenRows becomes 3 and 5, FilteredRows 5 alone.
            if (layout.HiddenRows.insert(row).second) {
                layout.FilteredRows.insert(row);
            }
        }
    }
    // Moved last, as the loop above still reads it.
    layout.Filter = std::move(filter);
    return layout;
}

std::string AutoFilterCode(const TAutoFilter& filter) {
    const CellBlock& block = filter.Block;
    // A code looks like 1:1:3:20|2:v:'a,'b|3:t:10:b, with the block as left, top, right and
    // bottom, then a piece for each condition, led by its column.
    std::string code = std::to_string(block.Left) + ":" + std::to_string(block.Top) + ":" +
                       std::to_string(block.Right) + ":" + std::to_string(block.Bottom);
    for (const auto& [column, condition] : filter.Conditions) {
        code += "|" + std::to_string(column) + ":";
        switch (condition.Kind) {
            case TColumnFilter::TKind::Values: {
                code += "v:";
                std::string values;
                for (const std::string& text : condition.Shown) {
                    // The quote before each value tells a list holding just the empty text,
                    // written as a lone quote, from a list with no values, written as nothing.
                    values += (values.empty() ? "'" : ",'") + Encoded(text);
                }
                code += values;
                break;
            }
            case TColumnFilter::TKind::Top:
                code += "t:" + std::to_string(condition.Count) + (condition.Bottom ? ":b" : ":t");
                break;
            case TColumnFilter::TKind::Contains:
                code += "c:" + Encoded(condition.Text);
                break;
        }
    }
    return code;
}

std::optional<TAutoFilter> AutoFilterFromCode(std::string_view code) {
    const std::vector<std::string_view> pieces = Parts(code, '|');
    const std::vector<std::string_view> ends = Parts(pieces[0], ':');
    if (ends.size() != 4) {
        return std::nullopt;
    }
    int line[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = CodeNumber<int>(ends[static_cast<std::size_t>(i)]);
        if (!value || *value < 1) {
            return std::nullopt;
        }
        line[i] = *value;
    }
    TAutoFilter filter;
    // line holds left, top, right and bottom, as AutoFilterCode writes them, so CellBlock's
    // members must be declared in that order.
    filter.Block = {line[0], line[1], line[2], line[3]};
    if (filter.Block.Left > filter.Block.Right || filter.Block.Top > filter.Block.Bottom) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::vector<std::string_view> parts = Parts(pieces[i], ':');
        const auto column = CodeNumber<int>(parts[0]);
        // Even an empty piece has a parts[0]. Every kind of condition has at least three parts, so
        // parts[1] and parts[2] can be read below.
        if (!column || *column < filter.Block.Left || *column > filter.Block.Right ||
            parts.size() < 3) {
            return std::nullopt;
        }
        TColumnFilter condition;
        // This branch leaves Kind as a new TColumnFilter has it, so that default must stay Values.
        if (parts[1] == "v" && parts.size() == 3) {
            // A list with no values needs its own case: Parts would return one empty value, which
            // is refused below for want of a quote.
            for (const std::string_view value :
                 parts[2].empty() ? std::vector<std::string_view>{} : Parts(parts[2], ',')) {
                const auto text =
                    value.empty() || value[0] != '\'' ? std::nullopt : Decoded(value.substr(1));
                if (!text) {
                    return std::nullopt;
                }
                condition.Shown.insert(*text);
            }
        } else if (parts[1] == "t" && parts.size() == 4 && (parts[3] == "t" || parts[3] == "b")) {
            const auto count = CodeNumber<int>(parts[2]);
            if (!count || *count < 1) {
                return std::nullopt;
            }
            condition.Kind = TColumnFilter::TKind::Top;
            condition.Count = *count;
            condition.Bottom = parts[3] == "b";
        } else if (parts[1] == "c" && parts.size() == 3) {
            const auto text = Decoded(parts[2]);
            if (!text) {
                return std::nullopt;
            }
            condition.Kind = TColumnFilter::TKind::Contains;
            condition.Text = *text;
        } else {
            return std::nullopt;
        }
        // When a code names a column twice, the later condition replaces the earlier.
        filter.Conditions[*column] = std::move(condition);
    }
    return filter;
}
