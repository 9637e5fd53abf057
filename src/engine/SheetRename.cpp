// Formulas after a sheet is renamed or deleted: only the sheet parts that
// name it change, so no grid is read.
#include <string>

#include "FormulaPieces.h"
#include "NumberChars.h"
#include "SheetReference.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

namespace {

// The sheet part of the piece at index when it names sheet: a word that may
// name a cell, no function's name.
bool NamesSheet(const std::vector<detail::Piece>& pieces, size_t index, std::string_view sheet,
                char separator, detail::SplitWord& split) {
    const detail::Piece& piece = pieces[index];
    if (!detail::MayBeReference(piece, separator) || detail::NamesFunction(pieces, index)) {
        return false;
    }
    split = detail::SplitSheet(detail::TrimBlanks(piece.text));
    return split.hasSheet && SameSheetName(split.Sheet(), sheet);
}

// The formula with each piece's text written by write(pieces, index, out),
// the text before the first piece kept.
template <typename Write>
std::string Rewritten(std::string_view formula, char decimalSeparator, Write write) {
    const char separator = detail::UsableSeparator(decimalSeparator);
    const std::vector<detail::Piece> pieces = detail::CutFormula(formula, separator);
    if (pieces.empty()) {
        return std::string(formula);
    }
    std::string out(formula.substr(0, pieces.front().op.data() - formula.data()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        out += pieces[i].op;
        write(pieces, separator, i, out);
    }
    return out;
}

// The piece's text with its trimmed word replaced by word.
void Replace(std::string& out, std::string_view raw, std::string_view word) {
    const size_t leading = raw.find_first_not_of(' ');
    out += raw.substr(0, leading);
    out += word;
    out += raw.substr(leading + detail::TrimBlanks(raw).size());
}

}  // namespace

std::string FormulaWithSheetRenamed(std::string_view formula, std::string_view from,
                                    std::string_view to, char decimalSeparator) {
    const std::string part = SheetPart(to);
    return Rewritten(
        formula, decimalSeparator,
        [&](const std::vector<detail::Piece>& pieces, char separator, size_t i, std::string& out) {
            detail::SplitWord split;
            if (!NamesSheet(pieces, i, from, separator, split)) {
                out += pieces[i].text;
                return;
            }
            Replace(out, pieces[i].text, part + std::string(split.cell));
        });
}

std::string FormulaWithSheetDeleted(std::string_view formula, std::string_view sheet,
                                    char decimalSeparator) {
    bool inLostRange = false;  // the piece before ":" was a lost reference
    return Rewritten(
        formula, decimalSeparator,
        [&](const std::vector<detail::Piece>& pieces, char separator, size_t i, std::string& out) {
            const bool secondEnd = inLostRange && pieces[i].op == ":";
            inLostRange = false;
            detail::SplitWord split;
            const bool lost = NamesSheet(pieces, i, sheet, separator, split);
            if (secondEnd && (lost || !split.hasSheet)) {
                // The range's second end goes with its first: one #REF!, so
                // the ":" written before it is taken back.
                out.pop_back();
                const std::string_view raw = pieces[i].text;
                out += raw.substr(raw.find_last_not_of(' ') + 1);
                return;
            }
            if (!lost) {
                out += pieces[i].text;
                return;
            }
            Replace(out, pieces[i].text, "#REF!");
            inLostRange = true;
        });
}

}  // namespace uniFonksiyon
