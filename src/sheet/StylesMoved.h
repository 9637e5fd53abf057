// The styles a change of lines or a sort leaves: a style belongs to its cell
// and goes where the cell's text goes, as formats do (FormatsMoved.h), in the
// same shape: every row the change reaches, column by column, the default
// where no style lands.
#pragma once

#include <vector>

#include "CellStyles.h"
#include "engine/uniFonksiyon.h"

std::vector<TStyleSpan> StylesAfterLineChange(const TCellStyles& styles,
                                              const uniFonksiyon::LineChange& change,
                                              int lastColumn, int lastRow);
std::vector<TStyleSpan> StylesAfterRowOrder(const TCellStyles& styles,
                                            uniFonksiyon::CellBlock block,
                                            const std::vector<int>& order);
