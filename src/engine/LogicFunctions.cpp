// The logical functions: IF and IFERROR (whose unused argument the evaluation
// never reads), AND, OR, NOT, TRUE and FALSE.
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

Value If(const Call& call) {
    if (TruthOf(ValueOf(call, 0))) {
        return ValueOf(call, 1);
    }
    return call.Count() > 2 ? ValueOf(call, 2) : Value::Truth(false);
}

// AND and OR over values and ranges; in a range numbers and truth values
// count, texts and empty cells do not. No truth value at all is an error.
template <bool all>
Value Connective(const Call& call) {
    bool seen = false;
    bool result = all;
    const auto take = [&](bool truth) {
        seen = true;
        result = all ? result && truth : result || truth;
    };
    for (size_t i = 0; i < call.Count(); ++i) {
        if (!call[i].Is(Argument::Kind::Range)) {
            take(TruthOf(ValueOf(call, i)));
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
};

}  // namespace

FunctionList LogicalFunctions() {
    return {FunctionCategory::Logical, std::begin(kLogical), std::end(kLogical)};
}

}  // namespace uniFonksiyon::detail
