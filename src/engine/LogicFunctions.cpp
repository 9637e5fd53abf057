// The logical functions: IF and IFERROR (whose unused argument the evaluation
// never reads), AND, OR, NOT, TRUE and FALSE.
#include "FormulaPieces.h"
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

Value If(const Call& call) {
    if (TruthOf(ValueOf(call, 0))) {
        return ValueOf(call, 1);
    }
    return call.Count() > 2 ? ValueOf(call, 2) : Value::Truth(false);
}

// AND and OR over values and ranges; numbers and truth values count, texts
// and empty cells do not. No truth value at all is an error.
template <bool all>
Value Connective(const Call& call) {
    bool seen = false;
    bool result = all;
    const auto take = [&](bool truth) {
        seen = true;
        result = all ? result && truth : result || truth;
    };
    for (size_t i = 0; i < call.Count(); ++i) {
        const Value& value = ValueOf(call, i);
        if (!call[i].Is(Argument::Kind::Range)) {
            // A text that is no truth value is passed by, as in a range
            // (OR("";TRUE) is TRUE, as Gnumeric gives it).
            bool truth = false;
            if (!value.Is(Value::Kind::Text) || IsTruthWord(value.text, truth)) {
                take(TruthOf(value));
            }
            continue;
        }
        ForEachCell(call, call[i].block, [&](const Value& value, CellRef) {
            if (value.Is(Value::Kind::Number) || value.Is(Value::Kind::Truth)) {
                take(value.number != 0);
            }
        });
    }
    if (!seen) {
        throw EInvalidArgument(std::string(call.name) + " has no truth values to judge");
    }
    return Value::Truth(result);
}

Value Not(const Call& call) {
    return Value::Truth(!TruthOf(ValueOf(call, 0)));
}

template <bool truth>
Value Constant(const Call&) {
    return Value::Truth(truth);
}

Value IfError(const Call& call) {
    return call[0].Is(Argument::Kind::Failed) ? ValueOf(call, 1) : ValueOf(call, 0);
}

// IF reads the branch its condition takes.
bool IfSkips(const std::vector<Argument>& before, size_t index) {
    return !before.empty() && index >= 1 && index <= 2 && TruthOf(before[0].value) == (index == 2);
}

// IFERROR reads its fallback only when its value failed.
bool FallbackSkips(const std::vector<Argument>& before, size_t index) {
    return index == 1 && !before.empty() && !before[0].Is(Argument::Kind::Failed);
}

// XOR: whether an odd count of the truth values is TRUE.
Value Xor(const Call& call) {
    bool seen = false;
    bool odd = false;
    for (size_t i = 0; i < call.Count(); ++i) {
        if (!call[i].Is(Argument::Kind::Range)) {
            bool truth = false;
            const Value& value = ValueOf(call, i);
            if (!value.Is(Value::Kind::Text) || IsTruthWord(value.text, truth)) {
                seen = true;
                odd = odd != TruthOf(value);
            }
            continue;
        }
        ForEachCell(call, call[i].block, [&](const Value& value, CellRef) {
            if (value.Is(Value::Kind::Number) || value.Is(Value::Kind::Truth)) {
                seen = true;
                odd = odd != (value.number != 0);
            }
        });
    }
    if (!seen) {
        throw EInvalidArgument("XOR has no truth values to judge");
    }
    return Value::Truth(odd);
}

// IFS(condition; value; ...): the value after the first true condition.
Value Ifs(const Call& call) {
    if (call.Count() % 2 != 0) {
        throw EFormulaSyntax("IFS takes pairs of a condition and a value");
    }
    for (size_t i = 0; i + 1 < call.Count(); i += 2) {
        if (!call[i].Is(Argument::Kind::Skipped) && TruthOf(ValueOf(call, i))) {
            return ValueOf(call, i + 1);
        }
    }
    // #N/A, as Calc gives it (Gnumeric: #VALUE!).
    throw ENotAvailable("IFS has no true condition");
}

// IFS reads a value only after its true condition, and nothing after that.
bool IfsSkips(const std::vector<Argument>& before, size_t index) {
    for (size_t i = 0; i + 1 < before.size() && i + 1 < index; i += 2) {
        if (!before[i].Is(Argument::Kind::Skipped) && TruthOf(before[i].value)) {
            return true;
        }
    }
    return index % 2 == 1 && !before[index - 1].Is(Argument::Kind::Skipped) &&
           !TruthOf(before[index - 1].value);
}

// SWITCH(value; case; result; ...; [default]): the result of the first case
// equal to the value.
Value Switch(const Call& call) {
    const Value& value = ValueOf(call, 0);
    size_t i = 1;
    for (; i + 1 < call.Count(); i += 2) {
        if (!call[i].Is(Argument::Kind::Skipped) && CompareValues(value, ValueOf(call, i)) == 0) {
            return ValueOf(call, i + 1);
        }
    }
    if (i < call.Count()) {
        return ValueOf(call, i);
    }
    throw ENotAvailable("SWITCH has no case equal to " + JoinedText(value, call.separator));
}

// SWITCH reads a result only after the case that matches, and no case or
// default after it.
bool SwitchSkips(const std::vector<Argument>& before, size_t index) {
    if (index == 0 || before.empty()) {
        return false;
    }
    for (size_t i = 1; i + 1 < before.size() && i + 1 < index; i += 2) {
        if (!before[i].Is(Argument::Kind::Skipped) &&
            CompareValues(before[0].value, before[i].value) == 0) {
            return true;
        }
    }
    // A result (even place) is read only when its case matched; a case or
    // the default always.
    return index % 2 == 0 && !before[index - 1].Is(Argument::Kind::Skipped) &&
           CompareValues(before[0].value, before[index - 1].value) != 0;
}

// IFNA reads its fallback only when its value is not there.
bool NotAvailableSkips(const std::vector<Argument>& before, size_t index) {
    return index == 1 && !before.empty() && !before[0].Is(Argument::Kind::Failed);
}

// LET's names are put in before the formula is worked out (see
// WithNames); a call left over is one that could not be read.
Value Let(const Call&) {
    throw EFormulaSyntax("LET takes pairs of a name and a value, then a result");
}

constexpr Function kLogical[] = {
    {.name = "IF", .fewest = 2, .most = 3, .skips = IfSkips, .handler = If},
    {.name = "AND",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Connective<true>},
    {.name = "OR",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Connective<false>},
    {.name = "NOT", .fewest = 1, .most = 1, .handler = Not},
    {.name = "TRUE", .handler = Constant<true>},
    {.name = "FALSE", .handler = Constant<false>},
    {.name = "IFERROR",
     .fewest = 2,
     .most = 2,
     .skips = FallbackSkips,
     .catches = Catches::Errors,
     .handler = IfError},
    {.name = "IFNA",
     .fewest = 2,
     .most = 2,
     .skips = NotAvailableSkips,
     .catches = Catches::NotAvailable,
     .newer = true,
     .handler = IfError},
    {.name = "IFS",
     .fewest = 2,
     .most = kAny,
     .skips = IfsSkips,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.IFS",  // Calc knows no "of:=IFS("
     .handler = Ifs},
    {.name = "SWITCH",
     .fewest = 3,
     .most = kAny,
     .skips = SwitchSkips,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.SWITCH",
     .handler = Switch},
    {.name = "LET",
     .fewest = 3,
     .most = kAny,
     .ranges = kEveryArgument,
     .arrays = true,
     .newer = true,
     .handler = Let},
    {.name = "XOR",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .handler = Xor},
};

}  // namespace

FunctionList LogicalFunctions() {
    return {FunctionCategory::Logical, std::begin(kLogical), std::end(kLogical)};
}

}  // namespace uniFonksiyon::detail
