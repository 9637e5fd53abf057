// The probability distributions, their densities and their inverses: normal
// (NORM.DIST, NORM.INV, NORM.S.DIST, NORM.S.INV and the older names, GAUSS,
// PHI), lognormal, binomial, Poisson, exponential, Student's t, chi-squared,
// F, beta, gamma (and GAMMA, GAMMALN), Weibull, hypergeometric, the
// confidence intervals, and PROB.
//
// How they are worked out, in extended precision (64-bit significand):
// - The normal distribution is erfc's: Phi(x) = erfc(-x/sqrt 2)/2, which
//   keeps the relative accuracy of the far lower tail. Its inverse is
//   Wichura's algorithm AS 241 (rational approximations good to about 1e-16
//   relative), polished by one Newton step against Phi.
// - The gamma family (Poisson, chi-squared, gamma) rests on the regularised
//   incomplete gamma function: its series below x = a + 1, Lentz's continued
//   fraction for the upper tail above; each tail is taken directly where it
//   is the smaller, so a small tail keeps its relative accuracy.
// - Student's t, F, beta and the binomial rest on the regularised incomplete
//   beta function: Lentz's continued fraction on the side of the mean where
//   it converges fast, the symmetry I(x; a, b) = 1 - I(1-x; b, a) on the
//   other, with the same care for small tails.
// - The log of the gamma function is the C library's lgammal.
// - Every other inverse is found by Brent's method on the distribution (or
//   its upper tail, where the argument is one) within a bracket widened
//   until it holds the root, down to 1e-18 relative.
// Against Gnumeric's 20 digits over a sweep of arguments (AccuracyTest, the
// 15 digits a cell shows) the largest relative error is below 5e-15 for
// each distribution and inverse, but for the beta distribution's smallest
// tails (1.7e-14 at BETADIST(0.2;30;2), about 1e-20).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FormulaValue.h"
#include "Functions.h"
#include "NumberLists.h"

namespace uniFonksiyon::detail {

namespace {

// Evaluates the worksheet functions for probability distributions. A handler reads and checks its
// arguments from the Call, passes plain extended numbers to a numeric kernel, and hands the
// outcome to Checked, which refuses anything not finite. GammaTails and BetaTails return both
// tails at once, so a handler can take the one it needs without subtracting from 1. Inverses other
// than the normal one run Solve over those same kernels. The table at the end ties names and
// argument counts to handlers, several of which serve an older and a newer name; nothing here
// keeps state between calls.
constexpr Extended kPi = 3.14159265358979323846264338327950288L;
// About the spacing of extended values near 1 (2^-63 is 1.08e-19). The series, the continued
// fractions and Solve use it to decide that another step would no longer change the result.
constexpr Extended kEpsilon = 1e-19L;

// The kernels may run into infinity or NaN on extreme input and leave it to this check to turn
// that into an error. Handlers that return Value::Of directly do so only for the constants 0 and
// 1.
Value Checked(Extended value) {
    if (!std::isfinite(value)) {
        throw ENumberOutOfRange("The result is beyond the numbers' range");
    }
    return Value::Of(value);
}

// Marked noreturn, so the code after a call to it may rely on the tested condition.
[[noreturn]] void OutOfRange(const Call& call) {
    throw ENumberOutOfRange(std::string(call.name) + "'s arguments are outside its range");
}

// The cumulative flag; the older forms that have none are cumulative.
bool Cumulative(const Call& call, size_t index) {
    return index >= call.Count() || TruthOf(ValueOf(call, index));
}

// --- the normal distribution ---

Extended Phi(Extended x) {
    return std::erfc(-x / std::sqrt(2.0L)) / 2;
}

// The density for mean 0 and deviation 1. Callers with another deviation divide by it, since
// stretching the axis lowers the curve by the same factor.
Extended NormalDensity(Extended x) {
    return std::exp(-x * x / 2) / std::sqrt(2 * kPi);
}

// Wichura, AS 241 (PPND16), then one Newton step.
Extended InverseNormal(Extended p) {
    // The distance from the median selects the formula: up to 0.425 (p from 0.075 to 0.925) a
    // rational function of q, farther out one of the tail.
    const Extended q = p - 0.5L;
    Extended x = 0;
    if (std::fabs(q) <= 0.425L) {
        // 0.180625 is 0.425 squared, so r runs from 0 at the edge of the central range to 0.180625
        // at p = 0.5, where q = 0 makes x exactly 0.
        const Extended r = 0.180625L - q * q;
        x = q *
            (((((((2509.0809287301226727L * r + 33430.575583588128105L) * r +
                  67265.770927008700853L) *
                     r +
                 45921.953931549871457L) *
                    r +
                13731.693765509461125L) *
                   r +
               1971.5909503065514427L) *
                  r +
              133.14166789178437745L) *
                 r +
             3.387132872796366608L) /
            (((((((5226.495278852545925L * r + 28729.085735721942674L) * r +
                  39307.89580009271061L) *
                     r +
                 21213.794301586595867L) *
                    r +
                5394.1960214247511077L) *
                   r +
               687.1870074920579083L) *
                  r +
              42.313330701600911252L) *
                 r +
             1);
    } else {
        // The smaller tail is used for either side and the sign put back below. For p = 0.975 the
        // tail is 0.025, r = sqrt(3.689) = 1.92, and x comes out near 1.96.
        Extended r = q < 0 ? p : 1 - p;
        r = std::sqrt(-std::log(r));
        // r = 5 corresponds to a tail of exp(-25), about 1.4e-11; beyond it the second pair of
        // polynomials applies.
        if (r <= 5) {
            r -= 1.6L;
            x = (((((((7.7454501427834140764e-4L * r + 0.0227238449892691845833L) * r +
                      0.24178072517745061177L) *
                         r +
                     1.27045825245236838258L) *
                        r +
                    3.64784832476320460504L) *
                       r +
                   5.7694972214606914055L) *
                      r +
                  4.6303378461565452959L) *
                     r +
                 1.42343711074968357734L) /
                (((((((1.05075007164441684324e-9L * r + 5.475938084995344946e-4L) * r +
                      0.0151986665636164571966L) *
                         r +
                     0.14810397642748007459L) *
                        r +
                    0.68976733498510000455L) *
                       r +
                   1.6763848301838038494L) *
                      r +
                  2.05319162663775882187L) *
                     r +
                 1);
        } else {
            r -= 5;
            x = (((((((2.01033439929228813265e-7L * r + 2.71155556874348757815e-5L) * r +
                      0.0012426609473880784386L) *
                         r +
                     0.026532189526576123093L) *
                        r +
                    0.29656057182850489123L) *
                       r +
                   1.7848265399172913358L) *
                      r +
                  5.4637849111641143699L) *
                     r +
                 6.6579046435011037772L) /
                (((((((2.04426310338993978564e-15L * r + 1.4215117583164458887e-7L) * r +
                      1.8463183175100546818e-5L) *
                         r +
                     7.868691311456132591e-4L) *
                        r +
                    0.0148753612908506148525L) *
                       r +
                   0.13692988092273580531L) *
                      r +
                  0.59983220655588793769L) *
                     r +
                 1);
        }
        x = q < 0 ? -x : x;
    }
    const Extended density = NormalDensity(x);
    if (density > 0) {
        // The step works against the smaller tail, where Phi is exact.
        const Extended residual = x < 0 ? Phi(x) - p : (1 - p) - Phi(-x);
        x -= x < 0 ? residual / density : -residual / density;
    }
    return x;
}

// Both ends are refused because the inverses that use this have no finite value at 0 or 1. The
// negated test catches NaN as well.
Extended Probability(const Call& call, size_t index) {
    const Extended p = NumberArgument(call, index);
    if (!(p > 0 && p < 1)) {
        OutOfRange(call);
    }
    return p;
}

// For deviations, shapes, scales and rates, which are divided by or passed to a logarithm; 0 is
// refused along with negatives and NaN.
Extended Positive(const Call& call, size_t index) {
    const Extended x = NumberArgument(call, index);
    if (!(x > 0)) {
        OutOfRange(call);
    }
    return x;
}

// NORM.DIST(x; mean; deviation; cumulative), NORMDIST the same.
Value NormDist(const Call& call) {
    const Extended mean = NumberArgument(call, 1);
    const Extended deviation = Positive(call, 2);
    const Extended z = (NumberArgument(call, 0) - mean) / deviation;
    // Dividing by the deviation turns the density per unit of z into one per unit of x. The
    // distribution itself needs no such factor.
    return Checked(Cumulative(call, 3) ? Phi(z) : NormalDensity(z) / deviation);
}

Value NormInv(const Call& call) {
    const Extended p = Probability(call, 0);
    const Extended mean = NumberArgument(call, 1);
    // Scales the standard quantile: with mean 100 and deviation 15, p = 0.5 gives 100.
    return Checked(mean + Positive(call, 2) * InverseNormal(p));
}

Value NormSDist(const Call& call) {
    const Extended z = NumberArgument(call, 0);
    // NORMSDIST comes with a single argument and so takes the cumulative branch; NORM.S.DIST
    // brings the flag as its second.
    return Checked(call.Count() < 2 || Cumulative(call, 1) ? Phi(z) : NormalDensity(z));
}

Value NormSInv(const Call& call) {
    return Checked(InverseNormal(Probability(call, 0)));
}

// The signed area under the curve from 0 to z, about 0.3413 for z = 1 and -0.3413 for z = -1. Both
// branches use the smaller tail, so the two results are exact opposites.
Value Gauss(const Call& call) {
    const Extended z = NumberArgument(call, 0);
    return Checked(z < 0 ? Phi(z) - 0.5L : 0.5L - Phi(-z));
}

Value PhiValue(const Call& call) {
    return Checked(NormalDensity(NumberArgument(call, 0)));
}

Value LogNormDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended mean = NumberArgument(call, 1);
    const Extended deviation = Positive(call, 2);
    if (x < 0) {
        OutOfRange(call);
    }
    // Answered before the logarithm: at 0 the density would be 0 divided by 0. Both the
    // distribution and the density are 0 there.
    if (x == 0) {
        return Value::Of(0);
    }
    const Extended z = (std::log(x) - mean) / deviation;
    // The extra division by x is the derivative of log(x). LOGNORMDIST has only three arguments,
    // so index 3 is missing and it is cumulative.
    return Checked(Cumulative(call, 3) ? Phi(z) : NormalDensity(z) / (deviation * x));
}

Value LogNormInv(const Call& call) {
    const Extended p = Probability(call, 0);
    const Extended mean = NumberArgument(call, 1);
    // The logarithm of the variable is normal, so the normal quantile is worked out first and then
    // raised; p = 0.5 gives exp(mean).
    return Checked(std::exp(mean + Positive(call, 2) * InverseNormal(p)));
}

// --- the incomplete gamma and beta functions ---

struct Tails {
    // The two add up to 1. One is computed directly and the other is 1 minus it, so only the
    // direct one keeps its relative accuracy when it is tiny.
    Extended lower;
    Extended upper;
};

// P(a, x) and Q(a, x), regularised.
Tails GammaTails(Extended a, Extended x) {
    // No mass lies at or below 0, and the logarithm of x further on needs x above 0.
    if (x <= 0) {
        return {0, 1};
    }
    // x^a * e^-x / Gamma(a), put together from logarithms because the power and the gamma function
    // would each overflow long before their quotient does.
    const Extended front = std::exp(a * std::log(x) - x - std::lgamma(a));
    // Here x / (a + n) is below 1 from the first step on, so the terms shrink from the start.
    if (x < a + 1) {
        Extended term = 1 / a;
        Extended sum = term;
        for (int n = 1; n < 100000; ++n) {
            // Each term follows from the one before: 1/a, then x / (a(a+1)), then x^2 /
            // (a(a+1)(a+2)).
            term *= x / (a + n);
            sum += term;
            if (std::fabs(term) < std::fabs(sum) * kEpsilon) {
                break;
            }
        }
        const Extended lower = sum * front;
        return {lower, 1 - lower};
    }
    // Lentz's method for the continued fraction of Q.
    const Extended tiny = 1e-4000L;
    // With x at least a + 1 this is at least 2, so the division for d is sound. For a = 1 and x =
    // 3, h starts at 1/3, the first an is 0 and delta is 1; the result is 3 * e^-3 / 3 = e^-3.
    Extended b = x + 1 - a;
    Extended c = 1 / tiny;
    Extended d = 1 / b;
    Extended h = d;
    for (int i = 1; i < 100000; ++i) {
        const Extended an = -i * (i - a);
        b += 2;
        d = an * d + b;
        // Lentz's method divides by d and by c; a zero in either is replaced by a number too small
        // to affect the result.
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        // The ratio of two successive approximations, so the loop ends once it is 1 to working
        // precision.
        const Extended delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon) {
            break;
        }
    }
    const Extended upper = front * h;
    return {1 - upper, upper};
}

// The continued fraction alone, without the leading power and the division by a that BetaTails
// adds. It converges quickly only for x below about (a + 1) / (a + b + 2); the caller must choose
// the side.
Extended BetaFraction(Extended x, Extended a, Extended b) {
    const Extended tiny = 1e-4000L;
    Extended c = 1;
    Extended d = 1 - (a + b) * x / (a + 1);
    d = std::fabs(d) < tiny ? tiny : d;
    d = 1 / d;
    Extended h = d;
    for (int m = 1; m < 100000; ++m) {
        const Extended m2 = 2.0L * m;
        // One pass takes two coefficients of the fraction, this one of even index and the one
        // below of odd index, each followed by the same update of d, c and h.
        Extended an = m * (b - m) * x / ((a + m2 - 1) * (a + m2));
        d = 1 + an * d;
        d = std::fabs(d) < tiny ? tiny : d;
        c = 1 + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        h *= d * c;
        an = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1));
        d = 1 + an * d;
        d = std::fabs(d) < tiny ? tiny : d;
        c = 1 + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const Extended delta = d * c;
        h *= delta;
        // Tested after the second update only, as the two coefficients follow different formulas
        // and belong together.
        if (std::fabs(delta - 1) < kEpsilon) {
            break;
        }
    }
    return h;
}

// I(x; a, b) and its complement, regularised.
Tails BetaTails(Extended x, Extended a, Extended b) {
    // The ends are settled first because log(x) and log1p(-x) are infinite there. This also
    // absorbs arguments that rounding has pushed slightly outside 0..1.
    if (x <= 0) {
        return {0, 1};
    }
    if (x >= 1) {
        return {1, 0};
    }
    // x^a * (1 - x)^b / B(a, b), in logarithms against overflow. It stays the same when x is
    // swapped with 1 - x and a with b, so one value serves both branches.
    const Extended front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                    a * std::log(x) + b * std::log1p(-x));
    // For x = 0.25 and a = b = 1 the limit is 0.5: front is 0.1875, the fraction 4/3, and the
    // lower tail 0.25, as it must be for the uniform distribution.
    if (x < (a + 1) / (a + b + 2)) {
        const Extended lower = front * BetaFraction(x, a, b) / a;
        return {lower, 1 - lower};
    }
    const Extended upper = front * BetaFraction(1 - x, b, a) / b;
    return {1 - upper, upper};
}

Extended BetaDensity(Extended x, Extended a, Extended b) {
    if (x <= 0 || x >= 1) {
        // With a = 1 the power of x drops out and the density at 0 is b; likewise a at 1 when b =
        // 1. The formula below would multiply 0 by an infinite logarithm there.
        return (x == 0 && a == 1) ? b : (x == 1 && b == 1) ? a : 0;
    }
    return std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + (a - 1) * std::log(x) +
                    (b - 1) * std::log1p(-x));
}

Extended GammaDensity(Extended x, Extended a, Extended scale) {
    if (x <= 0) {
        // With a = 1 this is the exponential density, whose value at 0 is 1 / scale; the general
        // formula would yield 0 times infinity.
        return x == 0 && a == 1 ? 1 / scale : 0;
    }
    return std::exp((a - 1) * std::log(x / scale) - x / scale - std::lgamma(a)) / scale;
}

// x solving f(x) = target for an f rising (or, rising false, falling) from
// low on, by Brent's method; the bracket's top doubles until it holds it.
template <typename F>
Extended Solve(F f, Extended target, Extended low, Extended high, bool rising = true,
               Extended top = 1e300L) {
    // Flips a falling f so that g is negative below the root and positive above it. The rest of
    // the function only has to deal with that one case.
    const auto g = [&](Extended x) { return rising ? f(x) - target : target - f(x); };
    Extended a = low;
    Extended b = high;
    Extended fa = g(a);
    Extended fb = g(b);
    // The old top becomes the new bottom, so from 0 and 1 the brackets run 0..1, 1..3, 3..7. The
    // search stops widening at top, which a caller sets to 1 for an f defined on 0..1 only.
    while (fb < 0 && b < top) {
        a = b;
        fa = fb;
        b = b * 2 + 1;
        fb = g(b);
    }
    // The target lies below what f reaches at low, or above what it reaches at the widest top (the
    // other way round for a falling f).
    if (fa > 0 || fb < 0) {
        throw ENumberOutOfRange("No value has that probability");
    }
    // From here on b is the best estimate, a the one before it, and c a point on the other side of
    // the root. d is the latest step and e the step before that.
    Extended c = a;
    Extended fc = fa;
    Extended d = b - a;
    Extended e = d;
    for (int i = 0; i < 300; ++i) {
        // b and c no longer enclose the root, so c goes back to a, which does lie on the other
        // side.
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        // Keeps the smaller residual in b. It also settles a root at low: CHIINV with p = 1 has a
        // residual of 0 at 0, which moves into b and is returned.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // The tiny absolute part keeps the tolerance above 0 when b itself is 0.
        const Extended tolerance = 2 * kEpsilon * std::fabs(b) + 1e-4000L;
        const Extended m = (c - b) / 2;
        if (std::fabs(m) <= tolerance || fb == 0) {
            return b;
        }
        // Interpolation is tried only if the step before last was not already negligible and the
        // last one reduced the residual; otherwise the bracket is halved.
        if (std::fabs(e) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
            const Extended s = fb / fa;
            Extended p = 0;
            Extended q = 0;
            // Only two distinct points are known, so a straight line is drawn through them; with
            // three, the inverse quadratic below is used. The step is p / q in both cases.
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const Extended qa = fa / fc;
                const Extended r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            // Moves the sign into q and leaves p non-negative, which the comparison below depends
            // on.
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            // The interpolated step is taken only if it stays within three quarters of the way to
            // c and is less than half the step before last. Failing that, halving guarantees
            // progress.
            if (2 * p < std::min(3 * m * q - std::fabs(tolerance * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = d;
            }
        } else {
            d = m;
            e = d;
        }
        a = b;
        fa = fb;
        // Moves by at least the tolerance, toward c, so that b can cross the root and let the
        // bracket close.
        b += std::fabs(d) > tolerance ? d : (m > 0 ? tolerance : -tolerance);
        fb = g(b);
    }
    return b;
}

// --- binomial, Poisson, hypergeometric, exponential, Weibull ---

Extended LogChoose(Extended n, Extended k) {
    return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
}

Extended BinomialTerm(Extended k, Extended n, Extended p) {
    // At p = 0 and p = 1 all the mass sits on one count. The general formula would take the
    // logarithm of 0, and 0 times that is NaN.
    if (p == 0) {
        return k == 0 ? 1 : 0;
    }
    if (p == 1) {
        return k == n ? 1 : 0;
    }
    return std::exp(LogChoose(n, k) + k * std::log(p) + (n - k) * std::log1p(-p));
}

// BINOM.DIST(successes; trials; probability; cumulative), BINOMDIST too.
Value BinomDist(const Call& call) {
    const Extended k = std::trunc(NumberArgument(call, 0));
    const Extended n = std::trunc(NumberArgument(call, 1));
    const Extended p = NumberArgument(call, 2);
    if (k < 0 || n < 0 || k > n || p < 0 || p > 1) {
        OutOfRange(call);
    }
    if (!Cumulative(call, 3)) {
        return Checked(BinomialTerm(k, n, p));
    }
    // At k = n the beta function's first parameter n - k would be 0, so the certain outcome is
    // returned at once. This must come before the test for p = 1, where k = n still has
    // probability 1.
    if (k == n || p == 0) {
        return Value::Of(1);
    }
    if (p == 1) {
        return Value::Of(0);
    }
    // P(X <= k) = I(1 - p; n - k, k + 1). With n = 2, k = 0 and p = 0.25 that is I(0.75; 2, 1) =
    // 0.75^2 = 0.5625, the chance of two failures.
    return Checked(BetaTails(1 - p, n - k, k + 1).lower);
}

Value PoissonDist(const Call& call) {
    const Extended x = std::trunc(NumberArgument(call, 0));
    const Extended mean = NumberArgument(call, 1);
    if (x < 0 || mean <= 0) {
        OutOfRange(call);
    }
    if (Cumulative(call, 2)) {
        // P(X <= x) is the upper gamma tail Q(x + 1, mean); for x = 0 it is e^-mean, the chance of
        // no event.
        return Checked(GammaTails(x + 1, mean).upper);
    }
    return Checked(std::exp(x * std::log(mean) - mean - std::lgamma(x + 1)));
}

Value HypGeomDist(const Call& call) {
    const Extended k = std::trunc(NumberArgument(call, 0));
    const Extended draws = std::trunc(NumberArgument(call, 1));
    const Extended successes = std::trunc(NumberArgument(call, 2));
    const Extended population = std::trunc(NumberArgument(call, 3));
    // HYPGEOMDIST has four arguments and gives a single term. Cumulative would report true for the
    // missing flag, hence the count is tested first.
    const bool cumulative = call.Count() > 4 && Cumulative(call, 4);
    if (k < 0 || draws <= 0 || successes <= 0 || population <= 0 || k > draws || k > successes ||
        draws > population || successes > population) {
        OutOfRange(call);
    }
    // The chance of exactly i successes among the draws: ways to pick the successes times ways to
    // pick the failures, over all the ways to draw.
    const auto term = [&](Extended i) -> Extended {
        if (draws - i > population - successes) {
            return 0;  // more failures drawn than there are
        }
        return std::exp(LogChoose(successes, i) + LogChoose(population - successes, draws - i) -
                        LogChoose(population, draws));
    };
    if (!cumulative) {
        return Checked(term(k));
    }
    // The fewest successes possible: of 10 with 8 successes, 5 draws can meet at most 2 failures,
    // so at least 3 successes. If k is below this the loop does not run and the result is 0.
    const Extended first = std::max<Extended>(0, draws - (population - successes));
    // Stands ahead of the loop because the sum takes one term per count.
    RequireFewSteps(call, k - first);
    Extended total = 0;
    for (Extended i = first; i <= k; ++i) {
        total += term(i);
    }
    // Rounding in the terms can carry a complete sum slightly above 1.
    return Checked(std::min<Extended>(total, 1));
}

Value ExponDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended rate = Positive(call, 1);
    if (x < 0) {
        return Value::Of(0);  // no mass below 0
    }
    // expm1 keeps the digits of a small result: for rate * x = 1e-10, 1 - exp(-1e-10) would lose
    // about half of them to cancellation.
    return Checked(Cumulative(call, 2) ? -std::expm1(-rate * x) : rate * std::exp(-rate * x));
}

Value WeibullDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended shape = Positive(call, 1);
    const Extended scale = Positive(call, 2);
    if (x < 0) {
        OutOfRange(call);
    }
    // With shape 1 the distribution is the exponential one with rate 1 / scale. At x = 0 a shape
    // below 1 makes the density infinite, which Checked refuses.
    const Extended power = std::pow(x / scale, shape);
    return Checked(Cumulative(call, 3)
                       ? -std::expm1(-power)
                       : shape / scale * std::pow(x / scale, shape - 1) * std::exp(-power));
}

// --- Student's t ---

// Degrees of freedom are cut to a whole number, as the peers cut them.
Extended DegreesOfFreedom(const Call& call, size_t index) {
    // 5.9 counts as 5, and 0.9 becomes 0 and is refused.
    const Extended df = std::trunc(NumberArgument(call, index));
    if (!(df >= 1)) {
        OutOfRange(call);
    }
    return df;
}

// The upper tail of t beyond x >= 0.
Extended TUpper(Extended x, Extended df) {
    // The argument falls from 1 at x = 0 (tail 0.5) toward 0 as x grows, so a far tail is the
    // directly computed small one. For df = 1 and x = 1 it is I(0.5; 0.5, 0.5) / 2 = 0.25.
    return BetaTails(df / (df + x * x), df / 2, 0.5L).lower / 2;
}

Extended TLower(Extended x, Extended df) {
    // Symmetry about 0 brings a negative x back to the range TUpper accepts. With df = 1, x = 1
    // gives 0.75 and x = -1 gives 0.25.
    return x < 0 ? TUpper(-x, df) : 1 - TUpper(x, df);
}

Extended TDensity(Extended x, Extended df) {
    // The gamma functions are divided as logarithms, as both overflow for large df. For df = 1 and
    // x = 0 the result is 1 / pi.
    return std::exp(std::lgamma((df + 1) / 2) - std::lgamma(df / 2) -
                    (df + 1) / 2 * std::log1p(x * x / df)) /
           std::sqrt(df * kPi);
}

// T.DIST(x; df; cumulative): the lower tail, or the density.
Value TDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    return Checked(Cumulative(call, 2) ? TLower(x, df) : TDensity(x, df));
}

Value TDistRight(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    // The upper tail at x equals the lower tail at -x. For a positive x this reaches TUpper
    // directly instead of going through 1 minus a value near 1.
    return Checked(TLower(-x, DegreesOfFreedom(call, 1)));
}

Value TDistTwoTailed(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    // Both tails beyond x are counted, so x stands for a distance from 0 and may not be negative.
    if (x < 0) {
        OutOfRange(call);
    }
    return Checked(2 * TUpper(x, DegreesOfFreedom(call, 1)));
}

// The x >= 0 whose upper tail is tail.
Extended TUpperInverse(Extended tail, Extended df) {
    // TUpper falls from 0.5 at x = 0, hence rising is false. A tail above 0.5 has no solution at x
    // >= 0 and makes Solve throw, so callers mirror or halve their probability first.
    return Solve([df](Extended x) { return TUpper(x, df); }, tail, 0, 1, false);
}

Value TInv(const Call& call) {
    const Extended p = Probability(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    if (p == 0.5L) {
        return Value::Of(0);
    }
    // The smaller tail is inverted and the sign follows the side: with df = 1, p = 0.25 gives -1
    // and p = 0.75 gives 1.
    return Checked(p < 0.5L ? -TUpperInverse(p, df) : TUpperInverse(1 - p, df));
}

Value TInvTwoTailed(const Call& call) {
    const Extended p = NumberArgument(call, 0);
    if (!(p > 0 && p <= 1)) {
        OutOfRange(call);
    }
    // p covers both tails, so half of it goes to one: with df = 1, p = 0.5 gives 1. At p = 1 the
    // tails meet at 0.
    return Checked(p == 1 ? 0 : TUpperInverse(p / 2, DegreesOfFreedom(call, 1)));
}

// --- chi-squared, F, beta, gamma ---

Value ChiSqDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    if (x < 0) {
        OutOfRange(call);
    }
    // Chi-squared is the gamma distribution with shape df / 2 and scale 2, which explains the
    // halved arguments; for df = 2 the lower tail is 1 - e^(-x/2).
    return Checked(Cumulative(call, 2) ? GammaTails(df / 2, x / 2).lower
                                       : GammaDensity(x, df / 2, 2));
}

Value ChiSqDistRight(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    if (x < 0) {
        OutOfRange(call);
    }
    // Takes the upper tail as GammaTails supplies it; 1 minus the lower one would lose small
    // probabilities.
    return Checked(GammaTails(df / 2, x / 2).upper);
}

Value ChiSqInv(const Call& call) {
    const Extended p = Probability(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    // The bracket starts at 0..df because df is the mean, so the root is usually inside or one
    // doubling away.
    return Checked(Solve([df](Extended x) { return GammaTails(df / 2, x / 2).lower; }, p, 0, df));
}

Extended FLower(Extended x, Extended d1, Extended d2) {
    // Maps x from 0..infinity onto 0..1, where F follows a beta distribution. With d1 = d2 = 2, x
    // = 1 maps to 0.5 and the result is 0.5.
    return BetaTails(d1 * x / (d1 * x + d2), d1 / 2, d2 / 2).lower;
}

Value FDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended d1 = DegreesOfFreedom(call, 1);
    const Extended d2 = DegreesOfFreedom(call, 2);
    if (x < 0) {
        OutOfRange(call);
    }
    if (Cumulative(call, 3)) {
        return Checked(FLower(x, d1, d2));
    }
    const Extended y = d1 * x / (d1 * x + d2);
    // The factor d1 * d2 / (d1 * x + d2)^2 is the derivative of y by x. For d1 = d2 = 2 and x = 1
    // the density is 1 * 4 / 16 = 0.25.
    return Checked(BetaDensity(y, d1 / 2, d2 / 2) * d1 * d2 / ((d1 * x + d2) * (d1 * x + d2)));
}

Value FInv(const Call& call) {
    const Extended p = Probability(call, 0);
    const Extended d1 = DegreesOfFreedom(call, 1);
    const Extended d2 = DegreesOfFreedom(call, 2);
    return Checked(Solve([&](Extended x) { return FLower(x, d1, d2); }, p, 0, 1));
}

// BETA.DIST(x; alpha; beta; cumulative; [A]; [B]): on [A, B], 0 to 1 unless
// given; the older BETADIST(x; alpha; beta; [A]; [B]) is cumulative.
template <bool older>
Value BetaDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended a = Positive(call, 1);
    const Extended b = Positive(call, 2);
    // BETADIST has no cumulative flag, so its bounds sit one place earlier than those of
    // BETA.DIST.
    const size_t bounds = older ? 3 : 4;
    const Extended from = OptionalNumber(call, bounds, 0);
    const Extended to = OptionalNumber(call, bounds + 1, 1);
    if (x < from || x > to || from >= to) {
        OutOfRange(call);
    }
    // Brings x to the unit interval: BETADIST(3;1;1;2;4) has y = 0.5 and returns 0.5. The density
    // is divided by the interval's width in turn.
    const Extended y = (x - from) / (to - from);
    return Checked(older || Cumulative(call, 3) ? BetaTails(y, a, b).lower
                                                : BetaDensity(y, a, b) / (to - from));
}

Value BetaInv(const Call& call) {
    const Extended p = NumberArgument(call, 0);
    const Extended a = Positive(call, 1);
    const Extended b = Positive(call, 2);
    const Extended from = OptionalNumber(call, 3, 0);
    const Extended to = OptionalNumber(call, 4, 1);
    if (!(p >= 0 && p <= 1) || from >= to) {
        OutOfRange(call);
    }
    // The ends are known without a search. In between, the last argument of Solve caps the bracket
    // at 1, beyond which the beta distribution does not go on rising.
    const Extended y =
        p == 0   ? 0
        : p == 1 ? 1
                 : Solve([&](Extended t) { return BetaTails(t, a, b).lower; }, p, 0, 1, true, 1);
    return Checked(from + y * (to - from));
}

Value GammaDist(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended a = Positive(call, 1);
    const Extended scale = Positive(call, 2);
    if (x < 0) {
        OutOfRange(call);
    }
    // The kernel works with scale 1, so x is divided by the scale for the tail; GammaDensity takes
    // the scale itself.
    return Checked(Cumulative(call, 3) ? GammaTails(a, x / scale).lower
                                       : GammaDensity(x, a, scale));
}

Value GammaInv(const Call& call) {
    const Extended p = NumberArgument(call, 0);
    const Extended a = Positive(call, 1);
    const Extended scale = Positive(call, 2);
    // p = 0 is allowed, with the answer 0, whereas p = 1 is reached only at infinity and is
    // refused.
    if (!(p >= 0 && p < 1)) {
        OutOfRange(call);
    }
    if (p == 0) {
        return Value::Of(0);
    }
    // Solves for scale 1 and multiplies afterwards. The first bracket ends at the mean a, but not
    // below 1, so that small shapes start with a usable width.
    return Checked(
        scale * Solve([a](Extended x) { return GammaTails(a, x).lower; }, p, 0, std::max(a, 1.0L)));
}

Value Gamma(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    // The gamma function has poles at 0 and at the negative whole numbers; -1.5 passes, -2 does
    // not.
    if (x <= 0 && x == std::floor(x)) {
        OutOfRange(call);
    }
    return Checked(std::tgamma(x));
}

Value GammaLn(const Call& call) {
    // Restricted to positive x, where the gamma function is positive and its logarithm is the
    // plain one.
    return Checked(std::lgamma(Positive(call, 0)));
}

// The older forms of the upper tails: TDIST(x; df; tails), CHIDIST,
// FDIST, and their inverses TINV (two tails), CHIINV and FINV.
Value TDistTails(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    // Cut to a whole number before the test, so 1.9 means one tail. The count then serves directly
    // as the factor of the single tail.
    const Extended tails = std::trunc(NumberArgument(call, 2));
    if (x < 0 || (tails != 1 && tails != 2)) {
        OutOfRange(call);
    }
    return Checked(tails * TUpper(x, df));
}

Value ChiDist(const Call& call) {
    return ChiSqDistRight(call);
}

Value ChiInv(const Call& call) {
    const Extended p = NumberArgument(call, 0);
    const Extended df = DegreesOfFreedom(call, 1);
    // p = 1 is accepted here, unlike in ChiSqInv: the whole mass lies above 0, so the answer is 0.
    if (!(p > 0 && p <= 1)) {
        OutOfRange(call);
    }
    // Searches on the upper tail itself, which falls from 1, so a very small p is matched with its
    // full relative accuracy instead of as 1 - p.
    return Checked(
        Solve([df](Extended x) { return GammaTails(df / 2, x / 2).upper; }, p, 0, df, false));
}

Value FDistRight(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    const Extended d1 = DegreesOfFreedom(call, 1);
    const Extended d2 = DegreesOfFreedom(call, 2);
    if (x < 0) {
        OutOfRange(call);
    }
    // The same mapping onto the beta distribution as in FLower, but with the other tail.
    return Checked(BetaTails(d1 * x / (d1 * x + d2), d1 / 2, d2 / 2).upper);
}

Value FInvRight(const Call& call) {
    const Extended p = NumberArgument(call, 0);
    const Extended d1 = DegreesOfFreedom(call, 1);
    const Extended d2 = DegreesOfFreedom(call, 2);
    if (!(p > 0 && p <= 1)) {
        OutOfRange(call);
    }
    // The bracket starts at 0..1 and doubles from there; p = 1 gives 0, since the upper tail is 1
    // at x = 0.
    return Checked(
        Solve([&](Extended x) { return BetaTails(d1 * x / (d1 * x + d2), d1 / 2, d2 / 2).upper; },
              p, 0, 1, false));
}

// --- intervals and PROB ---

Value ConfidenceNorm(const Call& call) {
    const Extended alpha = Probability(call, 0);
    const Extended deviation = Positive(call, 1);
    const Extended size = std::trunc(NumberArgument(call, 2));
    if (size < 1) {
        OutOfRange(call);
    }
    // Half the width of the interval around a mean. alpha is split between the two sides: 0.05
    // asks for the 0.975 quantile, near 1.96, so deviation 10 and size 100 give about 1.96.
    return Checked(InverseNormal(1 - alpha / 2) * deviation / std::sqrt(size));
}

Value ConfidenceT(const Call& call) {
    const Extended alpha = Probability(call, 0);
    const Extended deviation = Positive(call, 1);
    const Extended size = std::trunc(NumberArgument(call, 2));
    // The t distribution has size - 1 degrees of freedom here, so a single observation leaves
    // none.
    if (size < 2) {
        throw EZeroDivide();
    }
    // Passes alpha / 2 as an upper tail directly, with no detour over 1 - alpha / 2.
    return Checked(TUpperInverse(alpha / 2, size - 1) * deviation / std::sqrt(size));
}

// PROB(values; probabilities; lower; [upper]): the probabilities of the
// values from lower to upper (lower alone when not given); they must lie
// in 0..1 and add up to 1.
Value Prob(const Call& call) {
    const auto values = PlacesOf(call, 0);
    const auto probabilities = PlacesOf(call, 1);
    // The two blocks are paired by index, so they must have the same length before the loop.
    if (values.size() != probabilities.size()) {
        throw ENotAvailable("as many probabilities as values", BlockName(call, BlockOf(call, 1)));
    }
    const Extended lower = NumberArgument(call, 2);
    // Without an upper limit the range shrinks to lower alone, so only values equal to it count.
    const Extended upper = OptionalNumber(call, 3, lower);
    Extended total = 0;
    Extended within = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // A pair lacking either half is left out altogether and does not count toward the total.
        if (!values[i] || !probabilities[i]) {
            continue;
        }
        const Extended p = *probabilities[i];
        if (p < 0 || p > 1) {
            OutOfRange(call);
        }
        total += p;
        // Values 1, 2, 3 with probabilities 0.2, 0.3, 0.5 and limits 2 and 3 give 0.3 + 0.5 = 0.8.
        within += *values[i] >= lower && *values[i] <= upper ? p : 0;
    }
    // Decimal fractions such as 0.1 are not exact in binary, so a small deviation from 1 is
    // tolerated. With no complete pair the total is 0 and is refused here.
    if (std::fabs(total - 1) > 1e-12L) {
        OutOfRange(call);
    }
    return Checked(within);
}

// The argument counts steer the shared handlers: a missing flag makes LOGNORMDIST cumulative and
// HYPGEOMDIST a single term. Similar names can differ in meaning: FDIST and CHIDIST are upper
// tails while F.DIST and CHISQ.DIST give the lower tail or the density, and TINV takes two tails
// where T.INV takes the lower one. PROB alone sets ranges, for the two arguments its handler reads
// as blocks.
const Function kDistributions[] = {
    {.name = "NORM.DIST",
     .fewest = 4,
     .most = 4,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.NORM.DIST",
     .handler = NormDist},
    {.name = "NORMDIST", .fewest = 4, .most = 4, .handler = NormDist},
    {.name = "NORM.INV",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.NORM.INV",
     .handler = NormInv},
    {.name = "NORMINV", .fewest = 3, .most = 3, .handler = NormInv},
    {.name = "NORM.S.DIST",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.NORM.S.DIST",
     .handler = NormSDist},
    {.name = "NORMSDIST",
     .fewest = 1,
     .most = 1,
     .openDocumentName = "LEGACY.NORMSDIST",
     .handler = NormSDist},
    {.name = "NORM.S.INV",
     .fewest = 1,
     .most = 1,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.NORM.S.INV",
     .handler = NormSInv},
    {.name = "NORMSINV",
     .fewest = 1,
     .most = 1,
     .openDocumentName = "LEGACY.NORMSINV",
     .handler = NormSInv},
    {.name = "GAUSS", .fewest = 1, .most = 1, .newer = true, .handler = Gauss},
    {.name = "PHI", .fewest = 1, .most = 1, .newer = true, .handler = PhiValue},
    {.name = "LOGNORM.DIST",
     .fewest = 4,
     .most = 4,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.LOGNORM.DIST",
     .handler = LogNormDist},
    {.name = "LOGNORM.INV",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.LOGNORM.INV",
     .handler = LogNormInv},
    {.name = "BINOM.DIST",
     .fewest = 4,
     .most = 4,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.BINOM.DIST",
     .handler = BinomDist},
    {.name = "BINOMDIST", .fewest = 4, .most = 4, .handler = BinomDist},
    {.name = "POISSON.DIST",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.POISSON.DIST",
     .handler = PoissonDist},
    {.name = "POISSON", .fewest = 3, .most = 3, .handler = PoissonDist},
    {.name = "EXPON.DIST",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.EXPON.DIST",
     .handler = ExponDist},
    {.name = "EXPONDIST", .fewest = 3, .most = 3, .handler = ExponDist},
    {.name = "T.DIST",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.T.DIST",
     .handler = TDist},
    {.name = "T.DIST.2T",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.T.DIST.2T",
     .handler = TDistTwoTailed},
    {.name = "T.DIST.RT",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.T.DIST.RT",
     .handler = TDistRight},
    {.name = "T.INV",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.T.INV",
     .handler = TInv},
    {.name = "T.INV.2T",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.T.INV.2T",
     .handler = TInvTwoTailed},
    {.name = "CHISQ.DIST",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CHISQ.DIST",
     .handler = ChiSqDist},
    {.name = "CHISQ.DIST.RT",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CHISQ.DIST.RT",
     .handler = ChiSqDistRight},
    {.name = "CHISQ.INV",
     .fewest = 2,
     .most = 2,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CHISQ.INV",
     .handler = ChiSqInv},
    {.name = "F.DIST",
     .fewest = 4,
     .most = 4,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.F.DIST",
     .handler = FDist},
    {.name = "F.INV",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.F.INV",
     .handler = FInv},
    {.name = "BETA.DIST",
     .fewest = 4,
     .most = 6,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.BETA.DIST",
     .handler = BetaDist<false>},
    {.name = "BETA.INV",
     .fewest = 3,
     .most = 5,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.BETA.INV",
     .handler = BetaInv},
    {.name = "GAMMA.DIST",
     .fewest = 4,
     .most = 4,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.GAMMA.DIST",
     .handler = GammaDist},
    {.name = "GAMMA.INV",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.GAMMA.INV",
     .handler = GammaInv},
    {.name = "GAMMA", .fewest = 1, .most = 1, .newer = true, .handler = Gamma},
    {.name = "GAMMALN", .fewest = 1, .most = 1, .handler = GammaLn},
    {.name = "GAMMALN.PRECISE",
     .fewest = 1,
     .most = 1,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.GAMMALN.PRECISE",
     .handler = GammaLn},
    {.name = "WEIBULL.DIST",
     .fewest = 4,
     .most = 4,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.WEIBULL.DIST",
     .handler = WeibullDist},
    {.name = "HYPGEOM.DIST",
     .fewest = 5,
     .most = 5,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.HYPGEOM.DIST",
     .handler = HypGeomDist},
    {.name = "CONFIDENCE", .fewest = 3, .most = 3, .handler = ConfidenceNorm},
    {.name = "CONFIDENCE.NORM",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CONFIDENCE.NORM",
     .handler = ConfidenceNorm},
    {.name = "CONFIDENCE.T",
     .fewest = 3,
     .most = 3,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.CONFIDENCE.T",
     .handler = ConfidenceT},
    {.name = "TDIST", .fewest = 3, .most = 3, .handler = TDistTails},
    {.name = "TINV", .fewest = 2, .most = 2, .handler = TInvTwoTailed},
    {.name = "CHIDIST",
     .fewest = 2,
     .most = 2,
     .openDocumentName = "LEGACY.CHIDIST",
     .handler = ChiDist},
    {.name = "CHIINV",
     .fewest = 2,
     .most = 2,
     .openDocumentName = "LEGACY.CHIINV",
     .handler = ChiInv},
    {.name = "FDIST",
     .fewest = 3,
     .most = 3,
     .openDocumentName = "LEGACY.FDIST",
     .handler = FDistRight},
    {.name = "FINV",
     .fewest = 3,
     .most = 3,
     .openDocumentName = "LEGACY.FINV",
     .handler = FInvRight},
    {.name = "BETADIST", .fewest = 3, .most = 5, .handler = BetaDist<true>},
    {.name = "BETAINV", .fewest = 3, .most = 5, .handler = BetaInv},
    {.name = "GAMMADIST", .fewest = 4, .most = 4, .handler = GammaDist},
    {.name = "GAMMAINV", .fewest = 3, .most = 3, .handler = GammaInv},
    {.name = "LOGNORMDIST", .fewest = 3, .most = 3, .handler = LogNormDist},
    {.name = "LOGINV", .fewest = 3, .most = 3, .handler = LogNormInv},
    {.name = "WEIBULL", .fewest = 4, .most = 4, .handler = WeibullDist},
    {.name = "HYPGEOMDIST", .fewest = 4, .most = 4, .handler = HypGeomDist},
    {.name = "PROB", .fewest = 3, .most = 4, .ranges = ArgumentsAt({0, 1}), .handler = Prob},
};

}  // namespace

// Hands out pointers into the static table, which outlives any caller; a row added there is
// included through std::end without a count to maintain.
FunctionList Distributions() {
    return {FunctionCategory::Statistical, std::begin(kDistributions), std::end(kDistributions)};
}

}  // namespace uniFonksiyon::detail
