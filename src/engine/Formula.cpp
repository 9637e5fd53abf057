// Formula evaluation by text substitution: the formula is cut into pieces at
// its operator characters, each reference is replaced by the text of the cell
// it names (a number by itself), each call by the text of its value, and the
// arithmetic text that results is calculated.
//
// formula  = "=" arithmetic
// call     = name "(" argument { ";" argument } ")"   ("," too where the
//            decimal separator is ".")
// argument = range / arithmetic
// range    = reference ":" reference
#include <string>
#include <unordered_set>
#include <vector>

#include "FormulaPieces.h"
#include "Functions.h"
#include "HeaderIndex.h"
#include "NumberChars.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::Argument;
using detail::TrimBlanks;

namespace {

bool IsArgumentSeparator(char c) {
    return c == ';' || c == ',';
}

// Appends text with the regional separator read as the decimal point. Where
// the separator is no point, a number run holding both (1.234,5) is no
// number rather than two.
void AppendNumberText(std::string& arithmetic, std::string_view text, char separator) {
    if (separator == '.') {
        arithmetic.append(text);
        return;
    }
    size_t runFrom = 0;
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == separator) {
            if (++points > 1) {
                size_t runTo = i;
                while (runTo < text.size() &&
                       (detail::IsNumberChar(text[runTo]) || text[runTo] == separator)) {
                    ++runTo;
                }
                throw ENotANumber(std::string(TrimBlanks(text.substr(runFrom, runTo - runFrom))));
            }
        } else if (!detail::IsNumberChar(c)) {
            runFrom = i + 1;
            points = 0;
        }
        arithmetic += c == separator ? '.' : c;
    }
}

// One open call (or, at the bottom of the stack, the formula itself): the
// arithmetic text of its current argument and the arguments it has read.
struct Frame {
    std::string_view name;  // empty for the formula itself
    std::string arithmetic;
    int groups = 0;  // open groups in the current argument
    bool hasRange = false;
    Argument range;
    std::vector<Argument> arguments;
};

class Evaluation {
public:
    Evaluation(const CellGrid& grid, char separator, CellRef self)
        : m_headers(grid), m_grid(grid), m_separator(separator), m_self(self) {
        m_frames.emplace_back();
    }

    // The arithmetic text of the whole formula, with every call worked out.
    std::string Arithmetic(std::string_view formula) {
        const std::vector<std::string_view> pieces = detail::CutFormula(formula, m_separator);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const char next = i + 1 < pieces.size() ? pieces[i + 1].front() : '\0';
            Delimiter(pieces[i].front());
            const std::string_view raw = pieces[i].substr(1);
            if (next == ':') {
                Range(pieces[i], pieces[i + 1],
                      i + 2 < pieces.size() ? pieces[i + 2].front() : '\0');
                ++i;
            } else if (next == '(' && detail::IsFunctionName(TrimLeading(raw))) {
                m_pendingCall = TrimLeading(raw);
                if (!detail::IsKnownFunction(m_pendingCall)) {
                    throw EUnknownFunction(std::string(m_pendingCall));
                }
            } else {
                Operand(pieces[i], TrimBlanks(raw));
            }
        }
        if (m_frames.size() > 1) {
            throw EParenthesis("Unmatched \"(\" of " + std::string(m_frames.back().name));
        }
        return std::move(m_frames.back().arithmetic);
    }

private:
    static std::string_view TrimLeading(std::string_view text) {
        const size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view{} : text.substr(first);
    }

    Frame& Top() { return m_frames.back(); }

    void Delimiter(char c) {
        m_afterCall = false;
        Frame& frame = Top();
        if (c == '=') {
            return;  // joins texts
        }
        if (c == '(' && !m_pendingCall.empty()) {
            m_frames.push_back(Frame{m_pendingCall, {}, 0, false, {}, {}});
            m_pendingCall = {};
            return;
        }
        if (c == '(') {
            ++frame.groups;
        } else if (c == ')' && frame.groups > 0) {
            --frame.groups;
        } else if (c == ')' && !frame.name.empty()) {
            CloseCall();
            return;
        } else if (IsArgumentSeparator(c)) {
            if (frame.name.empty() || frame.groups > 0) {
                throw EFormulaSyntax(std::string("'") + c +
                                     "' separates a function's arguments and stands outside one");
            }
            EndArgument();
            return;
        } else if (c == ':') {
            throw EFormulaSyntax("A range may stand only as a function's argument");
        }
        frame.arithmetic += c;
    }

    void Operand(std::string_view piece, std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (m_afterCall) {
            throw EParenthesis("A number stands directly after \")\"");
        }
        if (Top().hasRange) {
            throw EFormulaSyntax("A range may stand only as a function's argument");
        }
        std::string& arithmetic = Top().arithmetic;
        if (detail::IsNumberLiteral(text, m_separator)) {
            AppendNumberText(arithmetic, text, m_separator);
            return;
        }
        const CellRef cell = Resolve(piece, text);
        const std::string_view shown = m_grid.Cells(cell.column, cell.row);
        if (shown.empty()) {
            arithmetic += '0';
            return;
        }
        if (const char* meaning = MarkerMeaning(shown)) {
            throw ECellShowsError(detail::CellName(m_grid, cell), std::string(shown), meaning);
        }
        AppendNumberText(arithmetic, shown, m_separator);
    }

    // The cell a reference piece names; throws when it names none or the
    // formula's own cell.
    CellRef Resolve(std::string_view piece, std::string_view text) {
        const CellRef cell = detail::ResolveReference(piece, m_headers);
        if (cell.column <= 0 || cell.row <= 0) {
            throw EInvalidReference(std::string(text));
        }
        if (cell == m_self) {
            throw ECircularReference(detail::CellName(m_grid, cell));
        }
        return cell;
    }

    // first ":" second, which must make a whole argument of a call.
    void Range(std::string_view first, std::string_view second, char after) {
        Frame& frame = Top();
        const bool wholeArgument = !frame.name.empty() && frame.groups == 0 &&
                                   TrimBlanks(frame.arithmetic).empty() && !frame.hasRange &&
                                   (after == ')' || IsArgumentSeparator(after));
        if (!wholeArgument) {
            throw EFormulaSyntax("A range may stand only as a function's argument");
        }
        const CellRef from = Resolve(first, TrimBlanks(first.substr(1)));
        const CellRef to = Resolve(second, TrimBlanks(second.substr(1)));
        if (m_self.row > 0 && Inside(m_self, from, to)) {
            throw ECircularReference(detail::CellName(m_grid, m_self));
        }
        frame.hasRange = true;
        frame.range = Argument{true, 0, from, to};
    }

    static bool Inside(CellRef cell, CellRef from, CellRef to) {
        return cell.column >= std::min(from.column, to.column) &&
               cell.column <= std::max(from.column, to.column) &&
               cell.row >= std::min(from.row, to.row) && cell.row <= std::max(from.row, to.row);
    }

    void EndArgument() {
        Frame& frame = Top();
        if (frame.hasRange) {
            frame.arguments.push_back(frame.range);
        } else if (TrimBlanks(frame.arithmetic).empty()) {
            throw EMissingOperand("Missing argument of " + std::string(frame.name));
        } else {
            frame.arguments.push_back(Argument{false, Calculate(frame.arithmetic), {}, {}});
        }
        frame.arithmetic.clear();
        frame.hasRange = false;
    }

    void CloseCall() {
        if (!(Top().arguments.empty() && TrimBlanks(Top().arithmetic).empty() && !Top().hasRange)) {
            EndArgument();
        }
        const Frame& frame = Top();
        const Extended value =
            detail::CallFunction(frame.name, frame.arguments, m_grid, m_separator);
        m_frames.pop_back();
        Top().arithmetic += detail::ExactText(value);
        m_afterCall = true;
    }

    detail::HeaderLookup m_headers;
    const CellGrid& m_grid;
    char m_separator;
    CellRef m_self;
    std::vector<Frame> m_frames;
    std::string_view m_pendingCall;
    bool m_afterCall = false;
};

struct CellRefHash {
    size_t operator()(const CellRef& cell) const {
        return std::hash<long long>{}((static_cast<long long>(cell.column) << 32) ^ cell.row);
    }
};

}  // namespace

std::string EvaluateFormula(std::string_view formula, const CellGrid& grid, char decimalSeparator,
                            CellRef cell) {
    const char separator = detail::UsableSeparator(decimalSeparator);
    Evaluation evaluation(grid, separator, cell);
    return FormatGeneral(Calculate(evaluation.Arithmetic(formula)), separator);
}

std::vector<CellBlock> FormulaBlocks(std::string_view formula, const CellGrid& grid,
                                     char decimalSeparator) {
    const char separator = detail::UsableSeparator(decimalSeparator);
    detail::HeaderLookup headers(grid);
    std::vector<CellBlock> blocks;
    const auto resolve = [&](std::string_view piece) {
        const std::string_view rest = TrimBlanks(piece.substr(1));
        if (rest.empty() || detail::IsNumberLiteral(rest, separator)) {
            return CellRef{};
        }
        return detail::ResolveReference(piece, headers);
    };
    const auto valid = [](CellRef cell) { return cell.column > 0 && cell.row > 0; };
    const std::vector<std::string_view> pieces = detail::CutFormula(formula, separator);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CellRef first = resolve(pieces[i]);
        if (i + 1 < pieces.size() && pieces[i + 1].front() == ':') {
            const CellRef second = resolve(pieces[++i]);
            if (valid(first) && valid(second)) {
                blocks.push_back({std::min(first.column, second.column),
                                  std::min(first.row, second.row),
                                  std::max(first.column, second.column),
                                  std::max(first.row, second.row)});
            }
        } else if (valid(first)) {
            blocks.push_back({first.column, first.row, first.column, first.row});
        }
    }
    return blocks;
}

std::vector<CellRef> FormulaReferences(std::string_view formula, const CellGrid& grid,
                                       char decimalSeparator) {
    std::vector<CellRef> cells;
    std::unordered_set<CellRef, CellRefHash> seen;
    for (const CellBlock& block : FormulaBlocks(formula, grid, decimalSeparator)) {
        for (int column = block.Left; column <= block.Right; ++column) {
            for (int row = block.Top; row <= block.Bottom; ++row) {
                if (seen.insert({column, row}).second) {
                    cells.push_back({column, row});
                }
            }
        }
    }
    return cells;
}

}  // namespace uniFonksiyon
