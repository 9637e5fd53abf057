// Arrays where real sheets use them: array constants ({1;2;3}, {1,2;3,4}),
// the arguments SUMPRODUCT works out cell by cell ((A1:A9>2)*B1:B9), and
// the arrays MMULT, MINVERSE, MUNIT and TRANSPOSE give. An array is a block
// of cells beside the grid's own, on a grid that holds them over the sheet,
// so that every function that takes a range takes an array. Where one value
// stands, an array gives its first cell's, as the peers do. Internal to the
// engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FormulaValue.h"
#include "uniFonksiyon.h"

namespace uniFonksiyon::detail {

class ArrayGrid : public CellGrid {
public:
    // sheet is the base's index in its book, which the arrays' blocks name.
    ArrayGrid(const CellGrid& base, int sheet) : m_base(base), m_sheet(sheet) {}
    int ColCount() const override;
    int RowCount() const override;
    std::string_view Cells(int column, int row) const override;
    // The base's headers and revisions: an array's columns and rows have
    // headers no reference names, and nothing is kept of its cells. The
    // headers are never the standard ones, whose names would reach into
    // the arrays' lines.
    std::uint64_t HeaderRevision() const override { return m_base.HeaderRevision(); }
    std::uint64_t CellsRevision(int column, int top, int bottom) const override {
        return column < m_base.ColCount() && bottom < m_base.RowCount()
                   ? m_base.CellsRevision(column, top, bottom)
                   : 0;
    }
    std::string_view CellFormula(int column, int row) const override;

    // A new array of rows by columns, its cells' texts row by row.
    CellBlock Add(int rows, int columns, const std::vector<std::string>& texts);
    // Whether a block is an array's (beside the grid's own columns).
    bool IsArray(const CellBlock& block) const { return block.Left >= m_base.ColCount(); }
    // The array a formula's placeholder word names, or nullptr.
    const CellBlock* Named(std::string_view word) const;
    // The placeholder word that names the last array added.
    std::string LastName() const;

private:
    const CellGrid& m_base;
    int m_sheet;
    std::vector<std::vector<std::string>> m_columns;  // each array column's texts, from row 1
    std::vector<CellBlock> m_blocks;
};

// A book whose sheet own holds arrays beside its cells: the book a formula
// with arrays is worked out over.
class ArrayBook : public CellBook {
public:
    ArrayBook(const CellBook& base, int own)
        : m_base(base), m_own(own), m_arrays(base.Sheet(own), own) {}
    int SheetCount() const override { return m_base.SheetCount(); }
    const CellGrid& Sheet(int index) const override {
        return index == m_own ? static_cast<const CellGrid&>(m_arrays) : m_base.Sheet(index);
    }
    std::string_view SheetName(int index) const override { return m_base.SheetName(index); }
    int FindSheet(std::string_view name) const override { return m_base.FindSheet(name); }
    int Own() const { return m_own; }
    ArrayGrid& Arrays() { return m_arrays; }

private:
    const CellBook& m_base;
    int m_own;
    ArrayGrid m_arrays;
};

// The text of a value as an array's cell holds it: a number with every digit
// (the separator as its point), a text, TRUE or FALSE.
std::string ArrayCellText(const Value& value, char separator);

// Whether a formula needs an ArrayGrid: it holds an array constant or calls a
// function whose row works with arrays.
bool NeedsArrays(std::string_view formula, char separator);

// The formula with each array constant put into arrays and named by its
// placeholder word. Throws EFormulaSyntax for a constant that is not closed
// or holds anything but numbers, texts and truth values.
std::string WithArrayConstants(std::string_view formula, ArrayGrid& arrays, char separator);

}  // namespace uniFonksiyon::detail
