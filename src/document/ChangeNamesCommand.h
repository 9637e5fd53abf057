// Defining, changing or deleting names as an undo step: the workbook's names
// before and after, handed to the document's function that sets them.
#pragma once

#include "TwoStatesCommand.h"
#include "sheet/DefinedNames.h"

using TChangeNamesCommand = TTwoStatesCommand<TDefinedNames>;
