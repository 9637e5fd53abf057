// Loans and annuities (PMT, IPMT, PPMT, PV, FV, NPER, RATE, CUMIPMT,
// CUMPRINC, ISPMT), cash flows (NPV, XNPV, IRR, XIRR, MIRR, FVSCHEDULE),
// depreciation (SLN, SYD, DB, DDB, VDB), rates (EFFECT, NOMINAL, PDURATION,
// RRI), fractional dollars (DOLLARDE, DOLLARFR) and discounted papers and
// treasury bills (DISC, INTRATE, RECEIVED, TBILLEQ, TBILLPRICE, TBILLYIELD).
// Amounts paid out are negative, received positive; a payment's type 1 falls
// at the start of its period, 0 (or none) at its end.
//
// RATE, IRR and XIRR solve for a rate by Newton's method from the guess
// (0.1 unless given), with the derivative worked out in closed form, in
// extended precision: at most 150 steps, stopping when a step moves the rate
// by less than 1e-15 relative (1e-17 absolute); a step that leaves the
// domain (a rate at or below -1) goes halfway to its edge instead. When
// Newton finds nothing, the crossing of zero nearest the guess on a grid of
// rates (-0.99 to 10) is halved down to 1e-18 and polished by Newton. RATE
// works (1 + rate)^n - 1 by expm1, so rates near 0 keep their digits.
// Against Gnumeric's 20 digits over a sweep (AccuracyTest) the largest
// relative error of RATE, IRR and XIRR is below 5e-15, the 15 digits a cell
// shows; where no root is found the result is #NUM!, as the peers give.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Dates.h"
#include "DayCount.h"
#include "FormulaValue.h"
#include "Functions.h"
#include "NumberLists.h"

namespace uniFonksiyon::detail {

namespace {

// The handlers pass their results through here. They leave many edge cases unchecked because
// floating-point overflow and division by zero give an infinity or a NaN, which this test turns
// into an error instead of a cell value.
Value Finite(Extended value) {
    if (!std::isfinite(value)) {
        throw ENumberOutOfRange("The result is beyond the numbers' range");
    }
    return Value::Of(value);
}

// Any number but 0 means the start of the period, and a missing argument counts as 0. Cumulative
// reads its type itself, because it accepts only 0 and 1.
bool AtStart(const Call& call, size_t index) {
    return OptionalNumber(call, index, 0) != 0;
}

// The future value of a present value and a payment each period.
Extended FutureValue(Extended rate, Extended periods, Extended payment, Extended present,
                     bool atStart) {
    // The general formula divides by rate. At rate 0 the factor (growth - 1) / rate tends to the
    // number of periods, so the payments are simply added up.
    if (rate == 0) {
        return -(present + payment * periods);
    }
    const Extended growth = std::pow(1 + rate, periods);
    // This solves present * growth + payment * annuity + future = 0 for future, which explains the
    // leading minus. At rate 0.1, two payments of -100 and no present value, growth is 1.21 and
    // the factor 0.21 / 0.1 = 2.1, giving 210. Paid at the start, each payment earns one more
    // period: 210 * 1.1 = 231.
    return -(present * growth + payment * (1 + rate * (atStart ? 1 : 0)) * (growth - 1) / rate);
}

// Solves the equation of FutureValue for the payment, so FutureValue called with the result gives
// back future. A loan of 1000 over 2 periods at 0.1 gives -(0.1 * 1210) / 0.21 = -576.19.
Extended Payment(Extended rate, Extended periods, Extended present, Extended future, bool atStart) {
    // This must come before both formulas: with no periods the first divides by periods and the
    // second by growth - 1, which is then 0.
    if (periods == 0) {
        throw ENumberOutOfRange("A loan needs a number of periods");
    }
    if (rate == 0) {
        return -(present + future) / periods;
    }
    const Extended growth = std::pow(1 + rate, periods);
    return -(rate * (future + present * growth)) / ((1 + rate * (atStart ? 1 : 0)) * (growth - 1));
}

Extended InterestPayment(Extended rate, Extended period, Extended periods, Extended present,
                         Extended future, bool atStart) {
    // Callers rely on this check for the range of the period. It also refuses loans of fewer than
    // one period, since no period can then satisfy both bounds.
    if (period < 1 || period > periods) {
        throw ENumberOutOfRange("The period must lie between 1 and the number of periods");
    }
    const Extended payment = Payment(rate, periods, present, future, atStart);
    // A payment at the very start falls before any interest has accrued. The formula below would
    // also ask for the balance after -1 periods.
    if (atStart && period == 1) {
        return 0;
    }
    // The interest due with this payment ran over the previous period, on the balance left after
    // that period's opening payment. FutureValue gives the negated balance just before that
    // payment, and subtracting the payment takes it in. For 1000 over 2 periods at 0.1 the payment
    // is -523.81, so period 2 bears (-1000 + 523.81) * 0.1 = -47.62.
    if (atStart) {
        return (FutureValue(rate, period - 2, payment, present, true) - payment) * rate;
    }
    // The balance after the earlier payments bears one period's interest. FutureValue returns it
    // with the sign opposite to the loan's, so interest on money received comes out negative, as a
    // payment: period 1 of a loan of 1000 at 0.1 gives -100.
    return FutureValue(rate, period - 1, payment, present, false) * rate;
}

Value Pmt(const Call& call) {
    return Finite(Payment(NumberArgument(call, 0), NumberArgument(call, 1), NumberArgument(call, 2),
                          OptionalNumber(call, 3, 0), AtStart(call, 4)));
}

Value Fv(const Call& call) {
    return Finite(FutureValue(NumberArgument(call, 0), NumberArgument(call, 1),
                              NumberArgument(call, 2), OptionalNumber(call, 3, 0),
                              AtStart(call, 4)));
}

// Solves the equation of FutureValue for the present value. The payments are first carried to the
// end of the term and then, with future, divided by growth to bring them back: two payments of
// -100 at 0.1 give 210 / 1.21 = 173.55.
Value Pv(const Call& call) {
    const Extended rate = NumberArgument(call, 0);
    const Extended periods = NumberArgument(call, 1);
    const Extended payment = NumberArgument(call, 2);
    const Extended future = OptionalNumber(call, 3, 0);
    if (rate == 0) {
        return Finite(-(future + payment * periods));
    }
    const Extended growth = std::pow(1 + rate, periods);
    const Extended annuity =
        payment * (1 + rate * (AtStart(call, 4) ? 1 : 0)) * (growth - 1) / rate;
    return Finite(-(future + annuity) / growth);
}

Value Nper(const Call& call) {
    const Extended rate = NumberArgument(call, 0);
    const Extended payment = NumberArgument(call, 1);
    const Extended present = NumberArgument(call, 2);
    const Extended future = OptionalNumber(call, 3, 0);
    // With no interest the balance moves by the same payment each period, so a plain division
    // counts the periods. Without a payment it would never move.
    if (rate == 0) {
        if (payment == 0) {
            throw EZeroDivide();
        }
        return Finite(-(present + future) / payment);
    }
    // Despite its name this is an amount, not a flag: the payment, raised by one period's interest
    // when it falls at the start of the period.
    const Extended atStart = payment * (1 + rate * (AtStart(call, 4) ? 1 : 0));
    // The ratio is the growth (1 + rate)^n that balances the equation, and its logarithm gives n.
    // For a loan of 1000 at 0.1 repaid by -576.19 it is -576.19 / -476.19 = 1.21, which makes 2
    // periods.
    const Extended ratio = (atStart - future * rate) / (atStart + present * rate);
    // Written as a negated comparison so that a NaN, as from 0 / 0, is refused along with zero and
    // negative ratios, which have no real logarithm.
    if (!(ratio > 0)) {
        throw ENumberOutOfRange("NPER: the payments never reach the future value");
    }
    return Finite(std::log(ratio) / std::log1p(rate));
}

Value Ipmt(const Call& call) {
    return Finite(InterestPayment(NumberArgument(call, 0), NumberArgument(call, 1),
                                  NumberArgument(call, 2), NumberArgument(call, 3),
                                  OptionalNumber(call, 4, 0), AtStart(call, 5)));
}

Value Ppmt(const Call& call) {
    const Extended rate = NumberArgument(call, 0);
    const Extended period = NumberArgument(call, 1);
    const Extended periods = NumberArgument(call, 2);
    const Extended present = NumberArgument(call, 3);
    const Extended future = OptionalNumber(call, 4, 0);
    const bool atStart = AtStart(call, 5);
    // The principal is what the payment leaves after interest, so IPMT and PPMT of a period add up
    // to PMT. In period 1 of the loan of 1000 over 2 periods at 0.1 this is -576.19 + 100 =
    // -476.19. InterestPayment also checks the period's range.
    return Finite(Payment(rate, periods, present, future, atStart) -
                  InterestPayment(rate, period, periods, present, future, atStart));
}

// The interest (or, with principal, the principal) paid from period first
// to last of a loan.
template <bool principal>
Value Cumulative(const Call& call) {
    const Extended rate = NumberArgument(call, 0);
    const Extended periods = std::trunc(NumberArgument(call, 1));
    const Extended present = NumberArgument(call, 2);
    // The first period is rounded up and the last down, so only whole periods inside the given
    // span count: 1.5 to 3.9 takes periods 2 and 3.
    const Extended first = std::ceil(NumberArgument(call, 3));
    const Extended last = std::floor(NumberArgument(call, 4));
    const Extended type = NumberArgument(call, 5);
    // The rounded values are tested here, so a span holding no whole period, such as 1.2 to 1.8,
    // fails because last falls below first.
    if (rate <= 0 || periods <= 0 || present <= 0 || first < 1 || last < first || last > periods ||
        (type != 0 && type != 1)) {
        throw ENumberOutOfRange("CUMIPMT and CUMPRINC need a positive loan and periods in order");
    }
    const bool atStart = type == 1;
    const Extended payment = Payment(rate, periods, present, 0, atStart);
    // The loop runs once for each period from first to last, so its length comes from the caller's
    // arguments and is checked before the loop starts.
    RequireFewSteps(call, last - first);
    Extended total = 0;
    for (Extended period = first; period <= last; ++period) {
        const Extended interest = InterestPayment(rate, period, periods, present, 0, atStart);
        // The payment is the same in each period, so it is worked out once above and only its
        // split into interest and principal changes.
        total += principal ? payment - interest : interest;
    }
    return Finite(total);
}

Value Ispmt(const Call& call) {
    const Extended periods = NumberArgument(call, 2);
    if (periods == 0) {
        throw EZeroDivide();
    }
    // This is the interest on a loan whose principal is repaid in equal parts, with the period
    // counted from 0. For 1000 at 0.1 over 4 periods, period 0 gives -100 and period 1 gives 100 *
    // (0.25 - 1) = -75.
    return Finite(NumberArgument(call, 3) * NumberArgument(call, 0) *
                  (NumberArgument(call, 1) / periods - 1));
}

// --- cash flows ---

Value Npv(const Call& call) {
    const Extended rate = NumberArgument(call, 0);
    // At -1 the discount factor becomes 0 with the first flow, and the flows would be divided by
    // it.
    if (rate == -1) {
        throw EZeroDivide();
    }
    Extended total = 0;
    // The factor runs on across arguments, so several ranges act as one series in argument order.
    // It is multiplied before use, which puts the first flow one period away: 110 and 121 at 0.1
    // give 100 + 100 = 200.
    Extended discount = 1;
    for (size_t i = 1; i < call.Count(); ++i) {
        // A text given as a flow is passed over, as a range's texts are.
        if (call[i].Is(Argument::Kind::Value) && ValueOf(call, i).Is(Value::Kind::Text)) {
            continue;
        }
        for (const Extended flow : NumbersOf(call, i)) {
            discount *= 1 + rate;
            total += flow / discount;
        }
    }
    return Finite(total);
}

// Newton's method for residual(rate, slope) = 0 from guess; Newton's
// step from a rate, or nothing when it fails there.
template <typename Residual>
bool Newton(Extended& rate, Residual residual) {
    // The rate is both the starting point and the result, and it is overwritten even when the
    // search fails. A caller that still needs its starting rate must pass a copy.
    for (int step = 0; step < 150; ++step) {
        Extended slope = 0;
        const Extended value = residual(rate, slope);
        // A zero slope gives no next rate, and a NaN would pass through the comparisons below
        // unnoticed, so the search gives up and leaves the caller to try another way.
        if (!std::isfinite(value) || !std::isfinite(slope) || slope == 0) {
            return false;
        }
        Extended next = rate - value / slope;
        // At -1 and below the residuals divide by zero or take powers of a negative base. The
        // midpoint between the present rate and -1 stays inside the domain if the rate was inside:
        // from 0.1 it goes to -0.45.
        if (next <= -1) {
            next = (rate - 1) / 2;  // halfway from the rate to the domain's edge
        }
        const Extended moved = std::fabs(next - rate);
        rate = next;
        // The relative bound serves ordinary rates; the absolute one lets a root at or near 0
        // finish, where the relative bound shrinks towards nothing.
        if (moved <= 1e-15L * std::fabs(rate) || moved < 1e-17L) {
            Extended unused = 0;
            // The step just taken has not been evaluated yet, so the residual is tested once more
            // at the accepted rate. Its slope is not needed.
            return std::isfinite(residual(rate, unused));
        }
    }
    return false;
}

// The rate where residual crosses zero: Newton from the guess, or else the
// crossing nearest the guess on a grid of rates from -0.99 to 10, halved
// down to its width and polished by Newton.
template <typename Residual>
Extended SolveRate(Extended guess, Residual residual, const char* name) {
    // Newton works on a copy, because the guess is needed again below to choose between crossings.
    Extended rate = guess;
    if (Newton(rate, residual)) {
        return rate;
    }
    std::vector<Extended> grid;
    // The grid goes by hundredths up to 1 and then by tenths up to 10. Each point is divided out
    // of an integer, so no rounding error builds up and the point for 0 is exactly 0, which the
    // residual of RATE treats separately.
    for (int i = -99; i <= 100; ++i) {
        grid.push_back(i / 100.0L);
    }
    for (int i = 11; i <= 100; ++i) {
        grid.push_back(i / 10.0L);
    }
    bool found = false;
    Extended low = 0;
    Extended high = 0;
    Extended unused = 0;
    for (size_t i = 0; i + 1 < grid.size(); ++i) {
        const Extended a = residual(grid[i], unused);
        const Extended b = residual(grid[i + 1], unused);
        // Zero counts with the negatives on both ends, so a root lying exactly on a grid point is
        // not taken for a crossing in both neighbouring cells. Distance to the guess is measured
        // from the cell's lower end, and on a tie the lower cell, found first, stays.
        if (std::isfinite(a) && std::isfinite(b) && (a <= 0) != (b <= 0) &&
            (!found || std::fabs(grid[i] - guess) < std::fabs(low - guess))) {
            found = true;
            low = grid[i];
            high = grid[i + 1];
        }
    }
    if (!found) {
        throw ENumberOutOfRange(std::string(name) + " finds no rate");
    }
    // The side on which low lies is fixed once. The halving keeps low on that side and high on the
    // other, so a crossing stays between them.
    const bool lowNegative = residual(low, unused) <= 0;
    // A cell 0.01 wide needs about 54 halvings to get down to 1e-18. The cap ends the loop should
    // low and high become neighbouring floating-point numbers that can get no closer.
    for (int step = 0; step < 200 && high - low > 1e-18L * (1 + std::fabs(low)); ++step) {
        // The conditional below selects a variable, not a value: middle overwrites whichever end
        // has the same sign as itself.
        const Extended middle = (low + high) / 2;
        ((residual(middle, unused) <= 0) == lowNegative ? low : high) = middle;
    }
    rate = (low + high) / 2;
    Extended polished = rate;
    // Newton may jump to a different root or fail after changing its argument. The polished copy
    // is therefore taken only if it stays within 1e-9 of the halved rate.
    return Newton(polished, residual) && std::fabs(polished - rate) < 1e-9L ? polished : rate;
}

// For rates above -1 the discount factors are positive, so flows of one sign add up to a value
// that never crosses zero. Testing this first spares a search that cannot succeed. Zero flows
// count for neither side.
void RequireBothSigns(const std::vector<Extended>& flows, const char* name) {
    bool positive = false;
    bool negative = false;
    for (const Extended flow : flows) {
        positive = positive || flow > 0;
        negative = negative || flow < 0;
    }
    if (!positive || !negative) {
        throw ENumberOutOfRange(std::string(name) + " needs both a payment and a receipt");
    }
}

Extended IrrOf(const std::vector<Extended>& flows, Extended guess) {
    RequireBothSigns(flows, "IRR");
    return SolveRate(
        guess,
        [&](Extended rate, Extended& slope) {
            Extended value = 0;
            // The slope is summed up from zero at each call, because SolveRate passes the same
            // variable to many calls.
            slope = 0;
            Extended discount = 1;
            // The value is the sum of flow / (1 + rate)^i and the slope its derivative. The factor
            // grows after use, so the first flow is undiscounted, unlike in NPV. For -100 and 110
            // at 0.1 the value is -100 + 100 = 0 and the slope -110 / 1.21 = -90.9.
            for (size_t i = 0; i < flows.size(); ++i) {
                value += flows[i] / discount;
                slope -= static_cast<Extended>(i) * flows[i] / (discount * (1 + rate));
                discount *= 1 + rate;
            }
            return value;
        },
        "IRR");
}

Value Irr(const Call& call) {
    return Finite(IrrOf(NumbersOf(call, 0), OptionalNumber(call, 1, 0.1L)));
}

// The flows and their dates, pair by pair; a date before the first is an
// error, as are lists of different lengths.
void DatedFlows(const Call& call, std::vector<Extended>& flows, std::vector<Extended>& dates) {
    // XNPV has its rate in front of the lists, while XIRR starts with them, so the positions
    // depend on the function's name. They must agree with the ranges given in the table below.
    flows = NumbersOf(call, call.name == "XNPV" ? 1 : 0);
    dates = NumbersOf(call, call.name == "XNPV" ? 2 : 1);
    if (flows.size() != dates.size() || flows.empty()) {
        throw ENumberOutOfRange(std::string(call.name) + "'s flows and dates differ in number");
    }
    // Times of day are dropped. The loop works by reference and reaches the first date first, so
    // the later ones are compared with its truncated value. Apart from the first, the dates may
    // stand in any order.
    for (Extended& date : dates) {
        date = std::trunc(date);
        if (date < dates[0]) {
            throw ENumberOutOfRange(std::string(call.name) + "'s dates start with the first");
        }
    }
}

Extended DatedValue(const std::vector<Extended>& flows, const std::vector<Extended>& dates,
                    Extended rate, Extended& slope) {
    // Works like the sum in IrrOf, with the years since the first date in place of the flow's
    // index. XNPV uses the value alone; XIRR also needs the slope for Newton.
    Extended value = 0;
    slope = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
        // A year is 365 days here even across a leap day, so 366 days count as slightly more than
        // one year.
        const Extended years = (dates[i] - dates[0]) / 365;
        const Extended discount = std::pow(1 + rate, years);
        value += flows[i] / discount;
        slope -= years * flows[i] / (discount * (1 + rate));
    }
    return value;
}

Value Xnpv(const Call& call) {
    std::vector<Extended> flows;
    std::vector<Extended> dates;
    DatedFlows(call, flows, dates);
    const Extended rate = NumberArgument(call, 0);
    // The years are mostly fractions, and a negative base has no real fractional power. At exactly
    // -1 the discount of a later flow would be 0.
    if (rate <= -1) {
        throw ENumberOutOfRange("XNPV's rate must be above -1");
    }
    Extended slope = 0;
    return Finite(DatedValue(flows, dates, rate, slope));
}

Value Xirr(const Call& call) {
    std::vector<Extended> flows;
    std::vector<Extended> dates;
    DatedFlows(call, flows, dates);
    RequireBothSigns(flows, "XIRR");
    // The residual captures the lists by reference, which works because SolveRate finishes with it
    // before returning and does not keep it.
    return Finite(SolveRate(
        OptionalNumber(call, 2, 0.1L),
        [&](Extended rate, Extended& slope) { return DatedValue(flows, dates, rate, slope); },
        "XIRR"));
}

Value Mirr(const Call& call) {
    const std::vector<Extended> flows = NumbersOf(call, 0);
    const Extended finance = NumberArgument(call, 1);
    const Extended reinvest = NumberArgument(call, 2);
    Extended payments = 0;
    Extended receipts = 0;
    const auto n = static_cast<Extended>(flows.size());
    // Negative flows are discounted to the first period at the finance rate, the others carried to
    // the last period at the reinvestment rate. A zero flow lands among the receipts and adds
    // nothing.
    for (size_t i = 0; i < flows.size(); ++i) {
        const auto at = static_cast<Extended>(i);
        if (flows[i] < 0) {
            payments += flows[i] / std::pow(1 + finance, at);
        } else {
            receipts += flows[i] * std::pow(1 + reinvest, n - 1 - at);
        }
    }
    // This also covers an empty list and a single flow, where one side is bound to be 0, so the
    // exponent 1 / (n - 1) below is not reached with n = 1.
    if (payments == 0 || receipts == 0) {
        throw EZeroDivide();
    }
    // Payments are negative, so the minus makes the ratio positive. Flows of -100, 60 and 60 with
    // both rates 0.1 give receipts of 66 + 60 = 126, and the square root of 1.26 less 1 is 0.1225.
    return Finite(std::pow(-receipts / payments, 1 / (n - 1)) - 1);
}

Value Rate(const Call& call) {
    const Extended periods = NumberArgument(call, 0);
    const Extended payment = NumberArgument(call, 1);
    const Extended present = NumberArgument(call, 2);
    const Extended future = OptionalNumber(call, 3, 0);
    const Extended type = AtStart(call, 4) ? 1 : 0;
    if (periods <= 0) {
        throw ENumberOutOfRange("RATE needs a positive number of periods");
    }
    return Finite(SolveRate(
        OptionalNumber(call, 5, 0.1L),
        [&](Extended rate, Extended& slope) {
            // The general form divides by rate, so value and slope are replaced by their limits at
            // 0. The search can land here exactly, since 0 is a point of the grid in SolveRate and
            // may be the guess.
            if (rate == 0) {
                slope = payment * periods * (periods - 1 + 2 * type) / 2 + present * periods;
                return present + payment * periods + future;
            }
            // growth - 1 by expm1, which keeps its digits for rates near 0.
            const Extended grown = std::expm1(periods * std::log1p(rate));
            const Extended growth = 1 + grown;
            // The derivative of (1 + rate)^n is n * (1 + rate)^(n - 1), written here with the
            // growth already at hand.
            const Extended dGrowth = periods * growth / (1 + rate);
            const Extended annuity = (1 + rate * type) * grown / rate;
            // The quotient rule applied to annuity, whose numerator is (1 + rate * type) * grown.
            // It must change together with annuity, or Newton steps along a slope that does not
            // belong to the value.
            const Extended dAnnuity =
                (type * grown * rate + (1 + rate * type) * (dGrowth * rate - grown)) /
                (rate * rate);
            slope = present * dGrowth + payment * dAnnuity;
            return present * growth + payment * annuity + future;
        },
        "RATE"));
}

Value FvSchedule(const Call& call) {
    Extended value = NumberArgument(call, 0);
    // Each rate applies to one period in turn: 100 with rates 0.1 and 0.2 becomes 110 and then
    // 132.
    for (const Extended rate : NumbersOf(call, 1)) {
        value *= 1 + rate;
    }
    return Finite(value);
}

// --- depreciation ---

Value Sln(const Call& call) {
    const Extended life = NumberArgument(call, 2);
    if (life == 0) {
        throw EZeroDivide();
    }
    return Finite((NumberArgument(call, 0) - NumberArgument(call, 1)) / life);
}

Value Syd(const Call& call) {
    const Extended cost = NumberArgument(call, 0);
    const Extended salvage = NumberArgument(call, 1);
    const Extended life = NumberArgument(call, 2);
    const Extended period = NumberArgument(call, 3);
    if (life <= 0 || period <= 0) {
        throw ENumberOutOfRange("SYD needs a positive life and period");
    }
    // The yearly shares fall in proportion to the years left, over the digit sum life * (life + 1)
    // / 2. With cost 1000, salvage 100 and life 5, the first year takes 900 * 5 / 15 = 300.
    return Finite((cost - salvage) * (life - period + 1) * 2 / (life * (life + 1)));
}

// Fixed-declining balance: the rate rounded to three decimals, the first
// year cut to its months, the last year the rest of them.
Value Db(const Call& call) {
    const Extended cost = NumberArgument(call, 0);
    const Extended salvage = NumberArgument(call, 1);
    const Extended life = NumberArgument(call, 2);
    const Extended period = std::trunc(NumberArgument(call, 3));
    const Extended months = std::trunc(OptionalNumber(call, 4, 12));
    // When the first year is cut short, its missing months spill into one extra year, so a life of
    // 5 with 7 months allows periods 1 to 6.
    if (cost < 0 || salvage < 0 || life <= 0 || period <= 0 || months < 1 || months > 12 ||
        period > life + (months < 12 ? 1 : 0)) {
        throw ENumberOutOfRange("DB's arguments are out of range");
    }
    // This must come before the rate, which divides by cost.
    if (cost == 0) {
        return Value::Of(0);
    }
    // This is the yearly rate that brings cost down to salvage over the life. For 1000, 100 and 5
    // it is 1 - 0.1^0.2 = 0.36904, rounded to 0.369. With 7 months the first year then takes 1000
    // * 0.369 * 7 / 12 = 215.25.
    const Extended rate = std::round((1 - std::pow(salvage / cost, 1 / life)) * 1000) / 1000;
    Extended depreciation = cost * rate * months / 12;
    Extended total = depreciation;
    RequireFewSteps(call, period);
    // Each year depends on all that was written off before, so the years are replayed up to the
    // one asked for, and only the last amount is returned. Year 2 of the example takes (1000 -
    // 215.25) * 0.369 = 289.57.
    for (Extended year = 2; year <= period; ++year) {
        depreciation =
            year == life + 1 ? (cost - total) * rate * (12 - months) / 12 : (cost - total) * rate;
        total += depreciation;
    }
    return Finite(depreciation);
}

Extended DoubleDeclining(Extended cost, Extended salvage, Extended life, Extended period,
                         Extended factor) {
    Extended rate = factor / life;
    Extended before = 0;
    // A rate of 1 or more writes off the whole cost in period 1. The book value is set directly,
    // as 0 to the power period - 1 would be infinite for a period below 1.
    if (rate >= 1) {
        rate = 1;
        before = period == 1 ? cost : 0;
    } else {
        before = cost * std::pow(1 - rate, period - 1);
    }
    const Extended after = cost * std::pow(1 - rate, period);
    // The book value may not fall below salvage. With cost 1000, salvage 500, life 5 and factor 2,
    // period 1 takes 400, period 2 only 600 - 500 = 100, and period 3 would be negative, which the
    // maximum turns into 0.
    const Extended depreciation = after < salvage ? before - salvage : before - after;
    return std::max<Extended>(depreciation, 0);
}

Value Ddb(const Call& call) {
    const Extended cost = NumberArgument(call, 0);
    const Extended salvage = NumberArgument(call, 1);
    const Extended life = NumberArgument(call, 2);
    const Extended period = NumberArgument(call, 3);
    const Extended factor = OptionalNumber(call, 4, 2);
    if (cost < 0 || salvage < 0 || life <= 0 || period <= 0 || period > life || factor <= 0) {
        throw ENumberOutOfRange("DDB's arguments are out of range");
    }
    return Finite(DoubleDeclining(cost, salvage, life, period, factor));
}

// The declining balance from start to end, switching to straight line when
// that gives more (unless told not to). A part of a period takes that part
// of the period's amount, as the peers take it.
Value Vdb(const Call& call) {
    const Extended cost = NumberArgument(call, 0);
    const Extended salvage = NumberArgument(call, 1);
    const Extended life = NumberArgument(call, 2);
    const Extended start = NumberArgument(call, 3);
    const Extended end = NumberArgument(call, 4);
    const Extended factor = OptionalNumber(call, 5, 2);
    const bool noSwitch = call.Count() > 6 && TruthOf(ValueOf(call, 6));
    if (cost < 0 || salvage < 0 || life <= 0 || start < 0 || end < start || end > life ||
        factor <= 0) {
        throw ENumberOutOfRange("VDB's arguments are out of range");
    }
    RequireFewSteps(call, end);
    // The amounts of the whole periods 1, 2, ... up to the one end falls in.
    std::vector<Extended> amounts;
    Extended book = cost;
    bool straight = false;
    Extended straightAmount = 0;
    // The loop covers the period that end falls in, so an end of 2.5 gives three amounts and an
    // end of 0 none. Since end is at most life, the divisor life - period + 1 stays positive.
    for (Extended period = 1; period < end + 1; ++period) {
        Extended amount = straightAmount;
        if (!straight) {
            // The cap at book - salvage keeps the declining amount from taking the book value
            // below salvage.
            const Extended declining = std::min(book * factor / life, book - salvage);
            const Extended line = (book - salvage) / (life - period + 1);
            straight = !noSwitch && line > declining;
            amount = straight ? line : std::max<Extended>(declining, 0);
            straightAmount = line;
        }
        book -= amount;
        amounts.push_back(amount);
    }
    // The depreciation from the first period's start up to t.
    const auto upTo = [&amounts](Extended t) {
        // Whole periods are added up and the next one is taken in proportion. With amounts 400,
        // 240 and 144, upTo(2.5) is 640 + 72 = 712.
        const auto whole = static_cast<size_t>(std::floor(t));
        Extended total = 0;
        for (size_t i = 0; i < whole && i < amounts.size(); ++i) {
            total += amounts[i];
        }
        // When t is a whole number equal to the count of amounts there is no next amount to read,
        // and the total is already complete.
        return whole < amounts.size() ? total + (t - std::floor(t)) * amounts[whole] : total;
    };
    return Finite(upTo(end) - upTo(start));
}

// --- rates ---

Value Effect(const Call& call) {
    const Extended nominal = NumberArgument(call, 0);
    const Extended periods = std::trunc(NumberArgument(call, 1));
    if (nominal <= 0 || periods < 1) {
        throw ENumberOutOfRange("EFFECT needs a positive rate and periods");
    }
    // The nominal rate is split over the periods and compounded: 0.12 over 12 periods gives
    // 1.01^12 - 1 = 0.1268. Nominal below is the inverse.
    return Finite(std::pow(1 + nominal / periods, periods) - 1);
}

Value Nominal(const Call& call) {
    const Extended effect = NumberArgument(call, 0);
    const Extended periods = std::trunc(NumberArgument(call, 1));
    if (effect <= 0 || periods < 1) {
        throw ENumberOutOfRange("NOMINAL needs a positive rate and periods");
    }
    return Finite(periods * (std::pow(1 + effect, 1 / periods) - 1));
}

Value Pduration(const Call& call) {
    const Extended rate = NumberArgument(call, 0);
    const Extended present = NumberArgument(call, 1);
    const Extended future = NumberArgument(call, 2);
    if (rate <= 0 || present <= 0 || future <= 0) {
        throw ENumberOutOfRange("PDURATION needs positive arguments");
    }
    // The logarithms are subtracted rather than taken of future / present, so the quotient cannot
    // overflow. From 1000 to 1210 at 0.1 takes 2 periods.
    return Finite((std::log(future) - std::log(present)) / std::log1p(rate));
}

Value Rri(const Call& call) {
    const Extended periods = NumberArgument(call, 0);
    const Extended present = NumberArgument(call, 1);
    const Extended future = NumberArgument(call, 2);
    if (periods == 0 || present == 0) {
        throw EZeroDivide();
    }
    if (periods < 0) {
        throw ENumberOutOfRange("RRI needs a positive number of periods");
    }
    // The constant rate that turns present into future: 1000 to 1210 over 2 periods gives 0.1. A
    // negative quotient with a fractional exponent becomes a NaN, which Finite refuses.
    return Finite(std::pow(future / present, 1 / periods) - 1);
}

// A dollar price written with a fraction: 1.02 in sixteenths is 1 2/16.
template <bool toDecimal>
Value Dollar(const Call& call) {
    const Extended price = NumberArgument(call, 0);
    // The fraction is truncated before both checks, so 0.5 becomes 0 and ends as a division by
    // zero.
    const Extended fraction = std::trunc(NumberArgument(call, 1));
    if (fraction < 0) {
        throw ENumberOutOfRange("The fraction must not be negative");
    }
    if (fraction == 0) {
        throw EZeroDivide();
    }
    const Extended whole = std::trunc(price);
    // The scale is the smallest power of ten not below the fraction, which sets how many digits
    // the numerator takes: 100 for 16, 10 for 8. DOLLARDE turns 1.02 in sixteenths into 1 + 0.02 *
    // 100 / 16 = 1.125, and DOLLARFR turns 1.125 back into 1 + 0.125 * 16 / 100 = 1.02.
    const Extended scale = std::pow(10.0L, std::ceil(std::log10(fraction)));
    const Extended part = price - whole;
    return Finite(whole + (toDecimal ? part * scale / fraction : part * fraction / scale));
}

// --- discounted papers ---

struct Paper {
    // Both are serial day numbers, so their difference is the actual count of days. PaperArguments
    // lets only pairs through whose settlement comes first, which keeps that difference at 1 or
    // more.
    long settlement;
    long maturity;
};

Paper PaperArguments(const Call& call) {
    const Paper paper{DayArgument(call, 0), DayArgument(call, 1)};
    if (paper.settlement >= paper.maturity) {
        throw ENumberOutOfRange("The settlement must come before the maturity");
    }
    return paper;
}

Value Disc(const Call& call) {
    const Paper paper = PaperArguments(call);
    const Extended price = NumberArgument(call, 2);
    const Extended redemption = NumberArgument(call, 3);
    if (price <= 0 || redemption <= 0) {
        throw ENumberOutOfRange("DISC needs a positive price and redemption");
    }
    // The discount is measured against the redemption, whereas INTRATE measures the gain against
    // the investment. A price of 95 for 100 over half a year gives 0.05 / 0.5 = 0.1.
    return Finite((redemption - price) / redemption /
                  YearFraction(paper.settlement, paper.maturity, BasisArgument(call, 4)));
}

// The years INTRATE and RECEIVED count between two days, as both peers
// count them: days over a year's days, where the 30/360 bases (0 and 4)
// move no day but, in the US count (0), a start in February that ends in a
// later month of its year counts February by its own days (as both peers
// did over 1,549 probed pairs of days), and actual/actual (1) takes the
// settlement's year for the year's days.
Extended PaperYears(const Paper& paper, long basis) {
    const auto actual = static_cast<Extended>(paper.maturity - paper.settlement);
    const CivilDate from = DateOfSerial(paper.settlement);
    const CivilDate to = DateOfSerial(paper.maturity);
    switch (basis) {
        case 0:
        case 4: {
            // From 10 February to 10 March of a common year, basis 0 counts 30 - 2 = 28 days and
            // basis 4 counts 30. Only a start in February and an end in a later month of the same
            // year shorten the count.
            const bool februaryOwnDays =
                basis == 0 && from.Month == 2 && to.Year == from.Year && to.Month > 2;
            const int shorter = februaryOwnDays ? 30 - DaysInMonth(from.Year, 2) : 0;
            return ((to.Year - from.Year) * 360.0L + (to.Month - from.Month) * 30.0L +
                    (to.Day - from.Day) - shorter) /
                   360;
        }
        case 1:
            // The length of February tells whether the settlement's year is a leap year. That year
            // decides alone, even when most of the days fall in the next one.
            return actual / (DaysInMonth(from.Year, 2) == 29 ? 366 : 365);
        default:
            return YearFraction(paper.settlement, paper.maturity, basis);
    }
}

Value IntRate(const Call& call) {
    const Paper paper = PaperArguments(call);
    const Extended investment = NumberArgument(call, 2);
    const Extended redemption = NumberArgument(call, 3);
    if (investment <= 0 || redemption <= 0) {
        throw ENumberOutOfRange("INTRATE needs a positive investment and redemption");
    }
    // The gain relative to the investment, spread over the time: 1000 growing to 1050 in half a
    // year gives 0.05 / 0.5 = 0.1.
    return Finite((redemption - investment) / investment /
                  PaperYears(paper, BasisArgument(call, 4)));
}

Value Received(const Call& call) {
    const Paper paper = PaperArguments(call);
    const Extended investment = NumberArgument(call, 2);
    const Extended discount = NumberArgument(call, 3);
    const Extended held = discount * PaperYears(paper, BasisArgument(call, 4));
    // The share held back must stay below 1, or the division below would be by zero or give a
    // negative amount. At a discount of 0.1 over half a year, held is 0.05 and an investment of
    // 950 returns 950 / 0.95 = 1000.
    if (investment <= 0 || discount <= 0 || held >= 1) {
        throw ENumberOutOfRange("RECEIVED needs a positive investment and discount");
    }
    return Finite(investment / (1 - held));
}

// A treasury bill runs at most 365 days; its days are counted as they are.
Extended BillDays(const Paper& paper) {
    const auto days = static_cast<Extended>(paper.maturity - paper.settlement);
    if (days > 365) {
        throw ENumberOutOfRange("A treasury bill runs at most 365 days");
    }
    return days;
}

Value TbillPrice(const Call& call) {
    const Paper paper = PaperArguments(call);
    const Extended discount = NumberArgument(call, 2);
    // The discount runs on a year of 360 days and the price is per 100 of face value: 0.09 over 90
    // days gives 100 * (1 - 0.0225) = 97.75.
    const Extended price = 100 * (1 - discount * BillDays(paper) / 360);
    // A discount large enough to eat up the whole face value ends in the same error as one that is
    // not positive.
    if (discount <= 0 || price <= 0) {
        throw ENumberOutOfRange("TBILLPRICE needs a positive discount");
    }
    return Finite(price);
}

Value TbillYield(const Call& call) {
    const Paper paper = PaperArguments(call);
    const Extended price = NumberArgument(call, 2);
    if (price <= 0) {
        throw ENumberOutOfRange("TBILLYIELD needs a positive price");
    }
    // The gain is taken relative to the price paid and brought to a year of 360 days: 97.75 over
    // 90 days gives 2.25 / 97.75 * 4 = 0.0921, a little above the discount of 0.09.
    return Finite((100 - price) / price * 360 / BillDays(paper));
}

Value TbillEq(const Call& call) {
    const Paper paper = PaperArguments(call);
    const Extended discount = NumberArgument(call, 2);
    const Extended days = BillDays(paper);
    if (discount <= 0) {
        throw ENumberOutOfRange("TBILLEQ needs a positive discount");
    }
    // This restates the discount as simple interest on the price paid over a year of 365 days. At
    // 0.09 for 90 days it is 32.85 / (360 - 8.1) = 0.0933.
    return Finite(365 * discount / (360 - discount * days));
}

// An entry must fit its handler: fewest has to cover the positions read without a default, and
// ranges names the positions read as lists through NumbersOf. If a handler's argument order
// changes, its entry changes with it.
const Function kFinancial[] = {
    {.name = "PMT", .fewest = 3, .most = 5, .handler = Pmt},
    {.name = "IPMT", .fewest = 4, .most = 6, .handler = Ipmt},
    {.name = "PPMT", .fewest = 4, .most = 6, .handler = Ppmt},
    {.name = "PV", .fewest = 3, .most = 5, .handler = Pv},
    {.name = "FV", .fewest = 3, .most = 5, .handler = Fv},
    {.name = "NPER", .fewest = 3, .most = 5, .handler = Nper},
    {.name = "RATE", .fewest = 3, .most = 6, .handler = Rate},
    {.name = "NPV", .fewest = 2, .most = kAny, .ranges = ArgumentsFrom(1), .handler = Npv},
    {.name = "XNPV", .fewest = 3, .most = 3, .ranges = ArgumentsAt({1, 2}), .handler = Xnpv},
    {.name = "IRR", .fewest = 1, .most = 2, .ranges = ArgumentsAt({0}), .handler = Irr},
    {.name = "XIRR", .fewest = 2, .most = 3, .ranges = ArgumentsAt({0, 1}), .handler = Xirr},
    {.name = "MIRR", .fewest = 3, .most = 3, .ranges = ArgumentsAt({0}), .handler = Mirr},
    {.name = "CUMIPMT", .fewest = 6, .most = 6, .handler = Cumulative<false>},
    {.name = "CUMPRINC", .fewest = 6, .most = 6, .handler = Cumulative<true>},
    {.name = "ISPMT", .fewest = 4, .most = 4, .handler = Ispmt},
    {.name = "SLN", .fewest = 3, .most = 3, .handler = Sln},
    {.name = "SYD", .fewest = 4, .most = 4, .handler = Syd},
    {.name = "DB", .fewest = 4, .most = 5, .handler = Db},
    {.name = "DDB", .fewest = 4, .most = 5, .handler = Ddb},
    {.name = "VDB", .fewest = 5, .most = 7, .handler = Vdb},
    {.name = "EFFECT", .fewest = 2, .most = 2, .handler = Effect},
    {.name = "NOMINAL", .fewest = 2, .most = 2, .handler = Nominal},
    {.name = "PDURATION", .fewest = 3, .most = 3, .newer = true, .handler = Pduration},
    {.name = "RRI", .fewest = 3, .most = 3, .newer = true, .handler = Rri},
    {.name = "FVSCHEDULE",
     .fewest = 2,
     .most = 2,
     .ranges = ArgumentsAt({1}),
     .handler = FvSchedule},
    {.name = "DOLLARDE", .fewest = 2, .most = 2, .handler = Dollar<true>},
    {.name = "DOLLARFR", .fewest = 2, .most = 2, .handler = Dollar<false>},
    {.name = "DISC", .fewest = 4, .most = 5, .handler = Disc},
    {.name = "INTRATE", .fewest = 4, .most = 5, .handler = IntRate},
    {.name = "RECEIVED", .fewest = 4, .most = 5, .handler = Received},
    {.name = "TBILLEQ", .fewest = 3, .most = 3, .handler = TbillEq},
    {.name = "TBILLPRICE", .fewest = 3, .most = 3, .handler = TbillPrice},
    {.name = "TBILLYIELD", .fewest = 3, .most = 3, .handler = TbillYield},
};

}  // namespace

// The list is given by the two ends of the table, which has static storage and so outlives any use
// of them. A function added to the table is included without a change here.
FunctionList FinancialFunctions() {
    return {FunctionCategory::Financial, std::begin(kFinancial), std::end(kFinancial)};
}

}  // namespace uniFonksiyon::detail
