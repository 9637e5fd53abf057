// The logic functions: IF and IFERROR (whose unused argument the evaluation
// never reads), AND, OR, NOT, TRUE, FALSE, and the IS functions, which, like
// IFERROR, take their argument's error as an answer rather than failing.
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

Value IsError(const Call& call) {
    return Value::Truth(call[0].Is(Argument::Kind::Failed));
}

template <Value::Kind kind>
Value IsKind(const Call& call) {
    return Value::Truth(!call[0].Is(Argument::Kind::Failed) && ValueOf(call, 0).Is(kind));
}

constexpr Function kLogic[] = {
    {"IF", 2, 3, 0, false, false, If},
    {"AND", 1, kAny, kAnyRange, false, false, Connective<true>},
    {"OR", 1, kAny, kAnyRange, false, false, Connective<false>},
    {"NOT", 1, 1, 0, false, false, Not},
    {"TRUE", 0, 0, 0, false, false, Constant<true>},
    {"FALSE", 0, 0, 0, false, false, Constant<false>},
    {"IFERROR", 2, 2, 0, true, false, IfError},
    {"ISERROR", 1, 1, 0, true, false, IsError},
    {"ISBLANK", 1, 1, 0, true, false, IsKind<Value::Kind::Empty>},
    {"ISNUMBER", 1, 1, 0, true, false, IsKind<Value::Kind::Number>},
    {"ISTEXT", 1, 1, 0, true, false, IsKind<Value::Kind::Text>},
};

}  // namespace

FunctionList LogicFunctions() {
    return {std::begin(kLogic), std::end(kLogic)};
}

}  // namespace uniFonksiyon::detail
