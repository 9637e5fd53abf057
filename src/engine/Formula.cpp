// Formula evaluation. The formula is cut into pieces at its operator
// characters and read once from left to right, on stacks rather than by
// recursion, so that deep nesting cannot exhaust the call stack:
//
// 1. Arithmetic works by text substitution: a reference inside arithmetic
//    puts the text of the cell it names into an arithmetic text (with 3+4 in
//    F1, =F1*2 reads 3+4*2), and Calculate works that text out when the term
//    ends.
// 2. A term that is one operand alone (a reference, a text literal, a call,
//    a group) keeps that operand's value instead: a cell's number, text or
//    truth value, a call's value. Only when an arithmetic operator follows
//    does the operand go into the arithmetic text, a reference as its cell's
//    text and any other value as its number.
// 3. Terms are joined by "&" and compared by "=", "<>", "<", ">", "<=" and
//    ">=" (looser than "&", which is looser than "+" and "-"); each level (a
//    group, an argument, the formula) keeps its chain of terms and works it
//    out when it closes.
// 4. Each call is a frame on a stack; its arguments are values, single
//    references or ranges, and the function is called when ")" is read. An
//    argument that IF or IFERROR will not use is passed over unread; an
//    error inside the first argument of IFERROR or an IS function is caught
//    and the rest of that argument is passed over.
//
// formula    = "=" comparison
// comparison = join { ( "=" / "<>" / "<" / ">" / "<=" / ">=" ) join }
// join       = arithmetic { "&" arithmetic }
// arithmetic = as Calculate reads it, each operand a number, a reference, a
//              text literal, TRUE, FALSE, a call or "(" comparison ")"
// call       = name "(" [ argument { ";" argument } ] ")"   ("," too where
//              the decimal separator is ".")
// argument   = range / comparison
// range      = reference ":" reference   (both ends on one sheet: a second
//              end without a sheet part lies on the first's)
// reference  = [ sheet "!" ] cell, as SheetReference.h reads it; without a
//              sheet part it reads the formula's own sheet
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Arrays.h"
#include "FormulaPieces.h"
#include "FormulaValue.h"
#include "Functions.h"
#include "HeaderIndex.h"
#include "NumberChars.h"
#include "SheetReference.h"
#include "TextShapes.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon {

using detail::Argument;
using detail::Piece;
using detail::TrimBlanks;
using detail::Value;

namespace {

// letters digits, either maybe after "$": a word a person wrote as a cell
// (B0, ZZZ1), which stays an invalid reference rather than an unknown name.
bool HasCellShape(std::string_view word) {
    size_t i = word.empty() || word.front() != '$' ? 0 : 1;
    const size_t letters = i;
    while (i < word.size() &&
           ((word[i] >= 'A' && word[i] <= 'Z') || (word[i] >= 'a' && word[i] <= 'z'))) {
        ++i;
    }
    if (i == letters) {
        return false;
    }
    i += i < word.size() && word[i] == '$' ? 1 : 0;
    const size_t digits = i;
    while (i < word.size() && detail::IsDigit(word[i])) {
        ++i;
    }
    return i > digits && i == word.size();
}

bool IsArgumentSeparator(std::string_view op) {
    return op == ";" || op == ",";
}

bool IsChainOperator(std::string_view op) {
    return op == "&" || op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" ||
           op == ">=";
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

// The value of a comparison between two values. Two numbers closer than
// 2^-48 of each one's size are equal, as the peers compare: the last bits a
// chain of products leaves (=0.1*3=0.3) do not part them.
bool Compares(const Value& left, std::string_view op, const Value& right) {
    const bool near = left.Is(Value::Kind::Number) && right.Is(Value::Kind::Number) &&
                      detail::NearlyEqual(left.number, right.number);
    const int order = near ? 0 : detail::CompareValues(left, right);
    if (op == "=") {
        return order == 0;
    }
    if (op == "<>") {
        return order != 0;
    }
    if (op == "<") {
        return order < 0;
    }
    if (op == ">") {
        return order > 0;
    }
    return op == "<=" ? order <= 0 : order >= 0;
}

// An operand that is its term's whole text so far: a reference (whose cell
// is read only when its value or its text is needed) or a value, inside
// groups parentheses.
struct Operand {
    bool isReference = false;
    CellRef cell;
    Value value;
    int groups = 0;
    int sheet = 0;  // the sheet a reference's cell lies on
};

// A group, or the argument or formula at the bottom of a frame.
struct Level {
    size_t start = 0;             // where the current term begins in the arithmetic
    bool parentWasEmpty = false;  // nothing stood before "(" in the enclosing term
    bool termStarted = false;     // the arithmetic text of the term holds something
    std::optional<Operand> single;
    std::vector<Value> terms;  // the chain before the current term
    std::vector<std::string_view> operators;
};

// One open call (or, at the bottom of the stack, the formula itself).
struct Frame {
    const detail::Function* function = nullptr;  // none for the formula itself
    std::string arithmetic;
    std::vector<Level> levels{Level{}};
    bool hasRange = false;
    CellBlock range;
    std::vector<Argument> arguments;
    int skipDepth = -1;  // from 0 on, the current argument is passed over
    std::string failed;  // the marker of the current argument's caught error
};

class Evaluation {
public:
    Evaluation(const CellBook& book, int sheet, char separator, CellRef self,
               detail::ArrayGrid* arrays = nullptr)
        : m_book(book, sheet), m_separator(separator), m_self(self), m_arrays(arrays) {
        m_frames.emplace_back();
    }

    Value Evaluate(std::string_view formula) {
        const std::shared_ptr<const detail::CutText> cut = detail::KeptCut(formula, m_separator);
        const std::vector<Piece>& pieces = cut->pieces;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // A caught error in the operator's step reads the operator
            // again as passed over; each catch moves to an outer call, so
            // this ends.
            enum class Step { Operator, SkippedOperator, Operand, Done };
            Step step = Step::Operator;
            while (step != Step::Done) {
                try {
                    if (step == Step::Operator) {
                        Delimiter(pieces[i], i == 0);
                    } else if (step == Step::SkippedOperator) {
                        SkipDelimiter(pieces[i]);
                    }
                    step = Step::Operand;
                    OperandOf(pieces, i);
                    step = Step::Done;
                } catch (const FormulaError& error) {
                    if (!Catch(error)) {
                        throw;
                    }
                    step = step == Step::Operand ? Step::Done : Step::SkippedOperator;
                }
            }
        }
        if (m_frames.size() > 1) {
            throw EParenthesis("Unmatched \"(\" of " + std::string(Top().function->name));
        }
        if (Top().levels.size() > 1) {
            throw EParenthesis("Unmatched \"(\"");
        }
        return Reduce(Top().levels.back(), TermValue(Top().levels.back(), {}));
    }

private:
    Frame& Top() { return m_frames.back(); }
    Level& Current() { return Top().levels.back(); }

    static std::string_view TrimLeading(std::string_view text) {
        const size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view{} : text.substr(first);
    }

    // Step A of a piece: its operator. Whatever may fail is worked out before
    // any state changes, so that a caught error can read the piece again.
    void Delimiter(const Piece& piece, bool first) {
        m_afterClose = false;
        if (piece.IsLiteral()) {
            return;
        }
        if (Top().skipDepth >= 0) {
            SkipDelimiter(piece);
            return;
        }
        const std::string_view op = piece.op;
        if (first && op == "=") {
            return;
        }
        if (Top().hasRange && op != ")" && !IsArgumentSeparator(op)) {
            throw EFormulaSyntax("A range may stand only as a function's argument");
        }
        if (op == "(") {
            if (m_pendingCall != nullptr) {
                OpenCall();
            } else {
                OpenGroup();
            }
        } else if (op == ")") {
            if (Top().levels.size() > 1) {
                CloseGroup();
            } else if (Top().function != nullptr) {
                CloseCall(false);
            } else {
                ArithmeticOperator(')');
            }
        } else if (IsArgumentSeparator(op)) {
            if (Top().function == nullptr || Top().levels.size() > 1) {
                throw EFormulaSyntax(std::string("'") + op.front() +
                                     "' separates a function's arguments and stands outside one");
            }
            EndArgument();
        } else if (op == ":") {
            throw EFormulaSyntax("A range may stand only as a function's argument");
        } else if (IsChainOperator(op)) {
            ChainOperator(op);
        } else {
            ArithmeticOperator(op.front());
        }
    }

    // Step B of a piece: the word after its operator, or its text literal.
    void OperandOf(const std::vector<Piece>& pieces, size_t& i) {
        if (Top().skipDepth >= 0) {
            return;
        }
        const Piece& piece = pieces[i];
        const std::string_view word = TrimBlanks(piece.text);
        if (piece.IsLiteral()) {
            if (!detail::IsClosedLiteral(piece.op)) {
                throw EFormulaSyntax("A text has no closing '\"'");
            }
            AddOperand(Operand{false, {}, Value::Of(detail::LiteralText(piece.op)), 0}, "text");
            if (!word.empty()) {
                throw EFormulaSyntax("An operator is missing before '" + std::string(word) + "'");
            }
            return;
        }
        if (i + 1 < pieces.size() && pieces[i + 1].op == ":") {
            const char after = i + 2 < pieces.size() ? pieces[i + 2].op.front() : '\0';
            Range(piece, pieces[i + 1], after);
            ++i;
            return;
        }
        if (detail::NamesFunction(pieces, i)) {
            const std::string_view name = TrimLeading(piece.text);
            m_pendingCall = detail::FindFunction(name);
            if (m_pendingCall == nullptr) {
                throw EUnknownFunction(std::string(name));
            }
            return;
        }
        if (word.empty()) {
            return;
        }
        if (detail::IsNumberLiteral(word, m_separator)) {
            RequireOperandPlace("number");
            AppendNumberText(Top().arithmetic, word, m_separator);
            Current().termStarted = true;
            return;
        }
        bool truth = false;
        if (detail::IsTruthWord(word, truth)) {
            AddOperand(Operand{false, {}, Value::Truth(truth), 0}, "number");
            return;
        }
        if (const CellBlock* array = m_arrays != nullptr ? m_arrays->Named(word) : nullptr) {
            const char after = i + 1 < pieces.size() ? pieces[i + 1].op.front() : '\0';
            ArrayOperand(*array, after);
            return;
        }
        const detail::Found found = Resolve(piece.text, word);
        StandAsReference(found.sheet, found.cell);
    }

    void RequireOperandPlace(const char* what) {
        if (m_afterClose || Current().single) {
            throw EParenthesis(std::string("A ") + what + " stands directly after \")\"");
        }
        if (Top().hasRange) {
            throw EFormulaSyntax("A range may stand only as a function's argument");
        }
    }

    // A value operand: the term's single operand when it starts the term,
    // else its number goes into the arithmetic.
    void AddOperand(Operand operand, const char* what) {
        RequireOperandPlace(what);
        Level& level = Current();
        if (!level.termStarted) {
            level.single = std::move(operand);
            return;
        }
        Top().arithmetic += ArithmeticForm(operand);
    }

    // The cell a reference names and its sheet; throws when its sheet part
    // names no sheet, it names no cell or the formula's own cell.
    // sheetOfRange is as BookLookup::Resolve takes it.
    detail::Found Resolve(std::string_view pieceText, std::string_view word,
                          int sheetOfRange = -1) {
        const detail::Found found = m_book.Resolve(pieceText, sheetOfRange);
        if (found.word.hasSheet && found.sheet < 0) {
            throw EUnknownSheet(found.word.Sheet(), std::string(word));
        }
        if (!found.Valid()) {
            if (!found.word.hasSheet && !HasCellShape(word) && DefinedNameRefusal(word).empty()) {
                throw EUnknownName(std::string(word));
            }
            throw EInvalidReference(std::string(word));
        }
        if (found.sheet == m_book.OwnSheet() && found.cell == m_self) {
            throw ECircularReference(m_book.NameOf(found.sheet, found.cell));
        }
        return found;
    }

    Value CellValueAt(int sheet, CellRef cell) const {
        return detail::CellValue(m_book.Grid(sheet).Cells(cell.column, cell.row), m_separator,
                                 m_book, sheet, cell);
    }

    // A cell's text as arithmetic reads it: as it stands, an empty cell as 0
    // and TRUE or FALSE as 1 or 0.
    void AppendCellText(std::string& arithmetic, int sheet, CellRef cell) const {
        const std::string_view shown = m_book.Grid(sheet).Cells(cell.column, cell.row);
        if (detail::IsMarkedText(shown)) {
            // A text is a number in arithmetic only when it reads as one, as
            // the peers take "123"; it is never taken as arithmetic itself.
            const std::string_view text = shown.substr(1);
            if (!IsNumberText(text, m_separator)) {
                throw ETextInArithmetic(m_book.NameOf(sheet, cell), std::string(text));
            }
            AppendNumberText(arithmetic, text, m_separator);
            return;
        }
        if (shown.empty()) {
            arithmetic += '0';
            return;
        }
        detail::RequireNoMarker(shown, m_book, sheet, cell);
        bool truth = false;
        if (detail::IsTruthWord(shown, truth)) {
            arithmetic += truth ? '1' : '0';
            return;
        }
        // A date left a text is never divided by its own slashes.
        if (!IsNumberText(shown, m_separator) && detail::HasShapeOfAValue(shown)) {
            throw ETextInArithmetic(m_book.NameOf(sheet, cell), std::string(shown));
        }
        AppendNumberText(arithmetic, shown, m_separator);
    }

    // A value as arithmetic reads it: its number, written exactly.
    std::string ValueArithmetic(const Value& value) const {
        return detail::ExactText(detail::NumberOf(value, m_separator));
    }

    std::string ArithmeticForm(const Operand& operand) const {
        std::string form(static_cast<size_t>(operand.groups), '(');
        if (operand.isReference) {
            AppendCellText(form, operand.sheet, operand.cell);
        } else {
            form += ValueArithmetic(Resolved(operand.value));
        }
        form.append(static_cast<size_t>(operand.groups), ')');
        return form;
    }

    // Puts the term's single operand into the arithmetic text, before an
    // arithmetic operator.
    void Flush() {
        Level& level = Current();
        if (!level.single) {
            return;
        }
        const std::string form = ArithmeticForm(*level.single);
        Top().arithmetic += form;
        level.single.reset();
        level.termStarted = true;
    }

    void ArithmeticOperator(char c) {
        Flush();
        Top().arithmetic += c;
        Current().termStarted = true;
    }

    // The value of the current term of level; next is the operator that ends
    // it, or empty at the level's end.
    Value TermValue(const Level& level, std::string_view next) {
        if (level.single && !level.termStarted) {
            return OperandValue(*level.single);
        }
        const std::string_view text = std::string_view(Top().arithmetic).substr(level.start);
        if (TrimBlanks(text).empty() && (!next.empty() || !level.operators.empty())) {
            throw EMissingOperand(
                next.empty() ? "Missing operand after '" + std::string(level.operators.back()) + "'"
                             : "Missing operand before '" + std::string(next) + "'");
        }
        return Value::Of(Calculate(text));
    }

    Value OperandValue(const Operand& operand) const {
        return operand.isReference ? CellValueAt(operand.sheet, operand.cell)
                                   : Resolved(operand.value);
    }

    // A call's reference where one value stands: its cell on the formula's
    // row or column when it is a block of more.
    Value Resolved(const Value& value) const {
        const CellBlock& block = value.reference;
        if (!value.IsReference() || (block.Left == block.Right && block.Top == block.Bottom)) {
            return value;
        }
        if (m_arrays != nullptr && m_arrays->IsArray(block)) {
            return CellValueAt(block.Sheet, {block.Left, block.Top});  // an array's first value
        }
        return CellValueAt(block.Sheet, Intersection(block));
    }

    // An array constant or a lifted argument: a whole argument of a call is
    // its block; anywhere else it stands for its first cell, as the peers
    // take it.
    void ArrayOperand(const CellBlock& block, char after) {
        Frame& frame = Top();
        const bool wholeArgument = IsWholeArgument(after);
        if (wholeArgument) {
            frame.hasRange = true;
            frame.range = block;
            return;
        }
        StandAsReference(block.Sheet, {block.Left, block.Top});
    }

    // Whether what the current argument holds so far is nothing, so that a
    // range or array ending before after is the whole argument of a call.
    bool IsWholeArgument(char after) {
        const Frame& frame = Top();
        const Level& level = frame.levels.back();
        return frame.function != nullptr && frame.levels.size() == 1 && !level.termStarted &&
               !level.single && level.terms.empty() && !frame.hasRange &&
               (after == ')' || after == ';' || after == ',');
    }

    // A cell standing as a single reference: the term's operand when it
    // starts the term, else its text in the arithmetic.
    void StandAsReference(int sheet, CellRef cell) {
        RequireOperandPlace("number");
        if (Current().termStarted || Current().single) {
            AppendCellText(Top().arithmetic, sheet, cell);
            Current().termStarted = true;
        } else {
            Current().single = Operand{true, cell, {}, 0, sheet};
        }
    }

    // The chain of level worked out with last as its final term: "&" runs
    // first, then the comparisons from the left.
    Value Reduce(const Level& level, Value last) const {
        if (level.operators.empty()) {
            return last;
        }
        std::vector<Value> operands;
        std::vector<std::string_view> comparisons;
        Value run = level.terms.front();
        std::string joined;
        bool joining = false;
        for (size_t k = 0; k < level.operators.size(); ++k) {
            const Value& next = k + 1 < level.terms.size() ? level.terms[k + 1] : last;
            if (level.operators[k] == "&") {
                if (!joining) {
                    joined = detail::JoinedText(run, m_separator);
                    joining = true;
                }
                joined += detail::JoinedText(next, m_separator);
                continue;
            }
            operands.push_back(joining ? Value::Of(std::move(joined)) : std::move(run));
            joining = false;
            comparisons.push_back(level.operators[k]);
            run = next;
        }
        operands.push_back(joining ? Value::Of(std::move(joined)) : std::move(run));
        Value result = std::move(operands.front());
        for (size_t k = 0; k < comparisons.size(); ++k) {
            result = Value::Truth(Compares(result, comparisons[k], operands[k + 1]));
        }
        return result;
    }

    void ResetTerm(Level& level) {
        Top().arithmetic.resize(level.start);
        level.termStarted = false;
        level.single.reset();
    }

    void ChainOperator(std::string_view op) {
        Level& level = Current();
        Value value = TermValue(level, op);
        level.terms.push_back(std::move(value));
        level.operators.push_back(op);
        ResetTerm(level);
    }

    void OpenGroup() {
        Flush();
        const bool parentWasEmpty = !Current().termStarted;
        Top().arithmetic += '(';
        Level level;
        level.start = Top().arithmetic.size();
        level.parentWasEmpty = parentWasEmpty;
        Top().levels.push_back(std::move(level));
    }

    // Where a closed group's or call's value goes: the enclosing term's
    // single operand when nothing stood before it, else its arithmetic form
    // into the text.
    struct Placement {
        std::optional<Operand> single;
        std::string text;
    };

    void CloseGroup() {
        Frame& frame = Top();
        const Level& inner = frame.levels.back();
        Placement placement;
        if (inner.terms.empty() && (!inner.single || inner.termStarted)) {
            // Plain arithmetic: the group stays in the text for Calculate.
            frame.arithmetic += ')';
            frame.levels.pop_back();
            Current().termStarted = true;
            m_afterClose = true;
            return;
        }
        Operand operand;
        if (inner.terms.empty()) {
            operand = *inner.single;
        } else {
            operand.value = Reduce(inner, TermValue(inner, {}));
        }
        ++operand.groups;
        if (!inner.parentWasEmpty) {
            placement.text = ArithmeticForm(operand);
        }
        const size_t open = inner.start - 1;
        const bool parentWasEmpty = inner.parentWasEmpty;
        frame.levels.pop_back();
        frame.arithmetic.resize(open);
        if (parentWasEmpty) {
            Current().single = std::move(operand);
        } else {
            frame.arithmetic += placement.text;
            Current().termStarted = true;
        }
        m_afterClose = true;
    }

    void OpenCall() {
        Flush();
        Frame frame;
        frame.function = m_pendingCall;
        m_pendingCall = nullptr;
        m_frames.push_back(std::move(frame));
        DecideSkip();
    }

    // The argument the current one makes; throws EMissingOperand for an
    // empty one.
    Argument MakeArgument() {
        Frame& frame = Top();
        const Level& level = frame.levels.front();
        if (frame.hasRange) {
            return Argument{Argument::Kind::Range, {}, frame.range};
        }
        if (level.terms.empty() && level.single && !level.termStarted &&
            level.single->isReference && level.single->groups == 0) {
            const CellRef cell = level.single->cell;
            const int sheet = level.single->sheet;
            const CellBlock block{cell.column, cell.row, cell.column, cell.row, sheet};
            // A function that takes only the place (ROW, FORMULATEXT) reads
            // no cell: one showing an error is no error to it.
            if (frame.function->blocks.Has(frame.arguments.size())) {
                return Argument{Argument::Kind::Reference, {}, block};
            }
            return Argument{Argument::Kind::Reference, CellValueAt(sheet, cell), block};
        }
        if (level.terms.empty() && level.single && !level.termStarted &&
            !level.single->isReference && level.single->value.IsReference()) {
            // A call that gives a reference (OFFSET, INDIRECT) is its block.
            const CellBlock& block = level.single->value.reference;
            if (block.Left == block.Right && block.Top == block.Bottom) {
                return Argument{Argument::Kind::Reference, level.single->value, block};
            }
            return Argument{Argument::Kind::Range, {}, block};
        }
        if (level.terms.empty() && !level.single &&
            TrimBlanks(std::string_view(frame.arithmetic)).empty()) {
            // An optional argument left empty (XLOOKUP(a;b;c;;1)) is not
            // given, where a function takes a fixed number of them.
            if (frame.function->most != detail::kAny &&
                frame.arguments.size() >= frame.function->fewest) {
                return Argument{Argument::Kind::Skipped, {}, {}};
            }
            throw EMissingOperand("Missing argument of " + std::string(frame.function->name));
        }
        return Argument{Argument::Kind::Value, Reduce(level, TermValue(level, {})), {}};
    }

    void ResetArgument() {
        Frame& frame = Top();
        frame.arithmetic.clear();
        frame.levels.assign(1, Level{});
        frame.hasRange = false;
        frame.skipDepth = -1;
        frame.failed.clear();
    }

    void DecideSkip() {
        Frame& frame = Top();
        if (detail::SkipsArgument(*frame.function, frame.arguments, frame.arguments.size())) {
            frame.skipDepth = 0;
        }
    }

    void EndArgument() {
        Argument argument = MakeArgument();
        Top().arguments.push_back(std::move(argument));
        ResetArgument();
        DecideSkip();
    }

    // The argument passed over (or caught) ends.
    void EndSkipped() {
        Frame& frame = Top();
        frame.arguments.push_back(
            frame.failed.empty()
                ? Argument{Argument::Kind::Skipped, {}, {}}
                : Argument{Argument::Kind::Failed, Value::Of(std::move(frame.failed)), {}});
        ResetArgument();
        DecideSkip();
    }

    void CloseCall(bool argumentEnded) {
        Frame& frame = Top();
        const Level& level = frame.levels.front();
        const bool emptyCall = frame.arguments.empty() && !frame.hasRange && !level.single &&
                               level.terms.empty() && TrimBlanks(frame.arithmetic).empty();
        if (!argumentEnded && !emptyCall) {
            Argument argument = MakeArgument();
            frame.arguments.push_back(std::move(argument));
        }
        Operand operand;
        operand.value = detail::CallFunction(*frame.function, frame.arguments, m_book, m_separator,
                                             m_self, m_arrays);
        const Level& parent = m_frames[m_frames.size() - 2].levels.back();
        const bool parentEmpty = !parent.termStarted && !parent.single;
        std::string text = parentEmpty ? std::string() : ValueArithmetic(operand.value);
        m_frames.pop_back();
        if (parentEmpty) {
            Current().single = std::move(operand);
        } else {
            Top().arithmetic += text;
            Current().termStarted = true;
        }
        m_afterClose = true;
    }

    // A piece's operator while the current argument is passed over: only the
    // parentheses count, to find where the argument ends.
    void SkipDelimiter(const Piece& piece) {
        Frame& frame = Top();
        if (piece.op == "(") {
            ++frame.skipDepth;
        } else if (piece.op == ")") {
            if (frame.skipDepth > 0) {
                --frame.skipDepth;
                return;
            }
            EndSkipped();
            CloseCall(true);
        } else if (IsArgumentSeparator(piece.op) && frame.skipDepth == 0) {
            EndSkipped();
        }
    }

    // Gives an error to the innermost call that takes its first argument's
    // errors as an answer, if one is reading that argument: the calls inside
    // it are dropped and the rest of the argument is passed over. Mistakes
    // in how the formula is written are never caught, nor is a formula that
    // reads its own cell: it must fail wherever it stands.
    bool Catch(const FormulaError& error) {
        size_t guard = m_frames.size();
        while (--guard > 0) {
            const Frame& frame = m_frames[guard];
            if (frame.arguments.empty() && frame.skipDepth < 0 &&
                detail::CatchesError(*frame.function, error)) {
                break;
            }
        }
        if (guard == 0) {
            return false;
        }
        int depth = static_cast<int>(m_frames[guard].levels.size()) - 1;
        for (size_t k = guard + 1; k < m_frames.size(); ++k) {
            depth += static_cast<int>(m_frames[k].levels.size());
        }
        m_frames.resize(guard + 1);
        ResetArgument();
        Top().failed = error.Marker();
        Top().skipDepth = depth;
        m_pendingCall = nullptr;
        return true;
    }

    // first ":" second: a whole argument of a call, or else the one cell of
    // the range on the formula's own row or column (implicit intersection),
    // which then stands as a single reference.
    void Range(const Piece& first, const Piece& second, char after) {
        Frame& frame = Top();
        const bool wholeArgument = IsWholeArgument(after);
        const detail::FoundRange range = m_book.ResolveRange(first.text, second.text);
        const CellBlock& block = range.block;
        if (block.Left <= 0) {
            // Name the sheet no sheet of the book is, two sheets, the end that
            // reaches no cell, or the range when neither end is a cell (whole
            // lines).
            if (range.from.word.hasSheet && range.from.sheet < 0) {
                Resolve(first.text, TrimBlanks(first.text));
            }
            if (range.to.word.hasSheet && range.to.sheet < 0) {
                Resolve(second.text, TrimBlanks(second.text), range.from.sheet);
            }
            if (range.from.sheet >= 0 && range.to.sheet >= 0 &&
                range.to.sheet != range.from.sheet) {
                throw EFormulaSyntax(
                    "A range lies on one sheet: " + std::string(TrimBlanks(first.text)) + ":" +
                    std::string(TrimBlanks(second.text)));
            }
            if (range.from.Valid()) {
                Resolve(second.text, TrimBlanks(second.text), range.from.sheet);
            } else if (range.to.cell.row > 0) {
                Resolve(first.text, TrimBlanks(first.text));
            }
            throw EInvalidReference(std::string(TrimBlanks(first.text)) + ":" +
                                    std::string(TrimBlanks(second.text)));
        }
        if (!wholeArgument) {
            StandAsReference(block.Sheet, Intersection(block));
            return;
        }
        if (m_self.row > 0 && block.Sheet == m_book.OwnSheet() && block.Contains(m_self)) {
            throw ECircularReference(m_book.NameOf(block.Sheet, m_self));
        }
        frame.hasRange = true;
        frame.range = block;
    }

    // The cell of a block that is on the formula's own row (a column's
    // block) or column (a row's block); #VALUE! when there is none.
    CellRef Intersection(const CellBlock& block) const {
        CellRef cell{0, 0};
        if (block.Left == block.Right && m_self.row >= block.Top && m_self.row <= block.Bottom) {
            cell = {block.Left, m_self.row};
        } else if (block.Top == block.Bottom && m_self.column >= block.Left &&
                   m_self.column <= block.Right) {
            cell = {m_self.column, block.Top};
        }
        if (cell.column <= 0 || cell.row <= 0) {
            const CellRef bottomRight{block.Right, block.Bottom};
            throw EInvalidArgument(m_book.NameOf(block.Sheet, {block.Left, block.Top}) + ":" +
                                   detail::CellName(m_book.Grid(block.Sheet), bottomRight) +
                                   " has no cell on the formula's row or column");
        }
        if (block.Sheet == m_book.OwnSheet() && cell == m_self) {
            throw ECircularReference(m_book.NameOf(block.Sheet, cell));
        }
        return cell;
    }

    detail::BookLookup m_book;
    char m_separator;
    CellRef m_self;
    detail::ArrayGrid* m_arrays;
    std::vector<Frame> m_frames;
    const detail::Function* m_pendingCall = nullptr;
    bool m_afterClose = false;
};

// An array's cell as a formula writes it: its number, TRUE or FALSE, or its
// text in quotes.
std::string ElementText(std::string_view shown, char separator) {
    Extended number = 0;
    bool truth = false;
    if (shown.empty()) {
        return "0";
    }
    if (detail::IsTruthWord(shown, truth) || detail::ReadsAsNumber(shown, separator, number)) {
        return std::string(shown);
    }
    std::string quoted = "\"";
    for (const char c : shown) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// A range or an array named inside an argument: where its text stands, and
// its block.
struct Span {
    size_t from;
    size_t to;
    CellBlock block;
    bool array;
};

// The texts of a call's arguments, from the "(" at open: each argument's
// bounds in formula, and where the call's ")" stands (npos when unclosed).
struct CallTexts {
    std::vector<std::pair<size_t, size_t>> arguments;
    size_t close = std::string::npos;
};

CallTexts ArgumentsOf(const std::string& formula, size_t open) {
    CallTexts call;
    int depth = 0;
    size_t from = open + 1;
    for (size_t i = open + 1; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == '"') {
            const size_t end = formula.find('"', i + 1);
            if (end == std::string::npos) {
                return call;
            }
            i = end;
        } else if (c == '(' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ')') {
            call.arguments.emplace_back(from, i);
            call.close = i;
            return call;
        } else if (depth == 0 && (c == ';' || c == ',')) {
            call.arguments.emplace_back(from, i);
            from = i + 1;
        }
    }
    return call;
}

// text with each word that is name (in any case, no call's name) replaced;
// an inner LET that binds name again takes it over from its binding's
// value on, so that LET(x; 1; LET(x; x+1; x)) reads its inner x as 2.
std::string WithName(const std::string& text, std::string_view name, const std::string& value,
                     char separator) {
    const std::string formula = "=" + text;
    const std::vector<Piece> pieces = detail::CutFormula(formula, separator);
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].IsLiteral() || !detail::NamesFunction(pieces, i) ||
            !detail::EqualIgnoringCase(TrimBlanks(pieces[i].text), "LET")) {
            continue;
        }
        const size_t open = static_cast<size_t>(pieces[i + 1].op.data() - formula.data());
        const CallTexts call = ArgumentsOf(formula, open);
        if (call.close == std::string::npos) {
            break;
        }
        std::string out = WithName(formula.substr(1, open - 1), name, value, separator) + "(";
        // The argument whose name binds name again; its value still reads
        // the outer one.
        size_t rebound = call.arguments.size();
        for (size_t k = 0; k < call.arguments.size(); ++k) {
            const auto [from, to] = call.arguments[k];
            const std::string argument = formula.substr(from, to - from);
            const bool isName = k % 2 == 0 && k + 1 < call.arguments.size();
            if (rebound == call.arguments.size() && isName &&
                detail::EqualIgnoringCase(TrimBlanks(argument), name)) {
                rebound = k;
            }
            out += k == rebound || (rebound < k && k > rebound + 1)
                       ? argument
                       : WithName(argument, name, value, separator);
            out += k + 1 < call.arguments.size() ? formula.substr(to, 1) : std::string();
        }
        return out + ")" + WithName(formula.substr(call.close + 1), name, value, separator);
    }
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        out += i == 0 ? std::string_view{} : piece.op;
        const std::string_view word = TrimBlanks(piece.text);
        const bool named = !piece.IsLiteral() && detail::EqualIgnoringCase(word, name) &&
                           !(i + 1 < pieces.size() && pieces[i + 1].op == "(");
        if (piece.IsLiteral() || !named) {
            out += piece.text;
        } else {
            out += value;
        }
    }
    return out;
}

// LET(name; value; ...; result): each name stands for its value in what
// follows it, worked out once; a range or a reference stays itself. The
// call becomes its result's text, outermost calls first, so that an inner
// call's values see the outer names.
std::string WithNames(std::string formula, detail::ArrayBook& arrays, char separator,
                      CellRef self) {
    for (;;) {
        const std::vector<Piece> pieces = detail::CutFormula(formula, separator);
        size_t open = std::string::npos;
        size_t start = 0;
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
            if (detail::NamesFunction(pieces, i) &&
                detail::EqualIgnoringCase(TrimBlanks(pieces[i].text), "LET")) {
                open = static_cast<size_t>(pieces[i + 1].op.data() - formula.data());
                start = static_cast<size_t>(TrimBlanks(pieces[i].text).data() - formula.data());
                break;
            }
        }
        if (open == std::string::npos) {
            return formula;
        }
        const CallTexts call = ArgumentsOf(formula, open);
        if (call.close == std::string::npos || call.arguments.size() < 3 ||
            call.arguments.size() % 2 == 0) {
            throw EFormulaSyntax("LET takes pairs of a name and a value, then a result");
        }
        std::vector<std::string> texts;
        for (const auto& [from, to] : call.arguments) {
            texts.push_back(formula.substr(from, to - from));
        }
        detail::BookLookup lookup(arrays, arrays.Own());
        for (size_t k = 0; k + 1 < texts.size(); k += 2) {
            const std::string name(TrimBlanks(texts[k]));
            const CellRef cell = lookup.Resolve(name).cell;
            const bool isName =
                !name.empty() && detail::IsFunctionName(name) && !(cell.column > 0 && cell.row > 0);
            if (!isName) {
                throw EFormulaSyntax("LET's '" + name + "' is no name");
            }
            // A range or a single reference is bound as it stands.
            const std::string_view value = TrimBlanks(texts[k + 1]);
            const std::string valueFormula = "=" + std::string(value);
            const std::vector<Piece> parts = detail::CutFormula(valueFormula, separator);
            const bool reference =
                (parts.size() == 1 && detail::MayBeReference(parts[0], separator) &&
                 lookup.Resolve(parts[0].text).Valid()) ||
                (parts.size() == 2 && parts[1].op == ":");
            std::string bound;
            if (reference) {
                bound = std::string(value);
            } else {
                Evaluation evaluation(arrays, arrays.Own(), separator, self, &arrays.Arrays());
                const Value result = evaluation.Evaluate(
                    WithNames("=" + std::string(value), arrays, separator, self));
                bound = result.Is(Value::Kind::Text)    ? ElementText(result.text, separator)
                        : result.Is(Value::Kind::Empty) ? std::string("0")
                                                        : detail::ArrayCellText(result, separator);
                if (result.Is(Value::Kind::Number) || result.Is(Value::Kind::Truth)) {
                    bound = "(" + bound + ")";
                }
            }
            for (size_t later = k + 2; later < texts.size(); ++later) {
                if ((later - k) % 2 == 1 || later + 1 == texts.size()) {
                    texts[later] = WithName(texts[later], name, bound, separator);
                }
            }
        }
        // A result that is a range stays one, for a call around the LET.
        const std::string result(TrimBlanks(texts.back()));
        const std::string resultFormula = "=" + result;
        const std::vector<Piece> parts = detail::CutFormula(resultFormula, separator);
        const bool range = parts.size() == 2 && parts[1].op == ":";
        formula = formula.substr(0, start) + (range ? result : "(" + result + ")") +
                  formula.substr(call.close + 1);
    }
}

// The arguments a call's row lifts (SUMPRODUCT's), worked out cell by cell:
// each range or array in one stands for its cell at each place of the
// block they share (a block of one for every place), and the values go into
// an array that takes the argument's place. Innermost calls first. In an
// array formula (everyRange) every argument where a range may stand is
// lifted, with the ranges of the calls inside it that take one value there
// (IF's, LEN's), and what the formula holds outside any such argument is
// lifted as a whole, its first value the cell's.
std::string WithLiftedArguments(std::string formula, detail::ArrayBook& arrays, char separator,
                                CellRef self, bool everyRange) {
    for (bool lifted = true; lifted;) {
        lifted = false;
        const std::vector<Piece> pieces = detail::CutFormula(formula, separator);
        detail::BookLookup lookup(arrays, arrays.Own());
        struct Open {
            const detail::Function* function;  // nullptr for a group
            size_t argument = 0;
            size_t from = 0;  // where the current argument begins
            std::vector<Span> spans;
        };
        std::vector<Open> open;
        Open whole{nullptr, 0, 1, {}};  // an array formula outside the arguments lifted
        const auto offset = [&](std::string_view part) {
            return static_cast<size_t>(part.data() - formula.data());
        };
        // Whether a call's argument at index is lifted.
        const auto lifts = [&](const detail::Function& function, size_t index) {
            return function.lifted.Has(index) ||
                   (everyRange && function.ranges.Has(index) && !function.ofEachCell);
        };
        // top: the formula as a whole, whose range alone is an array too.
        const auto lift = [&](size_t from, size_t to, const std::vector<Span>& spans, bool top) {
            if (spans.empty()) {
                return;
            }
            const std::string_view text =
                TrimBlanks(std::string_view(formula).substr(from, to - from));
            if (spans.size() == 1 && (!top || spans[0].array) &&
                text == TrimBlanks(std::string_view(formula).substr(spans[0].from,
                                                                    spans[0].to - spans[0].from))) {
                return;  // a whole range or array is the function's own
            }
            // Blocks of different sizes share the places they have in
            // common, as both peers take them.
            int rows = 0;
            int columns = 0;
            for (const Span& span : spans) {
                const int r = span.block.Bottom - span.block.Top + 1;
                const int c = span.block.Right - span.block.Left + 1;
                if (r * c == 1) {
                    continue;
                }
                rows = rows == 0 ? r : std::min(rows, r);
                columns = columns == 0 ? c : std::min(columns, c);
            }
            rows = std::max(rows, 1);
            columns = std::max(columns, 1);
            std::vector<std::string> texts;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c) {
                    std::string element = "=";
                    size_t at = from;
                    for (const Span& span : spans) {
                        element.append(formula, at, span.from - at);
                        const bool single = span.block.Left == span.block.Right &&
                                            span.block.Top == span.block.Bottom;
                        const CellRef cell{span.block.Left + (single ? 0 : c),
                                           span.block.Top + (single ? 0 : r)};
                        element += span.array
                                       ? ElementText(arrays.Arrays().Cells(cell.column, cell.row),
                                                     separator)
                                       : lookup.NameOf(span.block.Sheet, cell);
                        at = span.to;
                    }
                    element.append(formula, at, to - at);
                    Evaluation evaluation(arrays, arrays.Own(), separator, self, &arrays.Arrays());
                    texts.push_back(detail::ArrayCellText(evaluation.Evaluate(element), separator));
                }
            }
            arrays.Arrays().Add(rows, columns, texts);
            formula = formula.substr(0, from) + arrays.Arrays().LastName() + formula.substr(to);
            lifted = true;
        };
        for (size_t i = 0; i < pieces.size() && !lifted; ++i) {
            const Piece& piece = pieces[i];
            if (piece.IsLiteral()) {
                continue;
            }
            const std::string_view op = piece.op;
            const auto endArgument = [&](size_t to) {
                Open& call = open.back();
                const std::vector<Span> spans = std::move(call.spans);
                call.spans.clear();
                const size_t from = call.from;
                const size_t index = call.argument++;
                call.from = to + 1;
                if (call.function != nullptr && lifts(*call.function, index)) {
                    lift(from, to, spans, false);
                }
            };
            if (op == "(") {
                const detail::Function* function =
                    i > 0 && detail::NamesFunction(pieces, i - 1)
                        ? detail::FindFunction(TrimBlanks(pieces[i - 1].text))
                        : nullptr;
                open.push_back({function, 0, offset(piece.text), {}});
            } else if (op == ")" && !open.empty()) {
                if (open.back().function != nullptr) {
                    endArgument(offset(op));
                }
                if (lifted) {
                    break;
                }
                open.pop_back();
            } else if (IsArgumentSeparator(op) && !open.empty() &&
                       open.back().function != nullptr) {
                endArgument(offset(op));
            }
            if (lifted || (open.empty() && !everyRange)) {
                continue;
            }
            // The ranges and arrays at this argument's own level (a call
            // inside it takes its own).
            Open* level = everyRange ? &whole : nullptr;
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (everyRange) {
                    // Calls that take one value here pass their ranges out.
                    if (it->function != nullptr && lifts(*it->function, it->argument)) {
                        level = &*it;
                        break;
                    }
                    continue;
                }
                if (it->function != nullptr) {
                    level = &*it;
                    break;
                }
                if (it->function == nullptr && it + 1 == open.rend()) {
                    break;
                }
            }
            const std::string_view word = TrimBlanks(piece.text);
            if (level == nullptr || word.empty()) {
                continue;
            }
            if (const CellBlock* array = arrays.Arrays().Named(word)) {
                level->spans.push_back({offset(word), offset(word) + word.size(), *array, true});
            } else if (i + 1 < pieces.size() && pieces[i + 1].op == ":" &&
                       detail::MayBeReference(piece, separator)) {
                const CellBlock block = lookup.ResolveRange(piece.text, pieces[i + 1].text).block;
                const std::string_view second = TrimBlanks(pieces[i + 1].text);
                if (block.Left > 0) {
                    level->spans.push_back(
                        {offset(word), offset(second) + second.size(), block, false});
                }
                ++i;
            }
        }
        if (everyRange && !lifted && open.empty()) {
            lift(whole.from, formula.size(), whole.spans, true);
        }
    }
    return formula;
}

struct CellRefHash {
    size_t operator()(const CellRef& cell) const {
        return std::hash<long long>{}((static_cast<long long>(cell.column) << 32) ^ cell.row);
    }
};

// Whether the piece at index is a word that may name a cell (no function's
// name, number, truth word or text literal).
bool NamesCell(const std::vector<Piece>& pieces, size_t index, char separator) {
    return detail::MayBeReference(pieces[index], separator) &&
           !detail::NamesFunction(pieces, index);
}

// A book read as it stands once its names are put in: the names are gone
// from its formulas, and a word still unknown is no name.
class OneBookWithoutNames : public CellBook {
public:
    explicit OneBookWithoutNames(const CellBook& book) : m_book(book) {}
    int SheetCount() const override { return m_book.SheetCount(); }
    const CellGrid& Sheet(int index) const override { return m_book.Sheet(index); }
    std::string_view SheetName(int index) const override { return m_book.SheetName(index); }
    int FindSheet(std::string_view name) const override { return m_book.FindSheet(name); }

private:
    const CellBook& m_book;
};

// written (an array formula too) with the book's names put in.
std::string WithNamesOf(std::string_view written, const CellBook& book, int sheet,
                        char decimalSeparator) {
    if (IsArrayFormula(written)) {
        return "{" + WithDefinedNames(FormulaOfArray(written), book, sheet, decimalSeparator) + "}";
    }
    return WithDefinedNames(written, book, sheet, decimalSeparator);
}

}  // namespace

std::string EvaluateFormula(std::string_view formula, const CellGrid& grid, char decimalSeparator,
                            CellRef cell) {
    return EvaluateFormula(formula, OneSheetBook(grid), 0, decimalSeparator, cell);
}

bool IsArrayFormula(std::string_view text) {
    return text.size() >= 3 && text.substr(0, 2) == "{=" && text.back() == '}';
}

std::string_view FormulaOfArray(std::string_view text) {
    return IsArrayFormula(text) ? text.substr(1, text.size() - 2) : text;
}

std::string EvaluateFormula(std::string_view written, const CellBook& book, int sheet,
                            char decimalSeparator, CellRef cell) {
    if (book.HasDefinedNames()) {
        const std::string named = WithNamesOf(written, book, sheet, decimalSeparator);
        if (named != written) {
            return EvaluateFormula(named, OneBookWithoutNames(book), sheet, decimalSeparator, cell);
        }
    }
    const char separator = detail::UsableSeparator(decimalSeparator);
    const bool everyRange = IsArrayFormula(written);
    const std::string_view formula = FormulaOfArray(written);
    if (everyRange || detail::NeedsArrays(formula, separator)) {
        // Arrays are blocks beside the formula's own sheet's cells.
        detail::ArrayBook arrays(book, sheet);
        const std::string text = WithLiftedArguments(
            WithNames(detail::WithArrayConstants(formula, arrays.Arrays(), separator), arrays,
                      separator, cell),
            arrays, separator, cell, everyRange);
        Evaluation evaluation(arrays, sheet, separator, cell, &arrays.Arrays());
        return detail::ShownText(evaluation.Evaluate(text), separator);
    }
    Evaluation evaluation(book, sheet, separator, cell);
    return detail::ShownText(evaluation.Evaluate(formula), separator);
}

bool IsVolatileFormula(std::string_view formula, char decimalSeparator) {
    const char separator = detail::UsableSeparator(decimalSeparator);
    const std::shared_ptr<const detail::CutText> cut =
        detail::KeptCut(FormulaOfArray(formula), separator);
    const std::vector<Piece>& pieces = cut->pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (detail::NamesFunction(pieces, i)) {
            const detail::Function* function = detail::FindFunction(TrimBlanks(pieces[i].text));
            if (function != nullptr && function->isVolatile) {
                return true;
            }
        }
    }
    return false;
}

bool IsFunctionName(std::string_view name) {
    return detail::FindFunction(name) != nullptr;
}

std::vector<CellBlock> FormulaBlocks(std::string_view formula, const CellGrid& grid,
                                     char decimalSeparator) {
    return FormulaBlocks(formula, OneSheetBook(grid), 0, decimalSeparator);
}

std::vector<CellBlock> FormulaBlocks(std::string_view written, const CellBook& book, int sheet,
                                     char decimalSeparator) {
    if (book.HasDefinedNames()) {
        const std::string named = WithNamesOf(written, book, sheet, decimalSeparator);
        if (named != written) {
            return FormulaBlocks(named, OneBookWithoutNames(book), sheet, decimalSeparator);
        }
    }
    const std::string_view formula = FormulaOfArray(written);
    const char separator = detail::UsableSeparator(decimalSeparator);
    detail::BookLookup lookup(book, sheet);
    std::vector<CellBlock> blocks;
    const std::shared_ptr<const detail::CutText> cut = detail::KeptCut(formula, separator);
    const std::vector<Piece>& pieces = cut->pieces;
    const auto resolve = [&](size_t index, int sheetOfRange) {
        return NamesCell(pieces, index, separator)
                   ? lookup.Resolve(pieces[index].text, sheetOfRange)
                   : detail::Found{};
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i + 1 < pieces.size() && pieces[i + 1].op == ":" && !pieces[i].IsLiteral()) {
            const detail::FoundRange range =
                lookup.ResolveRange(pieces[i].text, pieces[i + 1].text);
            ++i;
            if (range.block.Left > 0) {
                blocks.push_back(range.block);
            }
            continue;
        }
        const detail::Found first = resolve(i, -1);
        if (first.Valid()) {
            blocks.push_back({first.cell.column, first.cell.row, first.cell.column, first.cell.row,
                              first.sheet});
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
