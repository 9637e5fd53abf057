// The maths and trigonometry functions: sums and products over numbers and
// ranges, the functions of one or two numbers, rounding to a multiple, whole
// number counts, and the numerals of other bases. Each keeps the digits of
// the extended value, as the operators do.
#include <cmath>
#include <numeric>
#include <random>
#include <string>

#include "Aggregates.h"
#include "Arrays.h"
#include "Functions.h"
#include "NumberChars.h"

namespace uniFonksiyon::detail {

namespace {

// The L suffix keeps the digits that a double literal would drop.
constexpr Extended kPi = 3.14159265358979323846264338327950288L;

Value Abs(const Call& call) {
    return Value::Of(std::fabs(NumberArgument(call, 0)));
}

// The direction is a template parameter so that ROUND, ROUNDUP and ROUNDDOWN come out as three
// plain functions, which is the form kMath's handler field takes.
template <Rounding rounding>
Value Round(const Call& call) {
    return Value::Of(RoundDecimal(NumberArgument(call, 0), NumberArgument(call, 1), rounding));
}

// Goes down, not toward zero: INT(-2.5) is -3, where TRUNC(-2.5) gives -2.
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
    // fmod gives a remainder with the sign of the number, so one of the wrong sign is moved by one
    // divisor: for MOD(5;-3) fmod gives 2, and 2 + -3 is -1. A remainder of 0 has to stay out of
    // this, or MOD(6;-3) would become -3.
    if (remainder != 0 && (remainder < 0) != (divisor < 0)) {
        remainder += divisor;
    }
    return Value::Of(KeepNineDecimals(remainder));
}

Value Sqrt(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    // Tested first because std::sqrt answers a negative number with a NaN and throws nothing.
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
    return Value::Of(kPi);
}

// Rounding to a multiple judges a quotient within 2^-48 of a whole number
// as that number, so that the binary noise of 0.3/0.1 moves nothing.
Extended Whole(Extended quotient, Extended (*direction)(Extended)) {
    // Without this step a quotient of 3.0000000000000000002 would go up to 4 under Up, and one
    // just as little below 3 would go down to 2 under Down. The direction is applied only to
    // quotients clearly between two whole numbers.
    const Extended nearest = std::round(quotient);
    return NearlyEqual(quotient, nearest) || std::fabs(quotient - nearest) < 1e-15L
               ? nearest
               : direction(quotient);
}

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. MRound passes this as its
// direction.
Extended HalfAway(Extended x) {
    return std::round(x);
}

// A function of one number, with its own domain.
template <Extended (*f)(const Call&, Extended)>
Value OfNumber(const Call& call) {
    const Extended result = f(call, NumberArgument(call, 0));
    RequireFinite(result);
    return Value::Of(result);
}

// Builds messages such as "ASIN of a number beyond -1 to 1", so what continues a sentence that
// starts with the function's name. Being noreturn, it can end a branch without a return after it.
[[noreturn]] void OutOfRange(const Call& call, const char* what) {
    throw ENumberOutOfRange(std::string(call.name) + " " + what);
}

Extended Sine(const Call&, Extended x) {
    return std::sin(x);
}
Extended Cosine(const Call&, Extended x) {
    return std::cos(x);
}
Extended Tangent(const Call&, Extended x) {
    return std::tan(x);
}
Extended ArcSine(const Call& call, Extended x) {
    // The sine of a real angle lies from -1 to 1; beyond that std::asin would give a NaN. Both
    // ends are allowed, ASIN(1) being half of pi.
    if (std::fabs(x) > 1) {
        OutOfRange(call, "of a number beyond -1 to 1");
    }
    return std::asin(x);
}
Extended ArcCosine(const Call& call, Extended x) {
    if (std::fabs(x) > 1) {
        OutOfRange(call, "of a number beyond -1 to 1");
    }
    return std::acos(x);
}
Extended ArcTangent(const Call&, Extended x) {
    return std::atan(x);
}
Extended HyperbolicSine(const Call&, Extended x) {
    return std::sinh(x);
}
Extended HyperbolicCosine(const Call&, Extended x) {
    return std::cosh(x);
}
Extended HyperbolicTangent(const Call&, Extended x) {
    return std::tanh(x);
}
Extended AreaSine(const Call&, Extended x) {
    return std::asinh(x);
}
Extended AreaCosine(const Call& call, Extended x) {
    // The hyperbolic cosine is never below 1, so numbers under 1 have no inverse; 1 itself gives
    // 0.
    if (x < 1) {
        OutOfRange(call, "of a number below 1");
    }
    return std::acosh(x);
}
Extended AreaTangent(const Call& call, Extended x) {
    // Unlike ASIN and ACOS this refuses the ends too, since the inverse hyperbolic tangent grows
    // without bound toward -1 and 1.
    if (std::fabs(x) >= 1) {
        OutOfRange(call, "of a number not between -1 and 1");
    }
    return std::atanh(x);
}
// 1 over a function; where it is 0 the peers give #NUM!.
template <Extended (*f)(Extended)>
Extended Reciprocal(const Call& call, Extended x) {
    const Extended value = f(x);
    if (value == 0) {
        OutOfRange(call, "where its reciprocal is 0");
    }
    return 1 / value;
}
// This function and the five after it take just the number, as Reciprocal's parameter requires;
// Tangent, Sine and the others above take the call too and serve OfNumber directly.
Extended Tan(Extended x) {
    return std::tan(x);
}
Extended Sin(Extended x) {
    return std::sin(x);
}
Extended Cos(Extended x) {
    return std::cos(x);
}
Extended Tanh(Extended x) {
    return std::tanh(x);
}
Extended Sinh(Extended x) {
    return std::sinh(x);
}
Extended Cosh(Extended x) {
    return std::cosh(x);
}
Extended Degrees(const Call&, Extended x) {
    return x * 180 / kPi;
}
Extended Radians(const Call&, Extended x) {
    return x * kPi / 180;
}
Extended Exponential(const Call&, Extended x) {
    const Extended value = std::exp(x);
    // Caught here so that a result too large leaves as EOverflow, before OfNumber's own check sees
    // it. A very negative x needs no such test, as its result just shrinks to 0.
    if (std::isinf(value)) {
        throw EOverflow();
    }
    return value;
}
Extended NaturalLogarithm(const Call& call, Extended x) {
    // The logarithm goes to minus infinity at 0 and is not real below it, so 0 is refused together
    // with the negative numbers.
    if (x <= 0) {
        OutOfRange(call, "of a number not above 0");
    }
    return std::log(x);
}
Extended CommonLogarithm(const Call& call, Extended x) {
    if (x <= 0) {
        OutOfRange(call, "of a number not above 0");
    }
    return std::log10(x);
}
Extended SqrtPi(const Call& call, Extended x) {
    // The sign is tested before the root is taken, since pi times a negative x is negative as
    // well.
    if (x < 0) {
        OutOfRange(call, "of a negative number");
    }
    return std::sqrt(x * kPi);
}
// EVEN and ODD round away from zero to the next even or odd whole number.
Extended Even(const Call&, Extended x) {
    // Works on the size of x and puts the sign back afterwards: 3 gives ceil(1.5) * 2 = 4, -1
    // gives ceil(0.5) * 2 = 2 and so -2, and 0 stays 0. A number already even is left as it is.
    const Extended up = std::ceil(std::fabs(x) / 2) * 2;
    return x < 0 ? -up : up;
}
Extended Odd(const Call&, Extended x) {
    // The size is first rounded up to a whole number, then moved on by one if that is even: 1.5
    // goes to 2 and then 3, -2 goes to -3, and 3 stays 3. As 0 counts as even and not as negative,
    // ODD(0) is 1.
    Extended up = std::ceil(std::fabs(x));
    if (std::fmod(up, 2.0L) == 0) {
        up += 1;
    }
    return x < 0 ? -up : up;
}

// A whole number argument at least least (counts and choices).
Extended Count(const Call& call, size_t index, Extended least) {
    // The fraction is cut off before the comparison, so with a least of 0 an argument of -0.5
    // passes as 0 while -1 is refused. Callers can rely on a whole number and need not truncate
    // again.
    const Extended whole = std::trunc(NumberArgument(call, index));
    if (whole < least) {
        throw ENumberOutOfRange(std::string(call.name) + " of a number below " +
                                FormatGeneral(least, call.separator));
    }
    return whole;
}

// n! for whole n up to 170; beyond, the extended range would still hold it,
// but the peers give #NUM!.
Extended Factorial(Extended n) {
    // Starting from 1 with k from 2 makes both 0! and 1! equal to 1 without a case of their own.
    Extended product = 1;
    for (Extended k = 2; k <= n; ++k) {
        product *= k;
    }
    return product;
}

Value Fact(const Call& call) {
    // Count has already cut the fraction off, so 170.9 is taken as 170 and passes the limit below.
    const Extended n = Count(call, 0, 0);
    if (n > 170) {
        // #VALUE!, as Calc gives it (Gnumeric shows an infinity).
        throw EInvalidArgument("FACT of a number above 170");
    }
    return Value::Of(Factorial(n));
}

Value FactDouble(const Call& call) {
    // The least is -1 and not 0, because the double factorial of -1 is defined as 1; the loop
    // below does not run for -1, 0 or 1 and leaves that 1.
    const Extended n = Count(call, 0, -1);
    if (n > 300) {
        OutOfRange(call, "of a number above 300");
    }
    Extended product = 1;
    // Steps by two and so keeps to the numbers of n's own parity: 7 gives 7 * 5 * 3 = 105, and 8
    // gives 8 * 6 * 4 * 2 = 384.
    for (Extended k = n; k > 1; k -= 2) {
        product *= k;
    }
    return Value::Of(product);
}

// n over k, each step a whole number.
Extended Binomial(const Call& call, Extended n, Extended k) {
    if (k > n) {
        OutOfRange(call, "of a choice above the count");
    }
    // Choosing k leaves n - k behind, so both counts give the same result and the smaller one
    // takes fewer steps.
    k = std::min(k, n - k);
    Extended result = 1;
    for (Extended i = 1; i <= k; ++i) {
        // Multiplying before dividing is what keeps the steps whole, because after step i the
        // result is itself the number of ways to choose i out of n - k + i. For 5 over 3, k
        // becomes 2 and the steps are 1 * 4 / 1 = 4 and 4 * 5 / 2 = 10.
        result = result * (n - k + i) / i;
        // The check stands inside the loop so that a large count stops as soon as the result
        // overflows, not after the remaining steps.
        if (std::isinf(result)) {
            throw EOverflow();
        }
    }
    // Takes off what rounding in the divisions may have left once the products have more digits
    // than the type holds.
    return std::round(result);
}

Value Combin(const Call& call) {
    return Value::Of(Binomial(call, Count(call, 0, 0), Count(call, 1, 0)));
}

// Counts choices with repetition, which are the plain choices of k out of n + k - 1: COMBINA(4;3)
// is 6 over 3, or 20.
Value CombinA(const Call& call) {
    const Extended n = Count(call, 0, 0);
    const Extended k = Count(call, 1, 0);
    // Without this case the count below would be 0 + 0 - 1 = -1, and Binomial would refuse it as
    // smaller than k.
    if (n == 0 && k == 0) {
        return Value::Of(1);
    }
    return Value::Of(Binomial(call, n + k - 1, k));
}

// Multiplies the k factors from n - k + 1 up to n: PERMUT(5;2) is 4 * 5 = 20. With k at 0 the loop
// starts above n and the result stays 1.
Value Permut(const Call& call) {
    const Extended n = Count(call, 0, 0);
    const Extended k = Count(call, 1, 0);
    // A k above n would start the loop at 0 or below, so it is refused first.
    if (k > n) {
        OutOfRange(call, "of a choice above the count");
    }
    Extended result = 1;
    // Past 2^64 a step of one leaves i as it was: the loop ends when the
    // product overflows, long before.
    for (Extended i = n - k + 1; i <= n && !std::isinf(result); ++i) {
        result *= i;
    }
    RequireFinite(result);
    return Value::Of(result);
}

// With repetition there are n choices at each of k places, hence n to the power k:
// PERMUTATIONA(3;2) is 9.
Value PermutationA(const Call& call) {
    return Value::Of(RaiseToPower(Count(call, 0, 0), Count(call, 1, 0)));
}

// The whole numbers among the arguments, none negative.
std::vector<Extended> WholeNumbers(const Call& call) {
    std::vector<Extended> numbers;
    ForEachNumber(call, 0, [&](Extended number) {
        // The sign is tested before the fraction is cut off, so -0.5 is refused here, although
        // Count would let it pass as 0.
        if (number < 0) {
            OutOfRange(call, "of a negative number");
        }
        numbers.push_back(std::trunc(number));
    });
    return numbers;
}

// Euclid's algorithm: the pair is replaced by the divisor and the remainder until the remainder is
// 0. For 12 and 18 the pairs are (18, 12), (12, 6) and (6, 0), giving 6. The smaller number may
// come first, as the first round then merely swaps the two.
Extended GreatestDivisor(Extended a, Extended b) {
    while (b != 0) {
        const Extended rest = std::fmod(a, b);
        a = b;
        b = rest;
    }
    return a;
}

Value Gcd(const Call& call) {
    // 0 is the neutral start, since GreatestDivisor(0, b) returns b; the first number therefore
    // becomes the result as it is, and with no numbers the answer is 0.
    Extended result = 0;
    for (const Extended number : WholeNumbers(call)) {
        result = GreatestDivisor(result, number);
    }
    return Value::Of(result);
}

Value Lcm(const Call& call) {
    Extended result = 1;
    for (const Extended number : WholeNumbers(call)) {
        // One 0 settles the result. WholeNumbers has been through the arguments by this time, so a
        // negative number after the 0 has already raised its error.
        if (number == 0) {
            return Value::Of(0);
        }
        // Dividing by the common divisor first keeps the intermediate value no larger than the
        // result. For 4 and 6 the result goes from 1 to 4, then 4 / 2 * 6 = 12.
        result = result / GreatestDivisor(result, number) * number;
        RequireFinite(result);
    }
    return Value::Of(result);
}

// The factorial of the sum over the product of the factorials, had without any large factorial:
// the result is a product of binomials over the running sum. For 2, 3, 4 these are 2 over 2 = 1, 5
// over 3 = 10 and 9 over 4 = 126, together 1260.
Value Multinomial(const Call& call) {
    Extended sum = 0;
    Extended result = 1;
    for (const Extended number : WholeNumbers(call)) {
        // The sum has to take the number in before Binomial is called, which refuses a choice
        // larger than its count.
        sum += number;
        result *= Binomial(call, sum, number);
    }
    return Value::Of(result);
}

Value Quotient(const Call& call) {
    const Extended numerator = NumberArgument(call, 0);
    const Extended denominator = NumberArgument(call, 1);
    if (denominator == 0) {
        throw EZeroDivide();
    }
    // Cuts toward zero: QUOTIENT(-7;2) is -3, while INT(-7/2) is -4.
    return Value::Of(std::trunc(numerator / denominator));
}

// The places default to 0, so TRUNC(x) gives what ROUNDDOWN(x;0) gives.
Value Trunc(const Call& call) {
    return Value::Of(
        RoundDecimal(NumberArgument(call, 0), OptionalNumber(call, 1, 0), Rounding::Down));
}

Value Log(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended base = OptionalNumber(call, 1, 10);
    if (x <= 0 || base <= 0) {
        OutOfRange(call, "of a number not above 0");
    }
    // The logarithm of 1 is 0 and would be the divisor below. Bases between 0 and 1 are accepted:
    // LOG(8;0.5) is -3.
    if (base == 1) {
        OutOfRange(call, "to the base 1");
    }
    return Value::Of(std::log(x) / std::log(base));
}

// ATAN2(x; y): the angle of the point (x, y).
Value ArcTangent2(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended y = NumberArgument(call, 1);
    // The origin has no direction. std::atan2 would return a value for it without complaint, so
    // the case is caught here and given as a division by zero.
    if (x == 0 && y == 0) {
        throw EZeroDivide();
    }
    // std::atan2 takes y first, the other way round from the arguments of ATAN2: ATAN2(0;1) is the
    // point straight up, half of pi.
    return Value::Of(std::atan2(y, x));
}

// A multiple of significance, whole quotients moved by direction.
Extended ToMultiple(Extended x, Extended significance, Extended (*direction)(Extended)) {
    // A significance of 0 must not reach the division. MROUND relies on this for a multiple of 0,
    // which its own test of signs lets through; the answer is then 0.
    if (significance == 0 || x == 0) {
        return 0;
    }
    return Whole(x / significance, direction) * significance;
}

Extended Up(Extended x) {
    return std::ceil(x);
}
Extended Down(Extended x) {
    return std::floor(x);
}
Extended TowardZero(Extended x) {
    return std::trunc(x);
}
// Written out by sign, since neither std::floor nor std::ceil moves both signs outward: -2.1 gives
// -3 and 2.1 gives 3.
Extended AwayFromZero(Extended x) {
    return x < 0 ? std::floor(x) : std::ceil(x);
}

// CEILING(x; significance) and FLOOR: the number and its significance of
// one sign, the quotient rounded up (CEILING: away from zero) or down (FLOOR:
// toward zero), as Gnumeric gives them (Calc turns negative numbers the
// other way); FLOOR to 0 divides by zero.
template <bool ceiling>
Value CeilingOrFloor(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    // The default takes the sign of x, so that CEILING(-2.5) is not refused below for differing
    // signs.
    const Extended significance = OptionalNumber(call, 1, x < 0 ? -1 : 1);
    if (significance == 0) {
        if (ceiling || x == 0) {
            return Value::Of(0);
        }
        throw EZeroDivide();
    }
    if (x != 0 && (x < 0) != (significance < 0)) {
        OutOfRange(call, "of a number and a multiple of different signs");
    }
    // x and significance share a sign here, so the quotient is not negative, and Up means away
    // from zero for both signs: CEILING(-2.5;-1) has the quotient 2.5, which goes to 3 and gives
    // -3. FLOOR takes the same quotient to 2 and gives -2.
    return Value::Of(ToMultiple(x, significance, ceiling ? Up : Down));
}

// CEILING.MATH(x; significance; mode) and FLOOR.MATH: the significance's sign
// does not count; a negative number goes toward zero (CEILING) or away from
// it (FLOOR), the other way when mode is not 0.
template <bool ceiling>
Value MathRounding(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended significance = std::fabs(OptionalNumber(call, 1, 1));
    const bool mode = OptionalNumber(call, 2, 0) != 0;
    // The significance is made positive above, so the quotient has the sign of x and Up or Down
    // point to plus or minus infinity. CEILING.MATH(-5.5;2) has the quotient -2.75, which goes up
    // to -2 and gives -4.
    Extended (*direction)(Extended) = ceiling ? Up : Down;
    // Mode matters to negative numbers alone. CEILING.MATH(-5.5;2;1) takes -2.75 away from zero to
    // -3 and gives -6, and FLOOR.MATH with the same arguments takes it to -2 and gives -4.
    if (x < 0 && mode) {
        direction = ceiling ? AwayFromZero : TowardZero;
    }
    return Value::Of(ToMultiple(x, significance, direction));
}

// CEILING.PRECISE, ISO.CEILING and FLOOR.PRECISE: toward plus or minus
// infinity whatever the signs.
template <bool ceiling>
Value PreciseRounding(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended significance = std::fabs(OptionalNumber(call, 1, 1));
    return Value::Of(ToMultiple(x, significance, ceiling ? Up : Down));
}

Value MRound(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended multiple = NumberArgument(call, 1);
    // The quotient of two numbers of one sign is positive, so a half goes away from zero on both
    // sides: MROUND(-7;-2) has the quotient 3.5, which becomes 4 and gives -8. A 0 on either side
    // passes this test and ends as 0 in ToMultiple.
    if ((x > 0 && multiple < 0) || (x < 0 && multiple > 0)) {
        OutOfRange(call, "of numbers of different signs");
    }
    return Value::Of(ToMultiple(x, multiple, HalfAway));
}

// The numbers of the arguments, ranges' cells in place (an empty cell or a
// text is 0), for the sums of pairs; all must be the same size.
std::vector<Extended> PlacedNumbers(const Call& call, size_t index) {
    std::vector<Extended> numbers;
    // An argument that is neither a range nor a reference counts as a single place; unlike a cell
    // of a range, it has to be a number that NumberArgument accepts.
    if (!call[index].Is(Argument::Kind::Range) && !call[index].Is(Argument::Kind::Reference)) {
        numbers.push_back(NumberArgument(call, index));
        return numbers;
    }
    const CellBlock& block = call[index].block;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        for (int column = block.Left; column <= block.Right; ++column) {
            Extended number = 0;
            // A place is added even when the cell holds no number. Leaving it out would shift the
            // later cells, and SumProduct would multiply numbers from different places.
            numbers.push_back(CellNumber(call, block, column, row, number) ? number : 0);
        }
    }
    return numbers;
}

// Arguments that are no blocks share the default block as their shape, so two plain numbers always
// match in SameShape.
CellBlock Shape(const Call& call, size_t index) {
    return call[index].Is(Argument::Kind::Range) || call[index].Is(Argument::Kind::Reference)
               ? call[index].block
               : CellBlock{};
}

// Compares widths and heights, not positions: A1:A3 matches C5:C7 but not A1:C1, although that has
// three cells too.
bool SameShape(const CellBlock& a, const CellBlock& b) {
    return a.Right - a.Left == b.Right - b.Left && a.Bottom - a.Top == b.Bottom - b.Top;
}

// SUMPRODUCT: the sum of the products of the ranges' cells in place.
Value SumProduct(const Call& call) {
    // The numbers of the first argument become the running products, and those of the later
    // arguments are multiplied in place by place. The ranges {1, 2} and {3, 4} give the products 3
    // and 8 and the sum 11.
    std::vector<Extended> products = PlacedNumbers(call, 0);
    for (size_t i = 1; i < call.Count(); ++i) {
        // This has to come before the multiplication, because the loop below runs over products
        // and trusts numbers to be as long.
        if (!SameShape(Shape(call, 0), Shape(call, i))) {
            throw EInvalidArgument("SUMPRODUCT's ranges differ in size");
        }
        const std::vector<Extended> numbers = PlacedNumbers(call, i);
        for (size_t k = 0; k < products.size(); ++k) {
            products[k] *= numbers[k];
        }
    }
    Extended sum = 0;
    for (const Extended product : products) {
        sum = DecimalSum(sum, product);
    }
    return Value::Of(sum);
}

Value SumSq(const Call& call) {
    Extended sum = 0;
    // Goes through ForEachNumber and not PlacedNumbers, since squares need no partner and their
    // place does not matter.
    ForEachNumber(call, 0, [&](Extended number) { sum = DecimalSum(sum, number * number); });
    return Value::Of(sum);
}

// SUMX2MY2, SUMX2PY2 and SUMXMY2 over pairs of cells in place; a pair with
// a cell that is no number is passed by.
template <Extended (*term)(Extended, Extended)>
Value SumOfPairs(const Call& call) {
    const CellBlock a = BlockOf(call, 0);
    const CellBlock b = BlockOf(call, 1);
    if (!SameShape(a, b)) {
        throw EInvalidArgument(std::string(call.name) + "'s ranges differ in size");
    }
    Extended sum = 0;
    // Row and column are offsets from the top left corner of each block, so the two ranges may lie
    // anywhere as long as their shapes agree.
    for (int row = 0; row <= a.Bottom - a.Top; ++row) {
        for (int column = 0; column <= a.Right - a.Left; ++column) {
            Extended x = 0;
            Extended y = 0;
            // Both cells must hold a number for the pair to count. SumProduct would read the
            // missing one as 0; here that would add the square of the other number to the sum of
            // squares.
            if (CellNumber(call, a, a.Left + column, a.Top + row, x) &&
                CellNumber(call, b, b.Left + column, b.Top + row, y)) {
                sum = DecimalSum(sum, term(x, y));
            }
        }
    }
    return Value::Of(sum);
}

Extended SquaresApart(Extended x, Extended y) {
    return x * x - y * y;
}
Extended SquaresTogether(Extended x, Extended y) {
    return x * x + y * y;
}
Extended SquareOfDifference(Extended x, Extended y) {
    return (x - y) * (x - y);
}

// SERIESSUM(x; n; m; coefficients): the sum of a_i x^(n + i m).
Value SeriesSum(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended n = NumberArgument(call, 1);
    const Extended m = NumberArgument(call, 2);
    Extended sum = 0;
    Extended power = n;
    // Tells a call without coefficients from one whose terms add up to 0; the sum alone would be 0
    // in both cases.
    bool any = false;
    ForEachNumber(call, 3, [&](Extended coefficient) {
        any = true;
        // The exponent moves on by m after it is used, so the first coefficient gets x to the n.
        // With x = 2, n = 1, m = 2 and the coefficients 3 and 5 the terms are 3 * 2 = 6 and 5 * 8
        // = 40, together 46.
        sum = DecimalSum(sum, coefficient * RaiseToPower(x, power));
        power += m;
    });
    if (!any) {
        throw EInvalidArgument("SERIESSUM has no coefficients");
    }
    return Value::Of(sum);
}

// ROMAN(number): the classic numeral, 0 to 3999 (0 is the empty text).
Value Roman(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    if (OptionalNumber(call, 1, 0) != 0) {
        throw EInvalidArgument("ROMAN writes only the classic form");
    }
    // Has to stand before the cast to int below, which is defined only for numbers an int can
    // hold.
    if (number < 0 || number > 3999) {
        throw EInvalidArgument("ROMAN of a number outside 0 to 3999");
    }
    // The order from large to small matters, as the loop below takes off the largest value that
    // still fits. The pairs such as CM and IV are entries of their own, so the subtracting forms
    // need no special rule: 1994 becomes M, CM, XC and IV.
    static const struct {
        int value;
        const char* numeral;
    } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                     {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                     {5, "V"},    {4, "IV"},   {1, "I"}};
    int rest = static_cast<int>(number);
    std::string text;
    for (const auto& numeral : kNumerals) {
        for (; rest >= numeral.value; rest -= numeral.value) {
            text += numeral.numeral;
        }
    }
    return Value::Of(std::move(text));
}

// Returns 0 for a character that is no numeral. Arabic uses that both to refuse the text and to
// stand for "nothing follows" after the last digit. Small letters count like capitals.
int RomanDigit(char c) {
    switch (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) {
        case 'I':
            return 1;
        case 'V':
            return 5;
        case 'X':
            return 10;
        case 'L':
            return 50;
        case 'C':
            return 100;
        case 'D':
            return 500;
        case 'M':
            return 1000;
        default:
            return 0;
    }
}

// ARABIC(text): a roman numeral's value, a smaller digit before a larger one
// taken off; a leading "-" makes it negative.
Value Arabic(const Call& call) {
    std::string text = TextArgument(call, 0);
    // trimmed and digits are views into text, so text must stay alive and unchanged while they are
    // in use.
    const std::string_view trimmed = TrimBlanks(text);
    std::string_view digits = trimmed;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    long total = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const int digit = RomanDigit(digits[i]);
        if (digit == 0) {
            throw EInvalidArgument("'" + std::string(trimmed) + "' is no roman numeral");
        }
        // Looking one digit ahead decides the sign: XIV is 10, then -1 because V follows, then 5,
        // in all 14. A following character that is no numeral gives 0 here and raises its error in
        // the next round.
        const int next = i + 1 < digits.size() ? RomanDigit(digits[i + 1]) : 0;
        total += digit < next ? -digit : digit;
    }
    // A text with no digits leaves the total at 0.
    return Value::Of(static_cast<Extended>(negative ? -total : total));
}

Extended Radix(const Call& call, size_t index) {
    const Extended radix = std::trunc(NumberArgument(call, index));
    // 36 is as far as the ten digits and the 26 letters reach; a base below 2 could not write
    // numbers by place. Base needs the lower limit too, as its loop ends only because dividing by
    // the radix shrinks the rest.
    if (radix < 2 || radix > 36) {
        OutOfRange(call, "of a base outside 2 to 36");
    }
    return radix;
}

// BASE(number; radix; length): the digits of a whole number from 0 below
// 2^53, padded with zeros to length.
Value Base(const Call& call) {
    const Extended number = std::trunc(NumberArgument(call, 0));
    const Extended radix = Radix(call, 1);
    const Extended length = std::trunc(OptionalNumber(call, 2, 0));
    if (number < 0 || number >= 0x1p53L || length < 0 || length > 255) {
        OutOfRange(call, "of a number outside its range");
    }
    std::string digits;
    // The remainders come lowest digit first, hence the insertion at the front. BASE(10;2;6) finds
    // 0, 1, 0, 1, has "1010" and is then padded to "001010".
    for (Extended rest = number; rest > 0; rest = std::floor(rest / radix)) {
        const int digit = static_cast<int>(std::fmod(rest, radix));
        digits.insert(digits.begin(),
                      static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
    }
    // The length is a least width: a numeral already longer is kept whole.
    if (digits.size() < static_cast<size_t>(length)) {
        digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
    }
    // For the number 0 the loop above adds no digit. A length of 3 has then made it "000"; without
    // a length the text would be empty, so "0" is given.
    return Value::Of(digits.empty() ? std::string("0") : digits);
}

// DECIMAL(text; radix): the value of digits in a base, in any case.
Value Decimal(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const Extended radix = Radix(call, 1);
    Extended value = 0;
    for (const char c : TrimBlanks(text)) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        // 99 stands for a character that is neither digit nor letter. Being above the largest
        // radix, it is refused by the same test as a digit too large for its base.
        const int digit = upper >= '0' && upper <= '9'   ? upper - '0'
                          : upper >= 'A' && upper <= 'Z' ? upper - 'A' + 10
                                                         : 99;
        if (digit >= radix) {
            OutOfRange(call, "of a digit outside its base");
        }
        // The value so far moves up one place before the digit is added: "ff" to the base 16 is
        // 15, then 15 * 16 + 15 = 255. A text of blanks has no digits and gives 0.
        value = value * radix + digit;
    }
    // The text's length is not limited, so a very long one may grow past the type's range; this
    // catches it.
    RequireFinite(value);
    return Value::Of(value);
}

// A block's numbers as a matrix, row by row; a cell that holds no number is
// #VALUE!, as the peers give it.
struct Matrix {
    int rows = 0;
    int columns = 0;
    // Holds rows * columns numbers, one row after another, and at() relies on that: in a matrix of
    // 3 columns, row 1 and column 2 are at 1 * 3 + 2 = 5. No bounds are checked there.
    std::vector<Extended> cells;
    Extended& at(int r, int c) { return cells[static_cast<size_t>(r * columns + c)]; }
    Extended at(int r, int c) const { return cells[static_cast<size_t>(r * columns + c)]; }
};

Matrix MatrixOf(const Call& call, size_t index) {
    Matrix matrix;
    if (!call[index].Is(Argument::Kind::Range) && !call[index].Is(Argument::Kind::Reference)) {
        // A plain number counts as a matrix of one cell, so MDETERM(5) is 5.
        matrix.rows = matrix.columns = 1;
        matrix.cells.push_back(NumberArgument(call, index));
        return matrix;
    }
    const CellBlock& block = call[index].block;
    matrix.rows = block.Bottom - block.Top + 1;
    matrix.columns = block.Right - block.Left + 1;
    // The cells are appended as they are visited, so the visit by rows is what gives them the
    // layout at() expects.
    ForEachPlaceByRows(block, [&](int column, int row) {
        Extended number = 0;
        if (!CellNumber(call, block, column, row, number)) {
            throw EInvalidArgument(std::string(call.name) + " takes only numbers, not '" +
                                   std::string(call.GridOf(block).Cells(column, row)) + "'");
        }
        matrix.cells.push_back(number);
    });
    return matrix;
}

// A matrix as the array a call gives.
Value ArrayOf(const Call& call, const Matrix& matrix) {
    // Tested first, as the finished array is stored through call.arrays; a call without it has
    // nowhere to put the result.
    if (call.arrays == nullptr) {
        throw EInvalidArgument(std::string(call.name) + " gives an array here unread");
    }
    std::vector<std::string> texts;
    for (const Extended number : matrix.cells) {
        // An overflow in one cell fails the whole call, before the array is added.
        RequireFinite(number);
        texts.push_back(ArrayCellText(Value::Of(number), call.separator));
    }
    // The handler's value is a reference to the stored array, whose texts lie row by row as in the
    // matrix.
    return ReferenceTo(call, call.arrays->Add(matrix.rows, matrix.columns, texts));
}

Value MMult(const Call& call) {
    const Matrix a = MatrixOf(call, 0);
    const Matrix b = MatrixOf(call, 1);
    // Each cell of the product pairs a row of a with a column of b, so the two must be equally
    // long. It also keeps k within b's rows in the loop below.
    if (a.columns != b.rows) {
        throw EInvalidArgument("MMULT's first matrix has " + std::to_string(a.columns) +
                               " columns and its second " + std::to_string(b.rows) + " rows");
    }
    Matrix product{a.rows, b.columns,
                   std::vector<Extended>(static_cast<size_t>(a.rows * b.columns))};
    for (int r = 0; r < a.rows; ++r) {
        for (int c = 0; c < b.columns; ++c) {
            Extended sum = 0;
            for (int k = 0; k < a.columns; ++k) {
                // For the row 1, 2 and the column 3, 4 this adds 1 * 3 and 2 * 4 to 11, and the
                // product is a single cell.
                sum += a.at(r, k) * b.at(k, c);
            }
            product.at(r, c) = sum;
        }
    }
    return ArrayOf(call, product);
}

// Reads argument 0 for MDeterm and MInverse; Eliminate takes its size from the rows alone and
// depends on the columns being as many.
Matrix Square(const Call& call) {
    Matrix matrix = MatrixOf(call, 0);
    if (matrix.rows != matrix.columns) {
        throw EInvalidArgument(std::string(call.name) + " takes a square matrix");
    }
    return matrix;
}

// Gaussian elimination with the largest pivot of each column; the
// determinant, and the inverse when inverse is given.
Extended Eliminate(Matrix matrix, Matrix* inverse) {
    // The matrix is passed by value because the steps below overwrite it. The inverse begins as
    // the unit matrix and goes through the same row steps; once the matrix has been turned into
    // the unit matrix, the other has become its inverse.
    const int n = matrix.rows;
    if (inverse != nullptr) {
        *inverse = Matrix{n, n, std::vector<Extended>(static_cast<size_t>(n * n), 0)};
        for (int i = 0; i < n; ++i) {
            inverse->at(i, i) = 1;
        }
    }
    Extended determinant = 1;
    for (int column = 0; column < n; ++column) {
        // Picking the largest entry in size keeps rounding errors from growing, and it finds a
        // usable row when the diagonal holds 0. Rows above column are finished already and are not
        // looked at.
        int pivot = column;
        for (int r = column + 1; r < n; ++r) {
            if (std::fabs(matrix.at(r, column)) > std::fabs(matrix.at(pivot, column))) {
                pivot = r;
            }
        }
        // With the largest entry 0, the rest of the column is 0 as well and the matrix has no
        // inverse. The inverse is left half worked at this point, so a caller must look at the
        // returned 0 before using it.
        if (matrix.at(pivot, column) == 0) {
            return 0;
        }
        if (pivot != column) {
            for (int c = 0; c < n; ++c) {
                std::swap(matrix.at(pivot, c), matrix.at(column, c));
                if (inverse != nullptr) {
                    std::swap(inverse->at(pivot, c), inverse->at(column, c));
                }
            }
            // Swapping two rows turns the determinant's sign. For the rows 0, 1 and 2, 3 the swap
            // gives -1, the first diagonal 2 makes it -2 and the second, 1, leaves it: 0 * 3 - 1 *
            // 2 = -2.
            determinant = -determinant;
        }
        // Copied out because the loop below divides this very cell too; reading it from the matrix
        // there would divide the later cells by 1.
        const Extended diagonal = matrix.at(column, column);
        determinant *= diagonal;
        for (int c = 0; c < n; ++c) {
            matrix.at(column, c) /= diagonal;
            if (inverse != nullptr) {
                inverse->at(column, c) /= diagonal;
            }
        }
        // Clears the column above the diagonal as well as below it. The determinant would not need
        // the rows above, but the inverse does, as there is no back substitution afterwards.
        for (int r = 0; r < n; ++r) {
            // A copy for the same reason as the diagonal: the cell becomes 0 when c reaches
            // column, and the cells after it still need the old factor.
            const Extended factor = matrix.at(r, column);
            if (r == column || factor == 0) {
                continue;
            }
            for (int c = 0; c < n; ++c) {
                matrix.at(r, c) -= factor * matrix.at(column, c);
                if (inverse != nullptr) {
                    inverse->at(r, c) -= factor * inverse->at(column, c);
                }
            }
        }
    }
    return determinant;
}

Value MDeterm(const Call& call) {
    return Value::Of(Eliminate(Square(call), nullptr));
}

Value MInverse(const Call& call) {
    Matrix inverse;
    // Eliminate fills the inverse and tells by its result whether it may be used, so the call has
    // to come before ArrayOf.
    if (Eliminate(Square(call), &inverse) == 0) {
        OutOfRange(call, "of a matrix that has no inverse");
    }
    return ArrayOf(call, inverse);
}

Value MUnit(const Call& call) {
    const Extended size = std::trunc(NumberArgument(call, 0));
    // Keeps the array to a million cells at most, and makes the cast to int and the product n * n
    // below fit.
    if (size < 1 || size > 1000) {
        throw EInvalidArgument("MUNIT takes a size from 1 to 1000");
    }
    const int n = static_cast<int>(size);
    Matrix unit{n, n, std::vector<Extended>(static_cast<size_t>(n * n), 0)};
    for (int i = 0; i < n; ++i) {
        unit.at(i, i) = 1;
    }
    return ArrayOf(call, unit);
}

// TRANSPOSE where an array may stand (INDEX, SUM, MMULT of it): the block's
// texts turned over.
Value Transpose(const Call& call) {
    const CellBlock block = BlockOf(call, 0);
    if (call.arrays == nullptr) {
        throw EInvalidArgument("TRANSPOSE gives an array here unread");
    }
    std::vector<std::string> texts;
    // Columns are the outer loop, so the texts come out in the row order of the turned block. The
    // rows 1, 2, 3 and 4, 5, 6 give 1, 4, 2, 5, 3, 6, which is added as 3 rows of 2 columns; hence
    // the width is passed to Add as the number of rows.
    for (int column = block.Left; column <= block.Right; ++column) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            texts.push_back(ArrayCellText(CellAt(call, block, column, row), call.separator));
        }
    }
    return ReferenceTo(
        call, call.arrays->Add(block.Right - block.Left + 1, block.Bottom - block.Top + 1, texts));
}

// One generator for each thread, seeded when the thread first draws, so no lock is needed. It is
// returned by reference because drawing advances its state; a copy would give the same numbers
// again.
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
    // Compared after the rounding, so RANDBETWEEN(1.2;1.8) is refused: the bounds become 2 and 1,
    // with no whole number between them. The distribution below also requires its first bound not
    // to exceed its second.
    if (bottom > top) {
        throw ENumberOutOfRange("RANDBETWEEN's bottom is above its top");
    }
    // Bounds up to 2^62 in size fit a long long, so the two casts below are defined.
    if (std::fabs(bottom) > 0x1p62L || std::fabs(top) > 0x1p62L) {
        throw ENumberOutOfRange("RANDBETWEEN's bounds are too large");
    }
    std::uniform_int_distribution<long long> draw(static_cast<long long>(bottom),
                                                  static_cast<long long>(top));
    // With 1.5 and 3.5 as arguments the bounds are 2 and 3, and the two are equally likely.
    return Value::Of(static_cast<Extended>(draw(Generator())));
}

// Ties the names to their handlers. The handlers read their required arguments by index without
// looking at call.Count(), so fewest must cover the highest such index; what lies beyond goes
// through OptionalNumber or a loop. Argument positions in ranges count from 0: SUMIF takes ranges
// at 0 and 2, its criterion being at 1. Names may share a handler, as CEILING and ECMA.CEILING do.
// The designated fields must keep the order in which Function declares them.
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
    {.name = "SUMIFS",
     .fewest = 3,
     .most = kAny,
     .ranges = EverySecondFrom(1) | ArgumentsAt({0}),
     .newer = true,
     .handler = SummarizeIfs<Statistic::Sum>},
    {.name = "SUMPRODUCT",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .arrays = true,
     .lifted = kEveryArgument,
     .handler = SumProduct},
    {.name = "MMULT",
     .fewest = 2,
     .most = 2,
     .ranges = kEveryArgument,
     .arrays = true,
     .handler = MMult},
    {.name = "MDETERM", .fewest = 1, .most = 1, .ranges = kEveryArgument, .handler = MDeterm},
    {.name = "MINVERSE",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .arrays = true,
     .handler = MInverse},
    {.name = "MUNIT", .fewest = 1, .most = 1, .arrays = true, .newer = true, .handler = MUnit},
    {.name = "TRANSPOSE",
     .fewest = 1,
     .most = 1,
     .ranges = kEveryArgument,
     .arrays = true,
     .handler = Transpose},
    {.name = "SUMSQ", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = SumSq},
    {.name = "SUMX2MY2",
     .fewest = 2,
     .most = 2,
     .ranges = kEveryArgument,
     .handler = SumOfPairs<SquaresApart>},
    {.name = "SUMX2PY2",
     .fewest = 2,
     .most = 2,
     .ranges = kEveryArgument,
     .handler = SumOfPairs<SquaresTogether>},
    {.name = "SUMXMY2",
     .fewest = 2,
     .most = 2,
     .ranges = kEveryArgument,
     .handler = SumOfPairs<SquareOfDifference>},
    {.name = "SERIESSUM",
     .fewest = 4,
     .most = kAny,
     .ranges = ArgumentsFrom(3),
     .handler = SeriesSum},
    {.name = "SIN", .fewest = 1, .most = 1, .handler = OfNumber<Sine>},
    {.name = "COS", .fewest = 1, .most = 1, .handler = OfNumber<Cosine>},
    {.name = "TAN", .fewest = 1, .most = 1, .handler = OfNumber<Tangent>},
    {.name = "ASIN", .fewest = 1, .most = 1, .handler = OfNumber<ArcSine>},
    {.name = "ACOS", .fewest = 1, .most = 1, .handler = OfNumber<ArcCosine>},
    {.name = "ATAN", .fewest = 1, .most = 1, .handler = OfNumber<ArcTangent>},
    {.name = "ATAN2", .fewest = 2, .most = 2, .handler = ArcTangent2},
    {.name = "SINH", .fewest = 1, .most = 1, .handler = OfNumber<HyperbolicSine>},
    {.name = "COSH", .fewest = 1, .most = 1, .handler = OfNumber<HyperbolicCosine>},
    {.name = "TANH", .fewest = 1, .most = 1, .handler = OfNumber<HyperbolicTangent>},
    {.name = "ASINH", .fewest = 1, .most = 1, .handler = OfNumber<AreaSine>},
    {.name = "ACOSH", .fewest = 1, .most = 1, .handler = OfNumber<AreaCosine>},
    {.name = "ATANH", .fewest = 1, .most = 1, .handler = OfNumber<AreaTangent>},
    {.name = "COT", .fewest = 1, .most = 1, .newer = true, .handler = OfNumber<Reciprocal<Tan>>},
    {.name = "COTH", .fewest = 1, .most = 1, .newer = true, .handler = OfNumber<Reciprocal<Tanh>>},
    {.name = "CSC", .fewest = 1, .most = 1, .newer = true, .handler = OfNumber<Reciprocal<Sin>>},
    {.name = "CSCH", .fewest = 1, .most = 1, .newer = true, .handler = OfNumber<Reciprocal<Sinh>>},
    {.name = "SEC", .fewest = 1, .most = 1, .newer = true, .handler = OfNumber<Reciprocal<Cos>>},
    {.name = "SECH", .fewest = 1, .most = 1, .newer = true, .handler = OfNumber<Reciprocal<Cosh>>},
    {.name = "DEGREES", .fewest = 1, .most = 1, .handler = OfNumber<Degrees>},
    {.name = "RADIANS", .fewest = 1, .most = 1, .handler = OfNumber<Radians>},
    {.name = "EXP", .fewest = 1, .most = 1, .handler = OfNumber<Exponential>},
    {.name = "LN", .fewest = 1, .most = 1, .handler = OfNumber<NaturalLogarithm>},
    {.name = "LOG", .fewest = 1, .most = 2, .handler = Log},
    {.name = "LOG10", .fewest = 1, .most = 1, .handler = OfNumber<CommonLogarithm>},
    {.name = "SQRTPI", .fewest = 1, .most = 1, .handler = OfNumber<SqrtPi>},
    {.name = "FACT", .fewest = 1, .most = 1, .handler = Fact},
    {.name = "FACTDOUBLE", .fewest = 1, .most = 1, .handler = FactDouble},
    {.name = "COMBIN", .fewest = 2, .most = 2, .handler = Combin},
    {.name = "COMBINA", .fewest = 2, .most = 2, .newer = true, .handler = CombinA},
    {.name = "PERMUT", .fewest = 2, .most = 2, .handler = Permut},
    {.name = "PERMUTATIONA", .fewest = 2, .most = 2, .newer = true, .handler = PermutationA},
    {.name = "MULTINOMIAL",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = Multinomial},
    {.name = "GCD", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = Gcd},
    {.name = "LCM", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = Lcm},
    {.name = "QUOTIENT", .fewest = 2, .most = 2, .handler = Quotient},
    {.name = "TRUNC", .fewest = 1, .most = 2, .handler = Trunc},
    {.name = "EVEN", .fewest = 1, .most = 1, .handler = OfNumber<Even>},
    {.name = "ODD", .fewest = 1, .most = 1, .handler = OfNumber<Odd>},
    {.name = "CEILING", .fewest = 1, .most = 2, .handler = CeilingOrFloor<true>},
    {.name = "FLOOR", .fewest = 1, .most = 2, .handler = CeilingOrFloor<false>},
    {.name = "CEILING.MATH",
     .fewest = 1,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CEILING.MATH",
     .handler = MathRounding<true>},
    {.name = "FLOOR.MATH",
     .fewest = 1,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.FLOOR.MATH",
     .handler = MathRounding<false>},
    {.name = "CEILING.PRECISE",
     .fewest = 1,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CEILING.PRECISE",
     .handler = PreciseRounding<true>},
    {.name = "FLOOR.PRECISE",
     .fewest = 1,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.FLOOR.PRECISE",
     .handler = PreciseRounding<false>},
    {.name = "ISO.CEILING",
     .fewest = 1,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.ISO.CEILING",
     .handler = PreciseRounding<true>},
    {.name = "ECMA.CEILING", .fewest = 1, .most = 2, .handler = CeilingOrFloor<true>},
    {.name = "MROUND", .fewest = 2, .most = 2, .handler = MRound},
    {.name = "ROMAN", .fewest = 1, .most = 2, .handler = Roman},
    {.name = "ARABIC", .fewest = 1, .most = 1, .newer = true, .handler = Arabic},
    {.name = "BASE", .fewest = 2, .most = 3, .newer = true, .handler = Base},
    {.name = "DECIMAL", .fewest = 2, .most = 2, .newer = true, .handler = Decimal},
    {.name = "AGGREGATE",
     .fewest = 3,
     .most = kAny,
     .ranges = ArgumentsFrom(2),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.AGGREGATE",
     .handler = Aggregate},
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

// Gives the bounds of the table and not a count, so a new entry in kMath is picked up with no
// change here. The table has static storage, and the bounds stay valid for the whole run.
FunctionList MathFunctions() {
    return {FunctionCategory::Math, std::begin(kMath), std::end(kMath)};
}

}  // namespace uniFonksiyon::detail
