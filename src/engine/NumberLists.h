// The numbers of an argument as lists, for the functions that read them in
// order or in pairs (cash flows, statistics of samples), and the moments of
// a list. Internal to the engine.
#pragma once

#include <optional>
#include <vector>

#include "Functions.h"

namespace uniFonksiyon::detail {

// The numbers of one argument, a range's row by row; its texts, truth
// values and empty cells are passed over. Throws for a value argument that
// is no number, and for a cell showing an error.
std::vector<Extended> NumbersOf(const Call& call, size_t index);
// Each cell of a range argument in the same order, empty where the cell
// holds no number; a value argument is one place.
std::vector<std::optional<Extended>> PlacesOf(const Call& call, size_t index);

// The mean (throws EZeroDivide for none), the sum of squared deviations
// from it, and the variance of a sample or a population (EZeroDivide for
// too few), each by two passes in extended precision.
Extended Mean(const std::vector<Extended>& numbers);
Extended SquaredDeviations(const std::vector<Extended>& numbers);
Extended Variance(const std::vector<Extended>& numbers, bool sample);

// The functions that walk period by period (DB, VDB, CUMIPMT, CUMPRINC) or
// term by term (HYPGEOM.DIST) take at most ten million steps; throws
// ENumberOutOfRange naming the function for more, so that no argument can
// hold a formula for hours.
void RequireFewSteps(const Call& call, Extended steps);

}  // namespace uniFonksiyon::detail
