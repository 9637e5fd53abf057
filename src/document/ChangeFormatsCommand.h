// One user action that set formats, as an undo step: the formats of its
// cells before and after, as spans.
#pragma once

#include <vector>

#include "TwoStatesCommand.h"
#include "sheet/CellFormats.h"

using TChangeFormatsCommand = TTwoStatesCommand<std::vector<TFormatSpan>>;
