// The table of all functions, the checks every call shares (how many
// arguments, where a range may stand), and the helpers the families share.
#include "Functions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "FormulaPieces.h"
#include "HeaderIndex.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// Finds functions by name, checks a call's arguments and runs its handler; the remaining helpers
// let handlers read arguments and cells, build references and round. A caller passes the Function
// from FindFunction on to CallFunction, SkipsArgument or CatchesError. The name table, the list of
// facts and its index are each built from kCategories on first use and never freed, so pointers to
// their entries stay valid.
std::string Capitals(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return upper;
}

// Each category's list; a category's file adds its list here.
constexpr FunctionList (*kCategories[])() = {
    MathFunctions, StatisticalFunctions, TextFunctions,        LogicalFunctions,   LookupFunctions,
    DateFunctions, InformationFunctions, DateTimeFunctions,    FinancialFunctions, SampleStatistics,
    Distributions, DatabaseFunctions,    EngineeringFunctions, ArrayFunctions,     TextParts,
};

// The category belongs to the list a function stands in, so it is stored beside the pointer;
// CallFunction needs it to word an error.
struct Entry {
    const Function* function;
    FunctionCategory category;
};

// Lookups go through Capitals while the keys are the names as listed, so a function must be listed
// in capitals to be found.
const std::unordered_map<std::string, Entry>& Table() {
    static const auto* table = [] {
        auto* byName = new std::unordered_map<std::string, Entry>;
        for (const auto list : kCategories) {
            const FunctionList functions = list();
            for (const Function* function = functions.begin; function != functions.end;
                 ++function) {
                // emplace keeps the first entry, so for a name listed twice the earlier category
                // in kCategories wins.
                byName->emplace(std::string(function->name), Entry{function, functions.category});
            }
        }
        return byName;
    }();
    return *table;
}

// The test for kAny comes first, since that mark must not be printed as a count. Limits of 1 and 3
// give "takes 1 to 3 arguments".
std::string ArgumentCountRule(const Function& function) {
    const std::string name(function.name);
    if (function.most == kAny) {
        return function.fewest == 1
                   ? name + " needs at least one argument"
                   : name + " needs at least " + std::to_string(function.fewest) + " arguments";
    }
    if (function.most == 0) {
        return name + " takes no arguments";
    }
    if (function.fewest == function.most) {
        return function.most == 1 ? name + " takes one argument"
                                  : name + " takes " + std::to_string(function.most) + " arguments";
    }
    return name + " takes " + std::to_string(function.fewest) + " to " +
           std::to_string(function.most) + " arguments";
}

}  // namespace

const Function* FindFunction(std::string_view name) {
    const auto& table = Table();
    const auto found = table.find(Capitals(name));
    return found == table.end() ? nullptr : found->second.function;
}

// The count is checked first, then where ranges stand, so a handler may rely on both. The function
// must come from the table: the message for a range looks its name up with at, which throws for an
// unknown key.
Value CallFunction(const Function& function, const std::vector<Argument>& arguments,
                   const BookLookup& book, char separator, CellRef self, ArrayGrid* arrays) {
    if (arguments.size() < function.fewest ||
        (function.most != kAny && arguments.size() > function.most)) {
        throw EFormulaSyntax(ArgumentCountRule(function));
    }
    const std::string name(function.name);
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].Is(Argument::Kind::Range) || function.ranges.Has(i)) {
            continue;
        }
        // No bits means that the function takes a range nowhere, so the message speaks of the
        // whole function rather than of one argument.
        if (function.ranges.bits == 0) {
            const bool numeric = Table().at(name).category == FunctionCategory::Math;
            throw EFormulaSyntax(name + (numeric ? " takes numbers" : " takes values") +
                                 ", not a range");
        }
        throw EFormulaSyntax(name + "'s argument " + std::to_string(i + 1) + " may not be a range");
    }
    return function.handler(Call{function.name, arguments, book, separator, self, arrays});
}

bool SkipsArgument(const Function& function, const std::vector<Argument>& before, size_t index) {
    return function.skips != nullptr && function.skips(before, index);
}

// A mistake is never caught, not even under Catches::Errors; NotAvailable narrows the rest
// further.
bool CatchesError(const Function& function, const FormulaError& error) {
    switch (function.catches) {
        case Catches::Nothing:
            return false;
        case Catches::Errors:
            return !error.IsMistake();
        case Catches::NotAvailable:
            return !error.IsMistake() && error.IsNotAvailable();
    }
    return false;
}

std::string BlockName(const Call& call, const CellBlock& block) {
    std::string name = call.book.NameOf(block.Sheet, {block.Left, block.Top});
    // A block of one cell is named by that cell alone; otherwise the last corner follows a colon.
    if (block.Left != block.Right || block.Top != block.Bottom) {
        name += ':' + CellName(call.GridOf(block), {block.Right, block.Bottom});
    }
    return name;
}

// A reference to a single cell is accepted as well as a range; a plain value throws.
CellBlock BlockOf(const Call& call, size_t index) {
    const Argument& argument = call[index];
    if (!argument.Is(Argument::Kind::Range) && !argument.Is(Argument::Kind::Reference)) {
        throw EInvalidArgument(std::string(call.name) + "'s argument " + std::to_string(index + 1) +
                               " must be a range");
    }
    return argument.block;
}

const Value& ValueOf(const Call& call, size_t index) {
    return call[index].value;
}

Extended NumberArgument(const Call& call, size_t index) {
    return NumberOf(call[index].value, call.separator);
}

std::string TextArgument(const Call& call, size_t index) {
    return JoinedText(call[index].value, call.separator);
}

// The fallback stands for an argument left off the end and for one skipped between separators. An
// argument that is present but has an empty value counts as 0 instead.
Extended OptionalNumber(const Call& call, size_t index, Extended fallback) {
    return index < call.Count() && !call[index].Is(Argument::Kind::Skipped)
               ? NumberArgument(call, index)
               : fallback;
}

// Column and row are those of the grid, not counted from the block's corner; the block only tells
// which sheet to read.
Value CellAt(const Call& call, const CellBlock& block, int column, int row) {
    return CellValue(call.GridOf(block).Cells(column, row), call.separator, call.book, block.Sheet,
                     {column, row});
}

Value ReferenceTo(const Call& call, const CellBlock& block) {
    const CellGrid& grid = call.GridOf(block);
    // The grid's last usable column is ColCount() - 1, and likewise for rows: with a ColCount() of
    // 6, columns 1 to 5 pass. This must precede CellAt, which reads the grid.
    if (block.Left < 1 || block.Top < 1 || block.Right >= grid.ColCount() ||
        block.Bottom >= grid.RowCount() || block.Left > block.Right || block.Top > block.Bottom) {
        throw EInvalidReference(std::string(call.name) + " reaches off the grid");
    }
    // A block that holds the calling cell would make the formula read itself. A self with row 0
    // stands for no cell, and a block on another sheet cannot hold it.
    if (call.self.row > 0 && block.Sheet == call.book.OwnSheet() && block.Contains(call.self)) {
        throw ECircularReference(call.book.NameOf(block.Sheet, call.self));
    }
    // Only a block of one cell has a value of its own; a larger one stays Empty and is known by
    // its reference.
    Value value = block.Left == block.Right && block.Top == block.Bottom
                      ? CellAt(call, block, block.Left, block.Top)
                      : Value{};
    value.reference = block;
    return value;
}

// Returns false, leaving number as it was, for an empty cell and for a text that is no number,
// which includes truth words and marked texts such as "'12". An error marker throws instead of
// being passed over.
bool CellNumber(const Call& call, const CellBlock& block, int column, int row, Extended& number) {
    const std::string_view text = call.GridOf(block).Cells(column, row);
    if (text.empty()) {
        return false;
    }
    RequireNoMarker(text, call.book, block.Sheet, {column, row});
    return ReadsAsNumber(text, call.separator, number);
}

// Rounds the printed decimal digits rather than the binary value. For 1234.5 to -2 places the
// digits are 12345 and the exponent 3, so keep is 2; the next digit, 3, rounds down under
// HalfAway, and "12E2" gives 1200.
Extended RoundDecimal(Extended x, Extended places, Rounding rounding) {
    // The negated test also takes in places that are not a number. Beyond the limit, many places
    // leave x as it is and far negative ones leave 0; this also keeps the cast to long in range.
    if (x == 0 || !(std::fabs(places) < 10000)) {
        return places > 0 ? x : 0;
    }
    const auto [digits, exponent] = PrintScientific(std::fabs(x));
    const long keep = exponent + 1 + static_cast<long>(std::trunc(places));
    // No digit would be dropped, so x goes back itself, without a trip through text.
    if (keep >= static_cast<long>(digits.size())) {
        return x;
    }
    // keep can be negative; cast unclamped it would start the search past the end and report the
    // rest as zero.
    const bool restIsZero =
        digits.find_first_not_of('0', static_cast<size_t>(std::max(keep, 0L))) == std::string::npos;
    bool up = false;
    switch (rounding) {
        case Rounding::HalfAway:
            // With keep at 0 the first digit decides: 7 to -1 places rounds up to 10. Below 0 the
            // number is less than half a unit, so it never rounds up.
            up = keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
            break;
        case Rounding::Up:
            up = !restIsZero;
            break;
        case Rounding::Down:
            break;
    }
    // Below the first digit only rounding up leaves anything: one unit of
    // the last place kept.
    std::string kept = keep > 0 ? digits.substr(0, static_cast<size_t>(keep)) : "";
    if (up) {
        IncrementDigits(kept);
    }
    if (kept.empty()) {
        return 0;
    }
    // The exponent counts from the last kept place, so a carry needs no correction: 9.99 to 1
    // place keeps "99", which becomes "100" and, with E-1, 10.
    const Extended magnitude = TextToNumber(kept + "E" + std::to_string(exponent + 1 - keep));
    return x < 0 ? -magnitude : magnitude;
}

}  // namespace uniFonksiyon::detail

namespace uniFonksiyon {

// FindFunctionFacts keeps the addresses of these elements, so the vector must not change once it
// is built.
const std::vector<FunctionFacts>& AllFunctions() {
    static const auto* all = [] {
        auto* facts = new std::vector<FunctionFacts>;
        for (const auto list : detail::kCategories) {
            const detail::FunctionList functions = list();
            for (const detail::Function* f = functions.begin; f != functions.end; ++f) {
                facts->push_back({f->name, functions.category, f->result, f->isVolatile, f->newer,
                                  f->worksheetPrefix,
                                  f->openDocumentName.empty() ? f->name : f->openDocumentName});
            }
        }
        return facts;
    }();
    return *all;
}

const FunctionFacts* FindFunctionFacts(std::string_view name) {
    static const auto* byName = [] {
        auto* facts = new std::unordered_map<std::string_view, const FunctionFacts*>;
        for (const FunctionFacts& function : AllFunctions()) {
            facts->emplace(function.Name, &function);
        }
        return facts;
    }();
    const detail::Function* function = detail::FindFunction(name);
    // The lookup uses the table's own spelling, so a name asked for in small letters is found too.
    // at cannot miss, as both indexes are filled from kCategories.
    return function == nullptr ? nullptr : byName->at(function->name);
}

// Gives one kind per call in the order written, repeats included: an IF around a SUM gives IF's
// kind, then SUM's. Text before the first operator character is no piece, so without its leading
// "=" a formula's first name is not seen.
std::vector<ResultKind> CalledResultKinds(std::string_view formula, char decimalSeparator) {
    const char separator = detail::UsableSeparator(decimalSeparator);
    // The pieces view the text inside the cut, so this pointer must be held as long as they are
    // read.
    const std::shared_ptr<const detail::CutText> cut = detail::KeptCut(formula, separator);
    const std::vector<detail::Piece>& pieces = cut->pieces;
    std::vector<ResultKind> kinds;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (detail::NamesFunction(pieces, i)) {
            const detail::Function* function =
                detail::FindFunction(detail::TrimBlanks(pieces[i].text));
            // NamesFunction accepts any name made of letters alone, so one the table lacks can
            // come this far; it adds no kind.
            if (function != nullptr) {
                kinds.push_back(function->result);
            }
        }
    }
    return kinds;
}

}  // namespace uniFonksiyon
