// The functions: SUM, AVERAGE, MIN, MAX and COUNT over numbers and ranges,
// ABS and ROUND of one number. In a range a cell counts when its shown text
// reads as a number; empty cells and texts are skipped, and a cell showing a
// marker makes the call fail with that marker.
#include "Functions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DateFunctions.h"
#include "HeaderIndex.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

enum class Kind { Sum, Average, Min, Max, Count, Abs, Round };

struct Function {
    std::string_view name;
    Kind kind;
    size_t fewest;
    size_t most;  // 0: any number
    bool takesRanges;
};

constexpr Function kFunctions[] = {
    {"SUM", Kind::Sum, 1, 0, true},      {"AVERAGE", Kind::Average, 1, 0, true},
    {"MIN", Kind::Min, 1, 0, true},      {"MAX", Kind::Max, 1, 0, true},
    {"COUNT", Kind::Count, 1, 0, true},  {"ABS", Kind::Abs, 1, 1, false},
    {"ROUND", Kind::Round, 2, 2, false},
};

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const Function* Find(std::string_view name) {
    for (const auto& function : kFunctions) {
        if (function.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), function.name.begin(),
                       [](char a, char b) { return Upper(a) == b; })) {
            return &function;
        }
    }
    return nullptr;
}

// number = [sign] run [exponent] { "%" }   blanks at either end
// where the run holds digits, blanks and at most one decimal point (either
// "." or the separator). The value of a cell's text that reads as a number.
bool ReadsAsNumber(std::string_view text, char separator, Extended& value) {
    text = TrimBlanks(text);
    size_t end = text.size();
    int percents = 0;
    while (end > 0 && text[end - 1] == '%') {
        --end;
        ++percents;
    }
    text = TrimBlanks(text.substr(0, end));
    const int length = static_cast<int>(text.size());
    int position = IsSign(CharAt(text, 1)) ? 2 : 1;
    const int from = position;
    int points = 0;
    bool digit = false;
    for (char c = CharAt(text, position); IsNumberChar(c) || c == separator;
         c = CharAt(text, ++position)) {
        points += c == '.' || c == separator ? 1 : 0;
        digit = digit || IsDigit(c);
    }
    if (!digit || points > 1) {
        return false;
    }
    if (TakesExponent(text, from, position - 1)) {
        position += ExponentLength(text, position);
    }
    if (position <= length) {
        return false;
    }
    if (separator == '.' || text.find(separator) == std::string_view::npos) {
        value = TextToNumber(text);
    } else {
        std::string dotted(text);
        std::replace(dotted.begin(), dotted.end(), separator, '.');
        value = TextToNumber(dotted);
    }
    for (int i = 0; i < percents; ++i) {
        value = KeepNineDecimals(value / 100);
    }
    return true;
}

// Calls visit(number) for every number among the arguments.
template <typename Visit>
void ForEachNumber(const std::vector<Argument>& arguments, const CellGrid& grid, char separator,
                   Visit visit) {
    for (const auto& argument : arguments) {
        if (!argument.isRange) {
            visit(argument.value);
            continue;
        }
        const int left = std::min(argument.from.column, argument.to.column);
        const int right = std::max(argument.from.column, argument.to.column);
        const int top = std::min(argument.from.row, argument.to.row);
        const int bottom = std::max(argument.from.row, argument.to.row);
        for (int column = left; column <= right; ++column) {
            for (int row = top; row <= bottom; ++row) {
                const std::string_view text = grid.Cells(column, row);
                if (text.empty()) {
                    continue;
                }
                if (const char* meaning = MarkerMeaning(text)) {
                    throw ECellShowsError(CellName(grid, {column, row}), std::string(text),
                                          meaning);
                }
                Extended value = 0;
                if (ReadsAsNumber(text, separator, value)) {
                    visit(value);
                }
            }
        }
    }
}

// x rounded half away from zero to places decimals (tens, hundreds, ... for
// negative places), judged by the 18 significant digits x holds.
Extended Round(Extended x, Extended places) {
    if (x == 0 || !(std::fabs(places) < 10000)) {
        return places > 0 ? x : 0;
    }
    const auto [digits, exponent] = PrintScientific(std::fabs(x));
    const long keep = exponent + 1 + static_cast<long>(std::trunc(places));
    if (keep >= static_cast<long>(digits.size())) {
        return x;
    }
    if (keep < 0) {
        return 0;
    }
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    if (digits[static_cast<size_t>(keep)] >= '5') {
        IncrementDigits(kept);
    }
    const Extended magnitude = TextToNumber(kept + "E" + std::to_string(exponent + 1 - keep));
    return x < 0 ? -magnitude : magnitude;
}

}  // namespace

bool IsKnownFunction(std::string_view name) {
    return Find(name) != nullptr || IsDateFunction(name);
}

Extended CallFunction(std::string_view name, const std::vector<Argument>& arguments,
                      const CellGrid& grid, char separator) {
    if (IsDateFunction(name)) {
        return CallDateFunction(name, arguments);
    }
    const Function* function = Find(name);
    if (function == nullptr) {
        throw EUnknownFunction(std::string(name));
    }
    const std::string canonical(function->name);
    if (arguments.size() < function->fewest ||
        (function->most != 0 && arguments.size() > function->most)) {
        throw EFormulaSyntax(function->most == 0 ? canonical + " needs at least one argument"
                             : function->most == 1
                                 ? canonical + " takes one argument"
                                 : canonical + " takes " + std::to_string(function->most) +
                                       " arguments");
    }
    if (!function->takesRanges) {
        for (const auto& argument : arguments) {
            if (argument.isRange) {
                throw EFormulaSyntax(canonical + " takes numbers, not a range");
            }
        }
    }
    switch (function->kind) {
        case Kind::Abs:
            return std::fabs(arguments[0].value);
        case Kind::Round:
            return Round(arguments[0].value, arguments[1].value);
        default:
            break;
    }
    Extended total = 0;
    Extended least = 0;
    Extended most = 0;
    long count = 0;
    ForEachNumber(arguments, grid, separator, [&](Extended value) {
        total = count == 0 ? value : DecimalSum(total, value);
        least = count == 0 ? value : std::min(least, value);
        most = count == 0 ? value : std::max(most, value);
        ++count;
    });
    switch (function->kind) {
        case Kind::Sum:
            return total;
        case Kind::Average:
            if (count == 0) {
                throw EZeroDivide();
            }
            return KeepNineDecimals(total / static_cast<Extended>(count));
        case Kind::Min:
            return least;
        case Kind::Max:
            return most;
        default:
            return static_cast<Extended>(count);
    }
}

}  // namespace uniFonksiyon::detail
