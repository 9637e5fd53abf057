// Sums keep the engine's rounding (18 significant digits of the larger
// operand); products, averages, variances and deviations keep every digit of
// the extended value. Variances add the squared distances from the mean in
// full extended precision before the one division.
#include "Statistics.h"

#include <algorithm>
#include <cmath>

#include "NumberChars.h"

namespace uniFonksiyon::detail {

// Only these five statistics read m_numbers in Result; the others need just the running values. A
// new statistic that needs the numbers must be added here, or it would find the list empty.
Tally::Tally(Statistic statistic)
    : m_statistic(statistic),
      m_keep(statistic == Statistic::StDev || statistic == Statistic::StDevP ||
             statistic == Statistic::Var || statistic == Statistic::VarP ||
             statistic == Statistic::Median) {}

void Tally::Add(Extended number) {
    if (m_count == 0) {
        // The first number seeds every running value. Starting from the zeros instead, the
        // greatest of -5 and -3 would come out as 0, and every product too.
        m_sum = m_least = m_most = m_product = number;
    } else {
        m_sum = DecimalSum(m_sum, number);
        m_least = std::min(m_least, number);
        m_most = std::max(m_most, number);
        // Multiplied only when asked for, so that large numbers cannot make another statistic fail
        // on a product it never uses.
        if (m_statistic == Statistic::Product) {
            const Extended product = m_product * number;
            RequireFinite(product);
            m_product = product;
        }
    }
    ++m_count;
    if (m_keep) {
        m_numbers.push_back(number);
    }
}

// Changes nothing, so it may be called between additions. With no numbers, counts, sum, product,
// least and greatest are 0.
Extended Tally::Result() const {
    const auto count = static_cast<Extended>(m_count);
    const auto squaredDistances = [this, count] {
        // Called only after the count check below, so count is not 0 here. For 1, 2, 3, 4 the mean
        // is 2.5 and the total 5, giving VARP 1.25 and VAR 5/3.
        const Extended mean = m_sum / count;
        Extended total = 0;
        for (const Extended number : m_numbers) {
            total += (number - mean) * (number - mean);
        }
        RequireFinite(total);
        return total;
    };
    switch (m_statistic) {
        case Statistic::Average:
            if (m_count == 0) {
                throw EZeroDivide();
            }
            return m_sum / count;
        case Statistic::Count:
        case Statistic::CountA:
            return count;
        case Statistic::Max:
            return m_most;
        case Statistic::Min:
            return m_least;
        case Statistic::Product:
            return m_product;
        case Statistic::Sum:
            return m_sum;
        case Statistic::Var:
        case Statistic::StDev:
        case Statistic::VarP:
        case Statistic::StDevP: {
            const bool sample = m_statistic == Statistic::Var || m_statistic == Statistic::StDev;
            // A sample divides by count - 1, so one number is too few for VAR and STDEV, while
            // VARP and STDEVP give 0 for it.
            if (m_count < (sample ? 2 : 1)) {
                throw EZeroDivide();
            }
            const Extended variance = squaredDistances() / (sample ? count - 1 : count);
            const bool deviation =
                m_statistic == Statistic::StDev || m_statistic == Statistic::StDevP;
            return deviation ? std::sqrt(variance) : variance;
        }
        case Statistic::Median: {
            if (m_count == 0) {
                throw ENumberOutOfRange("MEDIAN of no numbers");
            }
            // nth_element reorders its input, so it works on a copy.
            std::vector<Extended> sorted = m_numbers;
            const size_t middle = sorted.size() / 2;
            std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(middle),
                             sorted.end());
            const Extended upper = sorted[middle];
            if (sorted.size() % 2 == 1) {
                return upper;
            }
            // nth_element leaves nothing greater than upper before middle, so the greatest there
            // is the lower neighbour. For 7, 1, 4, 2 upper is 4, lower is 2 and the median 3. An
            // even size is at least 2 here, so the range is not empty.
            const Extended lower =
                *std::max_element(sorted.begin(), sorted.begin() + static_cast<long>(middle));
            return DecimalSum(lower, upper) / 2;
        }
    }
    return 0;
}

}  // namespace uniFonksiyon::detail
