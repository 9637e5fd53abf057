// The maths functions: sums and products over numbers and ranges, and the
// functions of one or two numbers. Each product, quotient and root keeps nine
// decimals, as the operators do.
#include <cmath>
#include <random>

#include "Aggregates.h"
#include "Functions.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

Value Abs(const Call& call) {
    return Value::Of(std::fabs(NumberArgument(call, 0)));
}

template <Rounding rounding>
Value Round(const Call& call) {
    return Value::Of(RoundDecimal(NumberArgument(call, 0), NumberArgument(call, 1), rounding));
}

Value Int(const Call& call) {
    return Value::Of(std::floor(NumberArgument(call, 0)));
}

// The remainder takes the divisor's sign: MOD(-1;3) is 2.
Value Mod(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    const Extended divisor = NumberArgument(call, 1);
    if (divisor == 0) {
        throw EZeroDivide();
    }
    Extended remainder = std::fmod(number, divisor);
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
    return Value::Of(std::sqrt(number));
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
    if (bottom > top) {
        throw ENumberOutOfRange("RANDBETWEEN's bottom is above its top");
    }
    if (std::fabs(bottom) > 0x1p62L || std::fabs(top) > 0x1p62L) {
        throw ENumberOutOfRange("RANDBETWEEN's bounds are too large");
    }
    std::uniform_int_distribution<long long> draw(static_cast<long long>(bottom),
                                                  static_cast<long long>(top));
    return Value::Of(static_cast<Extended>(draw(Generator())));
}

constexpr Function kMath[] = {
    {.name = "SUM",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Sum>},
    {.name = "PRODUCT",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Summarize<Statistic::Product>},
    {.name = "SUMIF",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({0, 2}),
     .handler = SummarizeIf<Statistic::Sum>},
    {.name = "SUBTOTAL",
     .fewest = 2,
     .most = kAny,
     .ranges = ArgumentsFrom(1),
     .handler = Subtotal},
    {.name = "ABS", .fewest = 1, .most = 1, .handler = Abs},
    {.name = "ROUND", .fewest = 2, .most = 2, .handler = Round<Rounding::HalfAway>},
    {.name = "ROUNDUP", .fewest = 2, .most = 2, .handler = Round<Rounding::Up>},
    {.name = "ROUNDDOWN", .fewest = 2, .most = 2, .handler = Round<Rounding::Down>},
    {.name = "INT", .fewest = 1, .most = 1, .handler = Int},
    {.name = "MOD", .fewest = 2, .most = 2, .handler = Mod},
    {.name = "SQRT", .fewest = 1, .most = 1, .handler = Sqrt},
    {.name = "POWER", .fewest = 2, .most = 2, .handler = Power},
    {.name = "SIGN", .fewest = 1, .most = 1, .handler = Sign},
    {.name = "PI", .handler = Pi},
    {.name = "RAND", .isVolatile = true, .handler = Rand},
    {.name = "RANDBETWEEN", .fewest = 2, .most = 2, .isVolatile = true, .handler = RandBetween},
};

}  // namespace

FunctionList MathFunctions() {
    return {FunctionCategory::Math, std::begin(kMath), std::end(kMath)};
}

}  // namespace uniFonksiyon::detail
