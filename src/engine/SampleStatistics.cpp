// The statistics of samples beside the plain aggregates: the A-forms that
// count a range's texts as 0 and truth values as 1 (AVERAGEA, MAXA, MINA,
// STDEVA, STDEVPA, VARA, VARPA), the conditional aggregates of several
// criteria (COUNTIFS, AVERAGEIFS, MAXIFS, MINIFS), order statistics (LARGE,
// SMALL, RANK, PERCENTILE, QUARTILE, PERCENTRANK, MODE, TRIMMEAN), moments
// (AVEDEV, DEVSQ, GEOMEAN, HARMEAN, KURT, SKEW, STDEV.S ... VAR.P), pairs
// (CORREL, PEARSON, COVAR, COVARIANCE.P/S, SLOPE, INTERCEPT, RSQ, STEYX,
// FORECAST) and STANDARDIZE, FISHER, FISHERINV.
//
// Means and squared deviations take two passes over the numbers in extended
// precision, so their results carry the peers' 15 digits.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Criterion.h"
#include "Functions.h"
#include "NumberLists.h"

namespace uniFonksiyon::detail {

namespace {

// Gathers the numbers in the order ForEachNumber gives them, starting at argument from; the
// callers here leave it at 0. Mode depends on that order, so the list must not come back sorted.
std::vector<Extended> Numbers(const Call& call, size_t from = 0) {
    std::vector<Extended> numbers;
    ForEachNumber(call, from, [&](Extended number) { numbers.push_back(number); });
    return numbers;
}

// The A-forms' numbers: a range's or a reference's texts count as 0, its
// truth values as 1 or 0; its empty cells are passed over.
std::vector<Extended> NumbersCountingTexts(const Call& call) {
    std::vector<Extended> numbers;
    for (size_t i = 0; i < call.Count(); ++i) {
        // An argument that is neither a range nor a reference goes through NumberArgument, so the
        // rule that a text counts as 0 holds just for cells.
        if (!call[i].Is(Argument::Kind::Range) && !call[i].Is(Argument::Kind::Reference)) {
            numbers.push_back(NumberArgument(call, i));
            continue;
        }
        ForEachCell(call, call[i].block, [&](const Value& value, CellRef) {
            // Cells holding 4, a text, TRUE and nothing add 4, 0 and 1, so AVERAGEA divides 5 by
            // 3, not by 4. A value of another kind adds nothing here.
            if (value.Is(Value::Kind::Number) || value.Is(Value::Kind::Truth)) {
                numbers.push_back(value.number);
            } else if (value.Is(Value::Kind::Text)) {
                numbers.push_back(0);
            }
        });
    }
    return numbers;
}

// Turns a computed number into a cell value, and refuses infinities and NaN alike, so that an
// overflow in a handler's arithmetic comes out as a number error instead of a value.
Value Checked(Extended value) {
    if (!std::isfinite(value)) {
        throw ENumberOutOfRange("The result is beyond the numbers' range");
    }
    return Value::Of(value);
}

// --- the A-forms and the newer names of the spreads ---

enum class Spread { Average, Max, Min, VarS, VarP, StDevS, StDevP };

// Shared by the A-forms, the newer spread names and the conditional aggregates, which differ just
// in how they collect numbers. The S cases pass true to Variance for a sample, the P cases false
// for a whole population.
Extended SpreadOf(const std::vector<Extended>& numbers, Spread spread) {
    switch (spread) {
        case Spread::Average:
            return Mean(numbers);
        case Spread::Max:
            // max_element of an empty list gives end(), which must not be dereferenced; hence 0
            // for no numbers, which is also what MAXIFS gives when no cell matches.
            return numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
        case Spread::Min:
            return numbers.empty() ? 0 : *std::min_element(numbers.begin(), numbers.end());
        case Spread::VarS:
            return Variance(numbers, true);
        case Spread::VarP:
            return Variance(numbers, false);
        case Spread::StDevS:
            return std::sqrt(Variance(numbers, true));
        case Spread::StDevP:
            return std::sqrt(Variance(numbers, false));
    }
    // Reached by no named case; it gives the function a value on the path after the switch.
    return 0;
}

// Both choices are template parameters, so each instance is a plain function of a Call that the
// table below can hold as a handler. STDEVA and STDEV.S, for example, differ just in
// countingTexts.
template <Spread spread, bool countingTexts>
Value SpreadValue(const Call& call) {
    return Checked(SpreadOf(countingTexts ? NumbersCountingTexts(call) : Numbers(call), spread));
}

// --- several criteria ---

// The places of the first range (from) whose cells meet every criterion:
// ranges and criteria in pairs from index from on, each range the shape of
// the first.
std::vector<CellRef> Matching(const Call& call, size_t from, const CellBlock& shape) {
    // The table can state a least and a most count but not an even one, so a range left without
    // its criterion is caught here. For COUNTIFS from is 0; for the others it is 1, after the
    // range of values.
    if ((call.Count() - from) % 2 != 0) {
        throw EFormulaSyntax(std::string(call.name) + " takes its ranges and criteria in pairs");
    }
    // A CellRef here is a 0-based distance from a block's top left corner, not a place on a sheet.
    // That lets one list address the same relative cell in each range, wherever the ranges lie. It
    // starts with an entry for each cell of shape, column by column.
    std::vector<CellRef> offsets;
    for (int column = 0; column <= shape.Right - shape.Left; ++column) {
        for (int row = 0; row <= shape.Bottom - shape.Top; ++row) {
            offsets.push_back({column, row});
        }
    }
    // Each pair thins out the offsets left by the pairs before it, so a later criterion reads just
    // the surviving cells. If the first of two leaves rows 0 and 2 out of three, the second reads
    // two cells. The loop goes on even when none are left, so a later range of another shape still
    // raises its error.
    for (size_t i = from; i < call.Count(); i += 2) {
        const CellBlock range = BlockOf(call, i);
        // Compares width and height, not position: B2:B10 goes with D5:D13, both one column of
        // nine rows. Without the check an offset could fall outside the smaller range.
        if (range.Right - range.Left != shape.Right - shape.Left ||
            range.Bottom - range.Top != shape.Bottom - shape.Top) {
            throw EInvalidArgument(std::string(call.name) + "'s ranges must have one shape");
        }
        const Criterion criterion(ValueOf(call, i + 1), call.separator);
        // erase_if keeps the order of what remains, so SpreadIfs receives its numbers column by
        // column from the top.
        std::erase_if(offsets, [&](CellRef offset) {
            return !criterion.Matches(
                CellAt(call, range, range.Left + offset.column, range.Top + offset.row));
        });
    }
    return offsets;
}

Value CountIfs(const Call& call) {
    // The first range serves as its own shape, so its pair passes the shape check and sets the
    // size the other ranges must have.
    return Value::Of(static_cast<Extended>(Matching(call, 0, BlockOf(call, 0)).size()));
}

// The aggregate of the cells in the first argument at the offsets where the criteria hold in the
// ranges that follow it. Criteria are settled before a cell of the values is read.
template <Spread spread>
Value SpreadIfs(const Call& call) {
    const CellBlock values = BlockOf(call, 0);
    std::vector<Extended> numbers;
    for (const CellRef offset : Matching(call, 1, values)) {
        Extended number = 0;
        // A place can meet the criteria and yet hold nothing CellNumber takes as a number; it is
        // then left out altogether, so it does not enlarge the divisor of AVERAGEIFS.
        if (CellNumber(call, values, values.Left + offset.column, values.Top + offset.row,
                       number)) {
            numbers.push_back(number);
        }
    }
    return Checked(SpreadOf(numbers, spread));
}

// --- order ---

std::vector<Extended> Sorted(std::vector<Extended> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// LARGE and SMALL: the k-th from the top or the bottom, k rounded up.
template <bool fromTop>
Value Kth(const Call& call) {
    const std::vector<Extended> sorted = Sorted(NumbersOf(call, 0));
    const Extended k = std::ceil(NumberArgument(call, 1));
    // Has to come before the cast and the indexing below. It also covers an empty list, since a k
    // of at least 1 is then above the size 0.
    if (k < 1 || k > static_cast<Extended>(sorted.size())) {
        throw ENumberOutOfRange(std::string(call.name) + "'s k is outside the list");
    }
    const auto at = static_cast<size_t>(k) - 1;
    // With 2, 5 and 9 sorted and k = 1.2, k becomes 2 and at 1: LARGE counts back from the end to
    // 5, and SMALL counts from the front to 5 too. With k = 1 they give 9 and 2.
    return Value::Of(fromTop ? sorted[sorted.size() - 1 - at] : sorted[at]);
}

// RANK, RANK.EQ and RANK.AVG (average): the number's place counted from the
// largest (order 0 or none) or the smallest; ties share the first place, or
// RANK.AVG the mean of theirs.
template <bool average>
Value Rank(const Call& call) {
    const Extended number = NumberArgument(call, 0);
    const std::vector<Extended> numbers = NumbersOf(call, 1);
    // Any order other than 0 counts from the smallest, not just 1.
    const bool ascending = OptionalNumber(call, 2, 0) != 0;
    long before = 0;
    long equal = 0;
    // One pass counts the numbers ranked ahead and those equal to number, so the list needs no
    // sorting.
    for (const Extended other : numbers) {
        before += ascending ? (other < number ? 1 : 0) : (other > number ? 1 : 0);
        equal += other == number ? 1 : 0;
    }
    // A number not in the list takes the place it would have, as the peers
    // give it.
    return Value::Of(average
                         ? static_cast<Extended>(before) + (static_cast<Extended>(equal) + 1) / 2
                         : static_cast<Extended>(before + 1));
}

// The value at fractional place h (0-based) of the sorted numbers.
Extended Interpolated(const std::vector<Extended>& sorted, Extended h) {
    // Needs a list that is not empty and an h from 0 to size - 1; PercentileOf sees to both before
    // it calls.
    const auto low = static_cast<size_t>(std::floor(h));
    // At the last place there is no next number to lean towards, and reading sorted[low + 1] would
    // run past the end.
    if (low + 1 >= sorted.size()) {
        return sorted[low];
    }
    return sorted[low] + (h - std::floor(h)) * (sorted[low + 1] - sorted[low]);
}

// Maps the share k to a fractional place among the sorted numbers and reads the value there. The
// two forms differ just in that mapping; QUARTILE uses it with quarters.
Extended PercentileOf(const std::vector<Extended>& numbers, Extended k, bool exclusive) {
    const std::vector<Extended> sorted = Sorted(numbers);
    const auto n = static_cast<Extended>(sorted.size());
    if (sorted.empty() || k < 0 || k > 1) {
        throw ENumberOutOfRange("A percentile lies between 0 and 1 of some numbers");
    }
    if (!exclusive) {
        // k = 0 lands on the smallest and k = 1 on the largest. For 1, 2, 3, 4 and k = 0.25 the
        // place is 0.75, which gives 1 + 0.75 * 1 = 1.75.
        return Interpolated(sorted, k * (n - 1));
    }
    // Counts places from 1 to n within n + 1 steps, then takes 1 off for the 0-based index. For 1,
    // 2, 3, 4 and k = 0.25 the place is 5 * 0.25 - 1 = 0.25, which gives 1.25.
    const Extended h = k * (n + 1) - 1;
    // Both ends of k fall outside the list in this form: with four numbers k = 0.1 gives the place
    // -0.5, which must not reach the indexing.
    if (h < 0 || h > n - 1) {
        throw ENumberOutOfRange("An exclusive percentile lies inside 1/(n+1) to n/(n+1)");
    }
    return Interpolated(sorted, h);
}

template <bool exclusive>
Value Percentile(const Call& call) {
    return Checked(PercentileOf(NumbersOf(call, 0), NumberArgument(call, 1), exclusive));
}

template <bool exclusive>
Value Quartile(const Call& call) {
    // The fraction is dropped before the range check, so 4.9 counts as 4 and is accepted by the
    // inclusive form.
    const Extended quart = std::trunc(NumberArgument(call, 1));
    if (quart < (exclusive ? 1 : 0) || quart > (exclusive ? 3 : 4)) {
        throw ENumberOutOfRange("QUARTILE's quart must be 0 to 4 (1 to 3 exclusive)");
    }
    // quart is an Extended, so quart / 4 keeps its fraction: 1 becomes 0.25. Short lists can still
    // fail in the exclusive form; with two numbers, quart 1 gives the place 3 * 0.25 - 1 = -0.25.
    return Checked(PercentileOf(NumbersOf(call, 0), quart / 4, exclusive));
}

// The share of the numbers below x, interpolated between two of them, cut
// (not rounded) to significance digits.
Value PercentRank(const Call& call) {
    const std::vector<Extended> sorted = Sorted(NumbersOf(call, 0));
    const Extended x = NumberArgument(call, 1);
    // Three digits when the argument is left out; a fraction is dropped, so 2.9 means 2.
    const Extended digits = std::trunc(OptionalNumber(call, 2, 3));
    if (digits < 1) {
        throw ENumberOutOfRange("PERCENTRANK's significance must be at least 1");
    }
    // Keeps x between the smallest and the largest number, which the search below relies on:
    // lower_bound then finds an element, and one before it exists unless x equals the first.
    if (sorted.empty() || x < sorted.front() || x > sorted.back()) {
        throw ENotAvailable(FormatGeneral(x, call.separator), BlockName(call, BlockOf(call, 0)));
    }
    const auto n = static_cast<Extended>(sorted.size());
    Extended rank = 0;
    // A single number has n - 1 = 0 as its divisor, so its rank is set outright. The check above
    // has already made sure that x equals it.
    if (sorted.size() == 1) {
        rank = 1;
    } else {
        // lower_bound stops at the first of equal numbers, so a repeated x takes the rank of its
        // lowest place.
        const auto below = std::lower_bound(sorted.begin(), sorted.end(), x);
        const auto at = static_cast<Extended>(below - sorted.begin());
        if (*below == x) {
            rank = at / (n - 1);
        } else {
            const Extended lower = *(below - 1);
            // For 1, 2, 3, 4 and x = 2.5, below points at 3 and at is 2, so the rank is (2 - 1 +
            // 0.5) / 3 = 0.5.
            rank = (at - 1 + (x - lower) / (*below - lower)) / (n - 1);
        }
    }
    const Extended scale = std::pow(10.0L, digits);
    // The factor just above 1 lifts a product that rounding left a hair under a whole number,
    // which floor would otherwise cut by a full unit. A rank of 2/3 with 3 digits becomes
    // floor(666.67) / 1000 = 0.666.
    return Value::Of(std::floor(rank * scale * (1 + 1e-15L)) / scale);
}

// The most frequent number, the first to reach that count in the list's
// order; #N/A when none repeats.
Value Mode(const Call& call) {
    const std::vector<Extended> numbers = Numbers(call);
    // Counts by exact equality: numbers that differ in their last bit are counted apart.
    std::map<Extended, long> counts;
    for (const Extended number : numbers) {
        ++counts[number];
    }
    // Starting at 1 means a number that occurs once can't become the mode, so most stays below 2
    // exactly when nothing repeats.
    long most = 1;
    Extended mode = 0;
    for (const Extended number : numbers) {
        // The counts are complete before this loop, and the comparison is strict, so among equally
        // frequent numbers the one that appears earliest wins: 1, 2, 2, 1 gives 1.
        if (counts[number] > most) {
            most = counts[number];
            mode = number;
        }
    }
    if (most < 2) {
        throw ENotAvailable("a repeated number", "the list");
    }
    return Value::Of(mode);
}

// The mean of the middle of the sorted list. Sorting comes first because the numbers are dropped
// by position, the smallest and the largest alike.
Value TrimMean(const Call& call) {
    const std::vector<Extended> sorted = Sorted(NumbersOf(call, 0));
    const Extended share = NumberArgument(call, 1);
    // A share of 1 would cut away the whole of an even list and leave nothing to average.
    if (share < 0 || share >= 1 || sorted.empty()) {
        throw ENumberOutOfRange("TRIMMEAN's share lies from 0 up to 1");
    }
    // An even count is left out, half at each end.
    const auto cut = static_cast<size_t>(
        std::floor(static_cast<Extended>(sorted.size()) * share / 2 * (1 + 1e-15L)));
    // cut is the count per end, rounded down: ten numbers with a share of 0.3 give floor(1.5) = 1,
    // so one goes from each end and eight are averaged. The factor above 1 keeps a product that
    // should be whole from being floored one lower.
    return Checked(
        Mean({sorted.begin() + static_cast<long>(cut), sorted.end() - static_cast<long>(cut)}));
}

// --- moments ---

Value AveDev(const Call& call) {
    // For 2, 4 and 9 the mean is 5, the distances are 3, 1 and 4, and the result is 8 / 3. The
    // mean must be known before the distances, hence the second pass.
    const std::vector<Extended> numbers = Numbers(call);
    const Extended mean = Mean(numbers);
    Extended total = 0;
    for (const Extended number : numbers) {
        total += std::fabs(number - mean);
    }
    return Checked(total / static_cast<Extended>(numbers.size()));
}

Value DevSq(const Call& call) {
    const std::vector<Extended> numbers = Numbers(call);
    // No numbers give 0 without a call to SquaredDeviations.
    return Checked(numbers.empty() ? 0 : SquaredDeviations(numbers));
}

// Averages the logarithms and raises e to the result, because the plain product of a long list
// could overflow. For 2 and 8 that is exp((ln 2 + ln 8) / 2) = 4.
Value GeoMean(const Call& call) {
    const std::vector<Extended> numbers = Numbers(call);
    Extended logs = 0;
    for (const Extended number : numbers) {
        // The logarithm needs a number above 0, so a single 0 or negative fails the whole call.
        if (number <= 0) {
            throw ENumberOutOfRange("GEOMEAN of a number not above 0");
        }
        logs += std::log(number);
    }
    if (numbers.empty()) {
        throw ENumberOutOfRange("GEOMEAN of no numbers");
    }
    return Checked(std::exp(logs / static_cast<Extended>(numbers.size())));
}

// The count divided by the sum of the inverses: 2 and 6 give 2 / (1/2 + 1/6) = 3. A 0 is refused
// before it can become a divisor.
Value HarMean(const Call& call) {
    const std::vector<Extended> numbers = Numbers(call);
    Extended inverses = 0;
    for (const Extended number : numbers) {
        if (number <= 0) {
            throw ENumberOutOfRange("HARMEAN of a number not above 0");
        }
        inverses += 1 / number;
    }
    if (numbers.empty()) {
        throw ENumberOutOfRange("HARMEAN of no numbers");
    }
    return Checked(static_cast<Extended>(numbers.size()) / inverses);
}

// The sum of the standardised numbers' powers, over a sample's deviation.
Extended StandardPowers(const std::vector<Extended>& numbers, int power) {
    const Extended mean = Mean(numbers);
    const Extended deviation = std::sqrt(Variance(numbers, true));
    // Equal numbers have no spread to measure by, so SKEW and KURT of them end in a division by
    // zero error.
    if (deviation == 0) {
        throw EZeroDivide();
    }
    Extended total = 0;
    for (const Extended number : numbers) {
        total += std::pow((number - mean) / deviation, power);
    }
    return total;
}

Value Skew(const Call& call) {
    const std::vector<Extended> numbers = Numbers(call);
    // Below three numbers the factor (n - 1) * (n - 2) would be 0 or the sample too small for it.
    if (numbers.size() < 3) {
        throw EZeroDivide();
    }
    const auto n = static_cast<Extended>(numbers.size());
    // For 1, 1 and 4 the powers add up to about 1.155 and the factor is 3 / (2 * 1) = 1.5, which
    // gives about 1.732.
    return Checked(n / ((n - 1) * (n - 2)) * StandardPowers(numbers, 3));
}

Value Kurt(const Call& call) {
    const std::vector<Extended> numbers = Numbers(call);
    // The divisor holds n - 3, so three numbers would divide by 0.
    if (numbers.size() < 4) {
        throw EZeroDivide();
    }
    const auto n = static_cast<Extended>(numbers.size());
    // The second term takes off what a normal distribution would show, so the result is an excess.
    // For 1, 2, 3, 4 it is 20 / 6 * 3.69 - 27 / 2 = -1.2.
    return Checked(n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * StandardPowers(numbers, 4) -
                   3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3)));
}

// --- pairs ---

struct Pairs {
    // x and y stay the same length, and equal indexes belong together; PairsOf pushes to both or
    // to neither.
    std::vector<Extended> x;
    std::vector<Extended> y;
};

// The pairs of two lists of one length whose places both hold numbers.
Pairs PairsOf(const Call& call, size_t xIndex, size_t yIndex) {
    const auto xs = PlacesOf(call, xIndex);
    const auto ys = PlacesOf(call, yIndex);
    // Compares the places, not the numbers found in them, so lists with gaps still line up.
    if (xs.size() != ys.size()) {
        throw EInvalidArgument(std::string(call.name) + "'s lists differ in length");
    }
    Pairs pairs;
    for (size_t i = 0; i < xs.size(); ++i) {
        // A gap on either side drops the whole pair. If x has no number at its second place and y
        // none at its third, three places leave one pair.
        if (xs[i] && ys[i]) {
            pairs.x.push_back(*xs[i]);
            pairs.y.push_back(*ys[i]);
        }
    }
    return pairs;
}

// The pair count, the sums of squared deviations of x and y, the sum of their products, and the
// two means. None of the sums is divided by n yet; each handler does its own division.
struct Moments {
    Extended n, sxx, syy, sxy, meanX, meanY;
};

// The common step of the pair functions. For x = 1, 2, 3 and y = 2, 4, 6 the means are 2 and 4,
// sxx is 2, syy is 8 and sxy is 4.
Moments MomentsOf(const Pairs& pairs) {
    Moments m{static_cast<Extended>(pairs.x.size()), 0, 0, 0, 0, 0};
    // Stops here when no pair is left, before a mean of nothing is asked for.
    if (pairs.x.empty()) {
        throw EZeroDivide();
    }
    m.meanX = Mean(pairs.x);
    m.meanY = Mean(pairs.y);
    for (size_t i = 0; i < pairs.x.size(); ++i) {
        const Extended dx = pairs.x[i] - m.meanX;
        const Extended dy = pairs.y[i] - m.meanY;
        m.sxx += dx * dx;
        m.syy += dy * dy;
        m.sxy += dx * dy;
    }
    return m;
}

// Makes a zero divisor a division by zero error of the formula; a plain floating-point division
// would yield an infinity or NaN, which Checked would report as a range error instead.
Extended Divided(Extended a, Extended b) {
    if (b == 0) {
        throw EZeroDivide();
    }
    return a / b;
}

// CORREL and PEARSON of (array1; array2); RSQ, SLOPE, INTERCEPT and STEYX of
// (known y; known x).
Value Correl(const Call& call) {
    const Moments m = MomentsOf(PairsOf(call, 0, 1));
    // If either list is constant, its sum of squares is 0 and the correlation fails in Divided.
    // The sums above give 4 / sqrt(2 * 8) = 1.
    return Checked(Divided(m.sxy, std::sqrt(m.sxx * m.syy)));
}

Value Rsq(const Call& call) {
    const Moments m = MomentsOf(PairsOf(call, 1, 0));
    const Extended r = Divided(m.sxy, std::sqrt(m.sxx * m.syy));
    return Checked(r * r);
}

Value Slope(const Call& call) {
    // Index 1 is passed as x and 0 as y, because the formula names the known y first. Swapping
    // them would give the slope of x over y.
    const Moments m = MomentsOf(PairsOf(call, 1, 0));
    return Checked(Divided(m.sxy, m.sxx));
}

Value Intercept(const Call& call) {
    const Moments m = MomentsOf(PairsOf(call, 1, 0));
    // The fitted line passes through both means, so stepping back from meanX to 0 gives the
    // intercept: 4 - 2 * 2 = 0 in the example of MomentsOf.
    return Checked(m.meanY - Divided(m.sxy, m.sxx) * m.meanX);
}

Value Steyx(const Call& call) {
    const Moments m = MomentsOf(PairsOf(call, 1, 0));
    // The fit uses up two degrees of freedom, and n - 2 is the divisor below, so two pairs would
    // divide by 0.
    if (m.n < 3) {
        throw EInvalidArgument("STEYX needs three pairs");
    }
    return Checked(std::sqrt((m.syy - Divided(m.sxy * m.sxy, m.sxx)) / (m.n - 2)));
}

template <bool sample>
Value Covariance(const Call& call) {
    const Moments m = MomentsOf(PairsOf(call, 0, 1));
    // With the sums from the MomentsOf example, the population form gives 4 / 3 and the sample
    // form 4 / 2 = 2. One pair in the sample form makes the divisor 0 and fails in Divided.
    return Checked(Divided(m.sxy, sample ? m.n - 1 : m.n));
}

// FORECAST(x; known y; known x): the line's value at x.
Value Forecast(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    // The lists sit one place later than in SLOPE, after x itself: known y at 1 and known x at 2.
    const Moments m = MomentsOf(PairsOf(call, 2, 1));
    const Extended slope = Divided(m.sxy, m.sxx);
    // Measured from the means, so no separate intercept is needed: at x = 5 the example of
    // MomentsOf gives 4 + 2 * (5 - 2) = 10.
    return Checked(m.meanY + slope * (x - m.meanX));
}

// How many deviations the first argument lies from the mean in the second: 42 with mean 40 and
// deviation 1.5 gives 1.33.
Value Standardize(const Call& call) {
    const Extended deviation = NumberArgument(call, 2);
    if (deviation <= 0) {
        throw ENumberOutOfRange("STANDARDIZE's deviation must be above 0");
    }
    return Checked((NumberArgument(call, 0) - NumberArgument(call, 1)) / deviation);
}

Value Fisher(const Call& call) {
    const Extended x = NumberArgument(call, 0);
    // Written as a negation so that NaN, which fails each comparison, is refused too. At exactly
    // -1 or 1 atanh is infinite, so the ends are excluded.
    if (!(std::fabs(x) < 1)) {
        throw ENumberOutOfRange("FISHER of a number outside -1 to 1");
    }
    return Checked(std::atanh(x));
}

// Undoes FISHER, as tanh is the inverse of atanh.
Value FisherInv(const Call& call) {
    return Checked(std::tanh(NumberArgument(call, 0)));
}

// The argument positions that functions of two lists mark as ranges. FORECAST marks 1 and 2
// instead, as its first argument is a single number.
constexpr Positions kPairs = ArgumentsAt({0, 1});

// Ties each name to its argument counts, its range positions and its handler. Handlers read
// arguments by fixed index without counting them, so fewest must cover the highest index read
// unconditionally. Old and newer names with one meaning share a handler, as RANK and RANK.EQ do.
// In AVERAGEIFS, MAXIFS and MINIFS the lowest bit adds the values at 0 to the criteria ranges at
// 1, 3, 5 and so on.
const Function kSampleStatistics[] = {
    {.name = "AVERAGEA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::Average, true>},
    {.name = "MAXA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::Max, true>},
    {.name = "MINA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::Min, true>},
    {.name = "STDEVA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::StDevS, true>},
    {.name = "STDEVPA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::StDevP, true>},
    {.name = "VARA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::VarS, true>},
    {.name = "VARPA",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .handler = SpreadValue<Spread::VarP, true>},
    {.name = "STDEV.S",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.STDEV.S",
     .handler = SpreadValue<Spread::StDevS, false>},
    {.name = "STDEV.P",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.STDEV.P",
     .handler = SpreadValue<Spread::StDevP, false>},
    {.name = "VAR.S",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.VAR.S",
     .handler = SpreadValue<Spread::VarS, false>},
    {.name = "VAR.P",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.VAR.P",
     .handler = SpreadValue<Spread::VarP, false>},
    {.name = "COUNTIFS",
     .fewest = 2,
     .most = kAny,
     .ranges = EverySecondFrom(0),
     .handler = CountIfs},
    {.name = "AVERAGEIFS",
     .fewest = 3,
     .most = kAny,
     .ranges = {EverySecondFrom(1).bits | 1u, 2},
     .handler = SpreadIfs<Spread::Average>},
    {.name = "MAXIFS",
     .fewest = 3,
     .most = kAny,
     .ranges = {EverySecondFrom(1).bits | 1u, 2},
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.MAXIFS",
     .handler = SpreadIfs<Spread::Max>},
    {.name = "MINIFS",
     .fewest = 3,
     .most = kAny,
     .ranges = {EverySecondFrom(1).bits | 1u, 2},
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.MINIFS",
     .handler = SpreadIfs<Spread::Min>},
    {.name = "LARGE", .fewest = 2, .most = 2, .ranges = ArgumentsAt({0}), .handler = Kth<true>},
    {.name = "SMALL", .fewest = 2, .most = 2, .ranges = ArgumentsAt({0}), .handler = Kth<false>},
    {.name = "RANK", .fewest = 2, .most = 3, .ranges = ArgumentsAt({1}), .handler = Rank<false>},
    {.name = "RANK.EQ",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({1}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.RANK.EQ",
     .handler = Rank<false>},
    {.name = "RANK.AVG",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({1}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.RANK.AVG",
     .handler = Rank<true>},
    {.name = "PERCENTILE",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({0}),
     .handler = Percentile<false>},
    {.name = "PERCENTILE.INC",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({0}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.PERCENTILE.INC",
     .handler = Percentile<false>},
    {.name = "PERCENTILE.EXC",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({0}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.PERCENTILE.EXC",
     .handler = Percentile<true>},
    {.name = "QUARTILE",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({0}),
     .handler = Quartile<false>},
    {.name = "QUARTILE.INC",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({0}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.QUARTILE.INC",
     .handler = Quartile<false>},
    {.name = "QUARTILE.EXC",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({0}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.QUARTILE.EXC",
     .handler = Quartile<true>},
    {.name = "PERCENTRANK",
     .fewest = 2,
     .most = 3,
     .ranges = ArgumentsAt({0}),
     .handler = PercentRank},
    {.name = "MODE", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = Mode},
    {.name = "MODE.SNGL",
     .fewest = 1,
     .most = kAny,
     .ranges = kEveryArgument,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.MODE.SNGL",
     .handler = Mode},
    {.name = "TRIMMEAN", .fewest = 2, .most = 2, .ranges = ArgumentsAt({0}), .handler = TrimMean},
    {.name = "AVEDEV", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = AveDev},
    {.name = "DEVSQ", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = DevSq},
    {.name = "GEOMEAN", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = GeoMean},
    {.name = "HARMEAN", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = HarMean},
    {.name = "KURT", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = Kurt},
    {.name = "SKEW", .fewest = 1, .most = kAny, .ranges = kEveryArgument, .handler = Skew},
    {.name = "CORREL", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Correl},
    {.name = "PEARSON", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Correl},
    {.name = "COVAR", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Covariance<false>},
    {.name = "COVARIANCE.P",
     .fewest = 2,
     .most = 2,
     .ranges = kPairs,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.COVARIANCE.P",
     .handler = Covariance<false>},
    {.name = "COVARIANCE.S",
     .fewest = 2,
     .most = 2,
     .ranges = kPairs,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.COVARIANCE.S",
     .handler = Covariance<true>},
    {.name = "SLOPE", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Slope},
    {.name = "INTERCEPT", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Intercept},
    {.name = "RSQ", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Rsq},
    {.name = "STEYX", .fewest = 2, .most = 2, .ranges = kPairs, .handler = Steyx},
    {.name = "FORECAST",
     .fewest = 3,
     .most = 3,
     .ranges = ArgumentsAt({1, 2}),
     .handler = Forecast},
    {.name = "FORECAST.LINEAR",
     .fewest = 3,
     .most = 3,
     .ranges = ArgumentsAt({1, 2}),
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.FORECAST.LINEAR",
     .handler = Forecast},
    {.name = "STANDARDIZE", .fewest = 3, .most = 3, .handler = Standardize},
    {.name = "FISHER", .fewest = 1, .most = 1, .handler = Fisher},
    {.name = "FISHERINV", .fewest = 1, .most = 1, .handler = FisherInv},
};

}  // namespace

// Hands out the table by its two ends. The array has static storage, so the pointers stay valid
// while the program runs.
FunctionList SampleStatistics() {
    return {FunctionCategory::Statistical, std::begin(kSampleStatistics),
            std::end(kSampleStatistics)};
}

}  // namespace uniFonksiyon::detail
