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
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/uniFonksiyon.h"

template <class T>
class TColumnRuns {
public:
    TColumnRuns() : m_table(1) {}

    std::uint32_t IdAt(int col, int row) const {
        const auto column = m_columns.find(col);
        if (column == m_columns.end()) {
            return 0;
        }
        const std::vector<Run>& runs = column->second;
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
        const std::uint32_t id = IdOf(value);
        std::vector<Run>& runs = m_columns[col];
        if (!runs.empty() && runs.back().last >= first) {
            SetRows(col, first, last, id);
            return;
        }
        if (id == 0) {
            if (runs.empty()) {
                m_columns.erase(col);
            }
        } else if (!runs.empty() && runs.back().id == id && runs.back().last + 1 == first) {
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
            const auto column = m_columns.find(col);
            if (column != m_columns.end()) {
                for (const Run& run : column->second) {
                    if (run.last < row || run.first > block.Bottom) {
                        continue;
                    }
                    if (run.first > row) {
                        visit(col, row, run.first - 1, m_table[0]);
                    }
                    const int last = std::min(run.last, block.Bottom);
                    visit(col, std::max(run.first, row), last, m_table[run.id]);
                    row = last + 1;
                }
            }
            if (row <= block.Bottom) {
                visit(col, row, block.Bottom, m_table[0]);
            }
        }
    }

    // Calls visit(col, first, last, value) for each run of a value other than
    // the default, columns in order.
    template <class Visit>
    void ForEachRun(Visit&& visit) const {
        for (const int col : Columns()) {
            for (const Run& run : m_columns.at(col)) {
                visit(col, run.first, run.last, m_table[run.id]);
            }
        }
    }

    // The columns holding a value other than the default, in order.
    std::vector<int> Columns() const {
        std::vector<int> columns;
        columns.reserve(m_columns.size());
        for (const auto& [col, runs] : m_columns) {
            columns.push_back(col);
        }
        std::sort(columns.begin(), columns.end());
        return columns;
    }

    bool Empty() const { return m_columns.empty(); }
    void Clear() {
        m_columns = {};
        m_table.resize(1);
        m_lastId = 0;
    }
    // Bytes held beyond the object itself, roughly.
    std::size_t MemoryBytes() const {
        std::size_t bytes = m_table.capacity() * sizeof(T);
        for (const auto& [col, runs] : m_columns) {
            bytes += 32 + runs.capacity() * sizeof(Run);
        }
        return bytes + m_columns.bucket_count() * sizeof(void*);
    }

private:
    struct Run {
        int first;
        int last;
        std::uint32_t id;
    };

    void SetRows(int col, int top, int bottom, std::uint32_t id) {
        std::vector<Run>& runs = m_columns[col];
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
        runs.clear();
        for (const Run& run : kept) {
            if (!runs.empty() && runs.back().id == run.id && runs.back().last + 1 == run.first) {
                runs.back().last = run.last;
            } else {
                runs.push_back(run);
            }
        }
        if (runs.empty()) {
            m_columns.erase(col);
        } else {
            runs.shrink_to_fit();
        }
    }

    std::vector<T> m_table;  // [0] is T{}
    std::uint32_t m_lastId = 0;
    std::unordered_map<int, std::vector<Run>> m_columns;
};
