// The functions a formula may call. Internal to the engine.
#pragma once

#include <string_view>
#include <vector>

#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

// One argument of a call: a number, or the block of cells a range names.
struct Argument {
    bool isRange = false;
    Extended value = 0;
    CellRef from;
    CellRef to;
};

// Whether name (any case) is a function the engine knows.
bool IsKnownFunction(std::string_view name);

// The value of the call name(arguments), reading ranges from grid.
// Throws EFormulaSyntax for arguments the function does not take, the errors
// of its arithmetic, and for a cell of a range showing a marker,
// ECellShowsError.
Extended CallFunction(std::string_view name, const std::vector<Argument>& arguments,
                      const CellGrid& grid, char separator);

}  // namespace uniFonksiyon::detail
