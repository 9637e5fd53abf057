// A workbook file's defined names as the document keeps them, by sheet
// names, and back as the file's writers take them, by sheet indexes.
#pragma once

#include <string>
#include <vector>

#include "office/FileNames.h"
#include "office/SheetWriting.h"
#include "sheet/DefinedNames.h"

// The file's names; sheets are the file's sheets' names in its order. A
// name the table refuses (a second of the same name) is left out.
TDefinedNames NamesFromFile(const std::vector<office::TFileName>& names,
                            const std::vector<std::string>& sheets);
// The names for a file of sheets; a name of a sheet the file does not hold is
// left out.
std::vector<office::TFileName> NamesForFile(const TDefinedNames& names,
                                            const std::vector<office::TNamedSheet>& sheets);
