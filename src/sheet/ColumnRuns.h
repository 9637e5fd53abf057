// Values kept per column as runs of rows that share one, so a sheet where
// nothing is set costs an empty table and a column set whole one run. Each
// distinct value is kept once and runs name it by number; number 0 is the
// default value T{}, which no run holds.
//
// Each column keeps its runs sorted by first row, apart; setting a block cuts
// the runs it overlaps, puts in its own and joins it to neighbours of the
// same value, so a column set row by row stays one run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"

template <class T>
class TColumnRuns {
public:
    TColumnRuns() : m_table(1) {}

    std::uint32_t IdAt(int col, int row) const {
        const std::vector<Run>* column = Find(col);
        if (column == nullptr) {
            return 0;
        }
        const std::vector<Run>& runs = *column;
        const auto after = std::upper_bound(runs.begin(), runs.end(), row,
                                            [](int r, const Run& run) { return r < run.first; });
        if (after == runs.begin()) {
            return 0;
        }
        const Run& run = *(after - 1);
        return row <= run.last ? run.id : 0;
    }
    const T& At(int col, int row) const { return m_table[IdAt(col, row)]; }
    const T& Value(std::uint32_t id) const { return m_table[id]; }
    // How many values the table holds: ids from 0 to one less.
    std::size_t ValueCount() const { return m_table.size(); }

    // The number of value, which is kept from now on if it is new.
    std::uint32_t IdOf(const T& value) {
        if (m_table[m_lastId] == value) {
            return m_lastId;
        }
        const auto known = std::find(m_table.begin(), m_table.end(), value);
        if (known != m_table.end()) {
            m_lastId = static_cast<std::uint32_t>(known - m_table.begin());
        } else {
            m_table.push_back(value);
            m_lastId = static_cast<std::uint32_t>(m_table.size() - 1);
        }
        return m_lastId;
    }

    // Sets value on every cell of block (the default takes any value away).
    void Set(uniFonksiyon::CellBlock block, const T& value) {
        const std::uint32_t id = IdOf(value);
        for (int col = block.Left; col <= block.Right; ++col) {
            SetRows(col, block.Top, block.Bottom, id);
        }
    }

    // Sets value on rows first..last of column col. A file's cells handed
    // over in reading order lie below the column's runs: they only extend
    // the last run or add one.
    void Append(int col, int first, int last, const T& value) {
        AppendId(col, first, last, IdOf(value));
    }
    // The same with the value's number, as IdOf gave it.
    void AppendId(int col, int first, int last, std::uint32_t id) {
        if (id == 0 && Find(col) == nullptr) {
            return;
        }
        std::vector<Run>& runs = Column(col);
        if (!runs.empty() && runs.back().last >= first) {
            SetRows(col, first, last, id);
            return;
        }
        if (id == 0) {
            return;
        }
        if (!runs.empty() && runs.back().id == id && runs.back().last + 1 == first) {
            runs.back().last = last;
        } else {
            runs.push_back({first, last, id});
        }
    }

    // Calls visit(col, first, last, value) for rows top..bottom of each
    // column of block, the default's runs included, column by column.
    template <class Visit>
    void ForEachSpan(uniFonksiyon::CellBlock block, Visit&& visit) const {
        for (int col = block.Left; col <= block.Right; ++col) {
            int row = block.Top;
            if (const std::vector<Run>* column = Find(col)) {
                const std::vector<Run>& runs = *column;
                // The first run that reaches the block's top.
                auto run = std::lower_bound(runs.begin(), runs.end(), block.Top,
                                            [](const Run& r, int top) { return r.last < top; });
                for (; run != runs.end() && run->first <= block.Bottom; ++run) {
                    if (run->first > row) {
                        visit(col, row, run->first - 1, m_table[0]);
                    }
                    const int last = std::min(run->last, block.Bottom);
                    visit(col, std::max(run->first, row), last, m_table[run->id]);
                    row = last + 1;
                }
            }
            if (row <= block.Bottom) {
                visit(col, row, block.Bottom, m_table[0]);
            }
        }
    }

    // Rows First..Last of a column taking Value.
    struct TPiece {
        int First;
        int Last;
        const T* Value;
    };
    // Sets each piece on column col in one pass over its runs; pieces sorted
    // by first row and apart. Many pieces in one column (a sheet in bands)
    // then cost no more than the runs they make.
    void SetPieces(int col, const std::vector<TPiece>& pieces) {
        std::vector<Run> kept;
        if (const std::vector<Run>* column = Find(col)) {
            kept.reserve(column->size() + pieces.size());
            std::size_t p = 0;
            for (const Run& run : *column) {
                while (p < pieces.size() && pieces[p].Last < run.first) {
                    ++p;
                }
                int from = run.first;
                for (std::size_t q = p; q < pieces.size() && pieces[q].First <= run.last; ++q) {
                    if (pieces[q].First > from) {
                        kept.push_back({from, pieces[q].First - 1, run.id});
                    }
                    from = std::max(from, pieces[q].Last + 1);
                }
                if (from <= run.last) {
                    kept.push_back({from, run.last, run.id});
                }
            }
        }
        std::vector<Run> set;
        set.reserve(pieces.size());
        for (const TPiece& piece : pieces) {
            if (const std::uint32_t id = IdOf(*piece.Value); id != 0) {
                set.push_back({piece.First, piece.Last, id});
            }
        }
        std::vector<Run> merged(kept.size() + set.size());
        std::merge(kept.begin(), kept.end(), set.begin(), set.end(), merged.begin(),
                   [](const Run& a, const Run& b) { return a.first < b.first; });
        Store(col, merged);
    }

    // Calls visit(col, first, last, value) for each run of a value other than
    // the default, columns in order.
    template <class Visit>
    void ForEachRun(Visit&& visit) const {
        for (const int col : Columns()) {
            for (const Run& run : *Find(col)) {
                visit(col, run.first, run.last, m_table[run.id]);
            }
        }
    }

    // The columns holding a value other than the default, in order.
    std::vector<int> Columns() const {
        std::vector<int> columns;
        for (std::size_t col = 0; col < m_columns.size(); ++col) {
            if (!m_columns[col].empty()) {
                columns.push_back(static_cast<int>(col));
            }
        }
        return columns;
    }

    bool Empty() const {
        return std::all_of(m_columns.begin(), m_columns.end(),
                           [](const std::vector<Run>& runs) { return runs.empty(); });
    }
    void Clear() {
        m_columns = {};
        m_table.resize(1);
        m_lastId = 0;
    }
    // Bytes held beyond the object itself, roughly.
    std::size_t MemoryBytes() const {
        std::size_t bytes = m_table.capacity() * sizeof(T);
        for (const std::vector<Run>& runs : m_columns) {
            bytes += sizeof runs + runs.capacity() * sizeof(Run);
        }
        return bytes;
    }

private:
    struct Run {
        int first;
        int last;
        std::uint32_t id;
    };

    // Column col's runs; nullptr when it has none.
    const std::vector<Run>* Find(int col) const {
        return col >= 0 && col < static_cast<int>(m_columns.size()) &&
                       !m_columns[static_cast<std::size_t>(col)].empty()
                   ? &m_columns[static_cast<std::size_t>(col)]
                   : nullptr;
    }
    std::vector<Run>& Column(int col) {
        if (col >= static_cast<int>(m_columns.size())) {
            m_columns.resize(static_cast<std::size_t>(col) + 1);
        }
        return m_columns[static_cast<std::size_t>(col)];
    }
    void Erase(int col) {
        if (col < static_cast<int>(m_columns.size())) {
            m_columns[static_cast<std::size_t>(col)] = {};
        }
    }

    void SetRows(int col, int top, int bottom, std::uint32_t id) {
        std::vector<Run>& runs = Column(col);
        std::vector<Run> kept;
        kept.reserve(runs.size() + 2);
        for (const Run& run : runs) {
            if (run.last < top || run.first > bottom) {
                kept.push_back(run);
                continue;
            }
            // The parts of an overlapped run outside the rows stay.
            if (run.first < top) {
                kept.push_back({run.first, top - 1, run.id});
            }
            if (run.last > bottom) {
                kept.push_back({bottom + 1, run.last, run.id});
            }
        }
        if (id != 0) {
            kept.push_back({top, bottom, id});
        }
        std::sort(kept.begin(), kept.end(),
                  [](const Run& a, const Run& b) { return a.first < b.first; });
        Store(col, kept);
    }

    // Makes sorted, apart, column col's runs, joining neighbours of one value.
    void Store(int col, const std::vector<Run>& sorted) {
        std::vector<Run> runs;
        runs.reserve(sorted.size());
        for (const Run& run : sorted) {
            if (!runs.empty() && runs.back().id == run.id && runs.back().last + 1 == run.first) {
                runs.back().last = run.last;
            } else {
                runs.push_back(run);
            }
        }
        if (runs.empty()) {
            Erase(col);
        } else {
            runs.shrink_to_fit();
            Column(col) = std::move(runs);
        }
    }

    std::vector<T> m_table;  // [0] is T{}
    std::uint32_t m_lastId = 0;
    std::vector<std::vector<Run>> m_columns;  // by column, from 0
};
