// A table of texts addressed by (column, row) that keeps only the non-empty
// ones, so an empty cell costs nothing however large the table is.
//
// Each column keeps its filled rows in ascending order beside an 8-byte slot
// per row. A text of up to 7 bytes sits in its slot; a longer one in the
// column's arena, the slot holding its offset and size. A filled cell costs
// 12 bytes beside its text when longer than 7, and columns cost a few dozen
// bytes each up to the highest one written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSparseTexts {
public:
    // The text at (col, row); empty for a cell never written or emptied.
    // Valid until the table next changes.
    std::string_view Get(int col, int row) const;
    // Writing the empty text frees the cell's storage. Throws
    // std::out_of_range for a negative col or row, std::length_error for a
    // text of 2 GiB or more.
    void Set(int col, int row, std::string_view text);
    void Clear() {
        m_columns = {};
        m_filled = 0;
    }
    std::size_t FilledCount() const { return m_filled; }
    // The highest column, and the highest row of any column, holding a text
    // past column 0 and row 0 (a sheet's headers); 0 when none does. A look
    // at each column, not at each text.
    int LastCellColumn() const;
    int LastCellRow() const;
    // Makes room in column col for rows more texts of textSize bytes each,
    // so that a column filled at once (from a file) is made in one
    // allocation rather than grown step by step and copied each time.
    void Reserve(int col, std::size_t rows, std::size_t textSize);
    // Gives back the room reserved and left unused, where it is more than a
    // few places of a column's.
    void ShrinkToFit();
    // Whether a cell holds a text both here and in other.
    bool SharesACellWith(const TSparseTexts& other) const;
    // Takes every text of other, whose cells must be empty here, leaving
    // other empty: the parts of a table filled apart (on several threads,
    // each its own columns) are joined so. A column filled only in other
    // is moved whole; one filled in both takes the fewer texts into the
    // more. After an exception both may hold part of other's texts.
    void Take(TSparseTexts& other);
    // Moves every text of the columns from firstCol on in rows from `from`
    // on by `by` rows; every text of the columns from `from` on by `by`
    // columns. The cells they land on, and those before `from` they pass
    // over, must be empty; a row or column below 0 throws std::out_of_range
    // before anything moves.
    void ShiftRows(int firstCol, int from, int by);
    void ShiftColumns(int from, int by);

    // Calls visit(col, row, text) once for every non-empty cell, in no
    // particular order. visit must not change the table.
    template <class Visit>
    void ForEachFilled(Visit&& visit) const {
        for (std::size_t col = 0; col < m_columns.size(); ++col) {
            const TColumn& column = m_columns[col];
            for (std::size_t i = 0; i < column.Rows.size(); ++i) {
                visit(static_cast<int>(col), static_cast<int>(column.Rows[i]), column.Text(i));
            }
        }
    }

private:
    // Inline: bytes 0-6 the text, byte 7 the size with the top bit set.
    // In the arena: bytes 0-3 the offset, 4-7 the size, little-endian, so
    // the top bit of byte 7 is clear.
    struct TSlot {
        unsigned char Bytes[8];
    };

    struct TColumn {
        std::vector<std::uint32_t> Rows;  // ascending
        std::vector<TSlot> Slots;         // Slots[i] is the text of Rows[i]
        std::vector<char> Arena;
        std::size_t Garbage = 0;  // arena bytes no slot points at

        std::string_view Text(std::size_t i) const;
        // The index of row in Rows, or where it would go.
        std::size_t Find(std::uint32_t row) const;
        bool Owns(std::string_view text) const;
        void Store(TSlot& slot, std::string_view text);
        void Release(const TSlot& slot);
        // Frees the arena's end for a text of incoming bytes to replace old,
        // when old is a long text at the end; false, changing nothing,
        // otherwise. Afterwards Store cannot fail.
        bool TakeBackTail(const TSlot& old, std::size_t incoming);
        void CompactWhenWasteful();
    };

    std::vector<TColumn> m_columns;
    std::size_t m_filled = 0;
};
