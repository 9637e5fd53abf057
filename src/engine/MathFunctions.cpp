// The maths functions: sums and statistics over numbers and ranges, and the
// functions of one or two numbers. Each product, quotient and root keeps nine
// decimals, as the operators do.
#include <cmath>
#include <random>

#include "Functions.h"
#include "NumberChars.h"
#include "Statistics.h"

namespace uniFonksiyon::detail {

namespace {

// The statistic is a template argument, so each of the ten rows of kMath that use this body gets a
// plain function pointer of its own. The Tally is local, so nothing carries over from one call to
// the next.
template <Statistic statistic>
Value Summary(const Call& call) {
    Tally tally(statistic);
    ForEachNumber(call, 0, [&](Extended number) { tally.Add(number); });
    return Value::Of(tally.Result());
}

// COUNT counts the numbers: in a range its numbers, and each argument that
// is or reads as a number.
Value Count(const Call& call) {
    long count = 0;
    for (size_t i = 0; i < call.Count(); ++i) {
        if (call[i].Is(Argument::Kind::Range)) {
            ForEachCell(call, call[i].block, [&](const Value& value, CellRef) {
                // Stricter than for a lone argument: a truth value or the text "12" adds nothing
                // in a range, but adds one as an argument of its own.
                count += value.Is(Value::Kind::Number) ? 1 : 0;
            });
            continue;
        }
        Extended number = 0;
        const Value& value = ValueOf(call, i);
        count += !value.Is(Value::Kind::Text) || ReadsAsNumber(value.text, call.separator, number)
                     ? 1
                     : 0;
    }
    return Value::Of(static_cast<Extended>(count));
}

Value Abs(const Call& call) {
    return Value::Of(std::fabs(NumberArgument(call, 0)));
}

template <Rounding rounding>
Value Round(const Call& call) {
    return Value::Of(RoundDecimal(NumberArgument(call, 0), NumberArgument(call, 1), rounding));
}

// Rounds towards minus infinity, not towards zero: INT(-2.5) is -3.
Value Int(const Call& call) {
    return Value::Of(std::floor(NumberArgument(call, 0)));
}

// The remainder takes the divisor's sign: MOD(-1;3) is 2.
Value Mod(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    const Extended divisor = NumberArgument(call, 1);
    // Tested before the division because std::fmod by zero gives a NaN, not an exception.
    if (divisor == 0) {
        throw EZeroDivide();
    }
    Extended remainder = std::fmod(number, divisor);
    // std::fmod gives a remainder with the sign of number, so one whose sign differs from the
    // divisor's is moved by one divisor: for MOD(1;-3), 1 becomes -2. A zero remainder must be
    // left out, or MOD(6;-3) would give -3 instead of 0.
    if (remainder != 0 && (remainder < 0) != (divisor < 0)) {
        remainder += divisor;
    }
    return Value::Of(KeepNineDecimals(remainder));
}

Value Sqrt(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    if (number < 0) {
        throw ENumberOutOfRange("SQRT of a negative number");
    }
    return Value::Of(KeepNineDecimals(std::sqrt(number)));
}

Value Power(const Call& call) {
    return Value::Of(RaiseToPower(NumberArgument(call, 0), NumberArgument(call, 1)));
}

Value Sign(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    return Value::Of(number > 0 ? 1.0L : number < 0 ? -1.0L : 0.0L);
}

Value Pi(const Call&) {
    return Value::Of(3.14159265358979323846264338327950288L);
}

// One generator for each thread, seeded on that thread's first use, so draws need no lock. It is
// returned by reference because each draw must advance the shared state; a copy would repeat its
// numbers.
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

Value Rand(const Call&) {
    // 64 random bits over 2^64: from 0 up to, not including, 1.
    return Value::Of(std::ldexp(static_cast<Extended>(Generator()()), -64));
}

// A whole number from the bottom up to the top, both included: the bottom
// rounded up, the top down.
Value RandBetween(const Call& call) {
    const Extended bottom = std::ceil(NumberArgument(call, 0));
    const Extended top = std::floor(NumberArgument(call, 1));
    // Rounding inwards can make the bounds cross: 1.2 and 1.8 become 2 and 1, as no whole number
    // lies between them. std::uniform_int_distribution requires a lower bound that is not above
    // the upper one.
    if (bottom > top) {
        throw ENumberOutOfRange("RANDBETWEEN's bottom is above its top");
    }
    // Must stand before the casts below, since converting a floating value that long long cannot
    // hold is undefined behaviour.
    if (std::fabs(bottom) > 0x1p62L || std::fabs(top) > 0x1p62L) {
        throw ENumberOutOfRange("RANDBETWEEN's bounds are too large");
    }
    std::uniform_int_distribution<long long> draw(static_cast<long long>(bottom),
                                                  static_cast<long long>(top));
    return Value::Of(static_cast<Extended>(draw(Generator())));
}

// The functions above read their arguments by index without looking at Count(), so a row's least
// number of arguments must cover each index its function reads. The last flag is set for the two
// random functions, whose value can change while their arguments stay the same.
constexpr Function kMath[] = {
    {"SUM", 1, kAny, kAnyRange, false, false, Summary<Statistic::Sum>},
    {"AVERAGE", 1, kAny, kAnyRange, false, false, Summary<Statistic::Average>},
    {"MIN", 1, kAny, kAnyRange, false, false, Summary<Statistic::Min>},
    {"MAX", 1, kAny, kAnyRange, false, false, Summary<Statistic::Max>},
    {"PRODUCT", 1, kAny, kAnyRange, false, false, Summary<Statistic::Product>},
    {"STDEV", 1, kAny, kAnyRange, false, false, Summary<Statistic::StDev>},
    {"STDEVP", 1, kAny, kAnyRange, false, false, Summary<Statistic::StDevP>},
    {"VAR", 1, kAny, kAnyRange, false, false, Summary<Statistic::Var>},
    {"VARP", 1, kAny, kAnyRange, false, false, Summary<Statistic::VarP>},
    {"MEDIAN", 1, kAny, kAnyRange, false, false, Summary<Statistic::Median>},
    {"COUNT", 1, kAny, kAnyRange, false, false, Count},
    {"ABS", 1, 1, 0, false, false, Abs},
    {"ROUND", 2, 2, 0, false, false, Round<Rounding::HalfAway>},
    {"ROUNDUP", 2, 2, 0, false, false, Round<Rounding::Up>},
    {"ROUNDDOWN", 2, 2, 0, false, false, Round<Rounding::Down>},
    {"INT", 1, 1, 0, false, false, Int},
    {"MOD", 2, 2, 0, false, false, Mod},
    {"SQRT", 1, 1, 0, false, false, Sqrt},
    {"POWER", 2, 2, 0, false, false, Power},
    {"SIGN", 1, 1, 0, false, false, Sign},
    {"PI", 0, 0, 0, false, false, Pi},
    {"RAND", 0, 0, 0, false, true, Rand},
    {"RANDBETWEEN", 2, 2, 0, false, true, RandBetween},
};

}  // namespace

FunctionList MathFunctions() {
    return {std::begin(kMath), std::end(kMath)};
}

}  // namespace uniFonksiyon::detail
