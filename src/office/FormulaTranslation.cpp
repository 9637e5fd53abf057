// Translating walks the tokens of FormulaTokens.h once, rewriting separators,
// numbers and references and noting the first thing gridcalc cannot work out.
#include "FormulaTranslation.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "FormulaLanguage.h"
#include "FormulaTokens.h"
#include "engine/uniFonksiyon.h"

namespace office {
namespace {

using namespace detail;

// Works byte by byte, so the result is as long as the text; FromFile counts on that when it cuts a
// prefix off the original spelling by length. The cast to unsigned char is needed because toupper
// is undefined for other negative values than EOF.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// Office Open XML writes a function newer than its first version with this
// prefix (the reader takes such prefixes off); the engine's table says which.
constexpr std::string_view kNewerFunctionPrefix = "_xlfn.";
bool IsPrefixedInOfficeOpenXml(std::string_view name) {
    const uniFonksiyon::FunctionFacts* facts = uniFonksiyon::FindFunctionFacts(name);
    return facts != nullptr && facts->NewerInOfficeOpenXml;
}

// A function's name in OpenDocument's formulas where it differs from
// gridcalc's (FORMULA for FORMULATEXT), and gridcalc's for such a name.
std::string_view OpenDocumentName(std::string_view name) {
    const uniFonksiyon::FunctionFacts* facts = uniFonksiyon::FindFunctionFacts(name);
    return facts != nullptr ? facts->OpenDocumentName : name;
}
std::string_view FromOpenDocumentName(std::string_view name) {
    for (const uniFonksiyon::FunctionFacts& facts : uniFonksiyon::AllFunctions()) {
        if (facts.OpenDocumentName != facts.Name && facts.OpenDocumentName == name) {
            return facts.Name;
        }
    }
    return name;
}

// Swaps the decimal separator inside one number token; when from and to are the same, the text
// comes back as it was.
std::string Number(std::string_view text, char from, char to) {
    std::string number(text);
    for (char& c : number) {
        if (c == from) {
            c = to;
        }
    }
    return number;
}

// A sheet's name as a file spells it before "!" (Office Open XML) or "."
// (OpenDocument, after an optional "$"): bare, or quoted with "''" inside.
std::string SheetNameOf(std::string_view spelled) {
    if (spelled.starts_with('$')) {
        spelled.remove_prefix(1);
    }
    if (spelled.size() < 2 || spelled.front() != '\'') {
        return std::string(spelled);
    }
    std::string name;
    for (std::size_t i = 1; i + 1 < spelled.size(); ++i) {
        name += spelled[i];
        if (spelled[i] == '\'') {
            ++i;
        }
    }
    return name;
}

// One OpenDocument reference in brackets, [.A1], [.A1:.B2] or
// [$Rates.A1:.B2], as A1, A1:B2 or Rates!A1:B2: a range's second end names
// the first's sheet or none. nullopt when it is no cell range, or a range
// across sheets.
std::optional<std::string> FromBracket(std::string_view bracket) {
    std::string out;
    std::optional<std::string> firstSheet;
    for (const TBracketPart& part : BracketParts(bracket)) {
        if (part.Sheet.empty()) {
            return std::nullopt;
        }
        if (part.NamesSheet()) {
            const std::string name = SheetNameOf(part.Sheet.substr(0, part.Sheet.size() - 1));
            if (!firstSheet) {
                firstSheet = name;
                out += uniFonksiyon::SheetPart(name);
            } else if (!uniFonksiyon::SameSheetName(*firstSheet, name)) {
                return std::nullopt;
            }
        }
        const std::optional<TCellRef> ref = ParseCellRef(part.Address);
        if (!ref) {
            return std::nullopt;
        }
        out += RefText(*ref);
        if (part.ColonAfter) {
            out += ':';
        }
        firstSheet = firstSheet.value_or(std::string());
    }
    return out;
}

// Decides what a bracket and a bare word mean in FromFile, and which separator and spellings
// ToFile writes.
enum class TFileLanguage { OfficeOpenXml, OpenDocument };

// Whether token i is directly followed by "!": it is then a sheet part.
bool BangAfter(const std::vector<TToken>& tokens, std::size_t i) {
    return i + 1 < tokens.size() && tokens[i + 1].Kind == TKind::Bang;
}

// Whether token i begins a range of sheets, Jan:Mar! or 'Jan':'Mar'!.
bool StartsSheetRange(const std::vector<TToken>& tokens, std::size_t i) {
    return i + 2 < tokens.size() && tokens[i + 1].Kind == TKind::Colon &&
           (tokens[i + 2].Kind == TKind::Word || tokens[i + 2].Kind == TKind::Quoted) &&
           BangAfter(tokens, i + 2);
}

TTranslation FromFile(std::string_view formula, TFileLanguage language, char decimal) {
    const std::vector<TToken> tokens = Tokenize(formula, '.');
    TTranslation result;
    std::string out = "=";
    std::string problem;
    // For each open parenthesis, the function it calls ("" for grouping).
    std::vector<std::string> calls;
    const auto note = [&problem](std::string what) {
        if (problem.empty()) {
            problem = std::move(what);
        }
    };
    // A sheet part, Rates! or 'My notes'!, spelled as gridcalc spells it.
    const auto sheetPart = [&](std::size_t i) {
        out += uniFonksiyon::SheetPart(SheetNameOf(tokens[i].Text));
    };
    std::string pendingCall;
    // Inside an array constant, its marks: Office Open XML parts columns by
    // "," and rows by ";", OpenDocument columns by ";" and rows by "|";
    // gridcalc parts rows by ";" and columns by "," ("." where the decimal
    // separator is ",").
    bool inArray = false;
    const char columnMark = decimal == ',' ? '.' : ',';
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        const TToken* next = NextToken(tokens, i);
        switch (t.Kind) {
            case TKind::Number:
                out += Number(t.Text, '.', decimal);
                continue;
            case TKind::Word: {
                const std::string name = Upper(t.Text);
                if (StartsSheetRange(tokens, i)) {
                    note("a range across sheets");
                } else if (next != nullptr && next->Kind == TKind::Open) {
                    std::string shown = name;
                    for (const std::string_view prefix : {"_XLFN.", "_XLWS.", "COM.MICROSOFT."}) {
                        if (shown.starts_with(prefix)) {
                            shown.erase(0, prefix.size());
                        }
                    }
                    const bool renamed = language == TFileLanguage::OpenDocument &&
                                         FromOpenDocumentName(shown) != shown;
                    if (renamed) {
                        shown = std::string(FromOpenDocumentName(shown));
                    }
                    if (!KnownFunction(shown)) {
                        note(shown + ", which gridcalc lacks");
                    }
                    pendingCall = shown;
                    if (renamed) {
                        out += shown;
                        continue;
                    }
                    // A function newer than the format's first version comes
                    // with a prefix gridcalc's language does not write.
                    if (shown.size() != name.size()) {
                        out += t.Text.substr(name.size() - shown.size());
                        continue;
                    }
                } else if (BangAfter(tokens, i) && language == TFileLanguage::OfficeOpenXml) {
                    sheetPart(i);
                    ++i;  // the "!"
                    continue;
                } else if (next != nullptr && next->Kind == TKind::Bracket) {
                    note("a table reference");
                } else if (name == "TRUE" || name == "FALSE") {
                    // The truth values, as gridcalc writes them too.
                } else if (language == TFileLanguage::OpenDocument || !ParseCellRef(t.Text)) {
                    // OpenDocument brackets every reference: a bare word
                    // there is a name, even one spelled like a cell. A name
                    // gridcalc's rules allow reads as the workbook defines
                    // it; a whole line (A:A) and any other stays kept.
                    const bool line = (next != nullptr && next->Kind == TKind::Colon) ||
                                      (i > 0 && tokens[i - 1].Kind == TKind::Colon);
                    if (line || !uniFonksiyon::DefinedNameRefusal(t.Text).empty()) {
                        note("the name " + std::string(t.Text));
                    }
                }
                break;
            }
            case TKind::Quoted:
                if (BangAfter(tokens, i) && language == TFileLanguage::OfficeOpenXml) {
                    sheetPart(i);
                    ++i;  // the "!"
                    continue;
                }
                note(StartsSheetRange(tokens, i) ? "a range across sheets"
                                                 : "the name " + std::string(t.Text));
                break;
            case TKind::Bracket:
                if (language == TFileLanguage::OpenDocument) {
                    const std::optional<std::string> range = FromBracket(t.Text);
                    if (!range) {
                        note("the reference " + std::string(t.Text));
                    } else {
                        out += *range;
                        continue;
                    }
                } else {
                    note("a table reference");
                }
                break;
            case TKind::Open:
                calls.push_back(std::exchange(pendingCall, {}));
                break;
            case TKind::Close:
                if (!calls.empty()) {
                    calls.pop_back();
                }
                break;
            case TKind::Separator:
                if (inArray) {
                    const bool column =
                        t.Text == (language == TFileLanguage::OpenDocument ? ";" : ",");
                    out += column ? columnMark : ';';
                    continue;
                }
                if (calls.empty() || calls.back().empty()) {
                    note("a union of ranges");
                    break;
                }
                out += ';';
                continue;
            case TKind::Operator:
                break;  // every operator a formula is read with is gridcalc's too
            case TKind::ErrorValue:
                note("the error value " + std::string(t.Text));
                break;
            case TKind::Brace:
                inArray = t.Text == "{";
                break;
            case TKind::Other:
                if (inArray && language == TFileLanguage::OpenDocument && t.Text == "|") {
                    out += ';';
                    continue;
                }
                note("the character " + std::string(t.Text));
                break;
            case TKind::Space:
            case TKind::String:
            case TKind::Colon:
            case TKind::Bang:
                break;
        }
        out += t.Text;
    }
    if (!problem.empty()) {
        result.Reason = problem + ": kept as the file had it";
    } else {
        result.Formula = std::move(out);
    }
    return result;
}

std::string ToFile(std::string_view formula, TFileLanguage language, char decimal) {
    if (formula.starts_with('=')) {
        formula.remove_prefix(1);
    }
    const std::vector<TToken> tokens = Tokenize(formula, decimal);
    const bool ods = language == TFileLanguage::OpenDocument;
    std::string out = ods ? "of:=" : "";
    bool inArray = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        switch (t.Kind) {
            case TKind::Number:
                out += Number(t.Text, decimal, '.');
                break;
            case TKind::Separator:
                if (inArray && t.Text == ";") {
                    out += ods ? '|' : ';';  // between an array's rows
                } else if (inArray) {
                    out += ods ? ';' : ',';  // between its columns
                } else {
                    out += ods ? ';' : ',';
                }
                break;
            case TKind::Brace:
                inArray = t.Text == "{";
                out += t.Text;
                break;
            case TKind::Other:
                // "." parts an array's columns where the decimal separator is ",".
                out += inArray && decimal == ',' && t.Text == "." ? (ods ? ";" : ",") : t.Text;
                break;
            case TKind::Quoted:
            case TKind::Word: {
                // reference = [sheet "!"] cell; the sheet part spelled anew,
                // so that each file reads it (a name of digits is quoted).
                std::string sheet;
                if (BangAfter(tokens, i) && i + 2 < tokens.size() &&
                    tokens[i + 2].Kind == TKind::Word && ParseCellRef(tokens[i + 2].Text)) {
                    sheet = uniFonksiyon::SheetPart(SheetNameOf(t.Text));
                    sheet.pop_back();  // the "!"
                    if (!ods) {
                        out += sheet + "!";
                        i += 1;
                        break;
                    }
                    i += 2;
                }
                const TToken& cell = tokens[i];
                if (ods && ParseCellRef(cell.Text)) {
                    // range = reference [":" reference]: one bracket for both ends.
                    out += sheet.empty() ? "[." : "[$" + sheet + ".";
                    out += cell.Text;
                    if (i + 2 < tokens.size() && tokens[i + 1].Kind == TKind::Colon &&
                        tokens[i + 2].Kind == TKind::Word && ParseCellRef(tokens[i + 2].Text)) {
                        out += ":.";
                        out += tokens[i + 2].Text;
                        i += 2;
                    }
                    out += ']';
                    break;
                }
                if (t.Kind == TKind::Quoted) {
                    out += t.Text;
                    break;
                }
                const bool call = i + 1 < tokens.size() && tokens[i + 1].Kind == TKind::Open;
                const std::string name = Upper(t.Text);
                if (ods && !call && !inArray && (name == "TRUE" || name == "FALSE")) {
                    // OpenDocument's truth values are functions, but in an
                    // array constant words.
                    out += t.Text;
                    out += "()";
                    break;
                }
                if (!ods && call && IsPrefixedInOfficeOpenXml(name)) {
                    out += kNewerFunctionPrefix;
                    if (uniFonksiyon::FindFunctionFacts(name)->WorksheetPrefix) {
                        out += "_xlws.";
                    }
                }
                if (ods && call && OpenDocumentName(name) != name) {
                    out += OpenDocumentName(name);
                    break;
                }
                out += t.Text;
                break;
            }
            default:
                out += t.Text;
                break;
        }
    }
    return out;
}

}  // namespace

// Reads the letters as digits from 1 to 26, in either case. XFD gives 24*676 + 6*26 + 4 = 16384,
// hence index 16383; XFE is past the last column and gives -1. Three letters at most also keep the
// sum far from overflow.
int ColumnIndex(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) {
        return -1;
    }
    int index = 0;
    for (const char c : letters) {
        const int letter = std::toupper(static_cast<unsigned char>(c)) - 'A';
        if (letter < 0 || letter >= 26) {
            return -1;
        }
        index = index * 26 + letter + 1;
    }
    return index <= kMaxColumns ? index - 1 : -1;
}

// The inverse of ColumnIndex, last letter first. There is no zero digit, hence n - 1 at each step:
// index 27 starts with n = 28, gives B, then n = 1 gives A, so AB. A negative index gives an empty
// name.
std::string ColumnName(int index) {
    std::string name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

TTranslation FromOfficeOpenXml(std::string_view formula, char decimalSeparator) {
    return FromFile(formula, TFileLanguage::OfficeOpenXml, decimalSeparator);
}

TTranslation FromOpenDocument(std::string_view formula, char decimalSeparator) {
    if (formula.starts_with("of:=")) {
        formula.remove_prefix(4);
    } else if (formula.starts_with('=')) {
        formula.remove_prefix(1);
    } else {
        // Reached by any other prefix and by an empty formula; Formula stays empty.
        return {{}, "a formula in another language: kept as the file had it"};
    }
    return FromFile(formula, TFileLanguage::OpenDocument, decimalSeparator);
}

std::string ToOfficeOpenXml(std::string_view formula, char decimalSeparator) {
    return ToFile(formula, TFileLanguage::OfficeOpenXml, decimalSeparator);
}

std::string ToOpenDocument(std::string_view formula, char decimalSeparator) {
    return ToFile(formula, TFileLanguage::OpenDocument, decimalSeparator);
}

// The result is still Office Open XML: separators, numbers and spaces are copied as they stand.
// Moved by 1 column and 2 rows, $A1+B$2 becomes $A3+C$2.
std::string ShiftOfficeOpenXml(std::string_view formula, int columns, int rows) {
    std::string out;
    out.reserve(formula.size());
    const std::vector<TToken> tokens = Tokenize(formula, '.');
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TToken& t = tokens[i];
        std::optional<TCellRef> ref = CellWord(tokens, i);
        if (!ref) {
            out += t.Text;
            continue;
        }
        if (!ref->ColumnAnchored) {
            ref->Column += columns;
        }
        if (!ref->RowAnchored) {
            ref->Row += rows;
        }
        // Negative shifts can lead before the first line as well as past the last: A1 moved by -1
        // column has Column -1. Just that reference is replaced, and the rest of the formula
        // stays.
        if (ref->Column < 0 || ref->Column >= kMaxColumns || ref->Row < 0 || ref->Row >= kMaxRows) {
            out += "#REF!";
        } else {
            out += RefText(*ref);
        }
    }
    return out;
}

}  // namespace office
