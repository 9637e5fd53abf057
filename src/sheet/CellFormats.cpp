// Each column keeps its runs sorted by first row, apart and never General;
// setting a block cuts the runs it overlaps, puts in its own and joins it to
// neighbours of the same format, so a column set row by row stays one run.
#include "CellFormats.h"

#include <algorithm>
#include <utility>

#include "CellKey.h"

// Slot 0 holds General from the start, so id 0 can stand for no format.
TCellFormats::TCellFormats() : m_table(1) {}

std::uint16_t TCellFormats::IdAt(int col, int row) const {
    const auto column = m_columns.find(col);
    if (column == m_columns.end()) {
        return 0;
    }
    const std::vector<Run>& runs = column->second;
    // Finds the first run that starts after row; only the run before it can hold the row. With
    // runs 1..4 and 8..9, row 6 leads to 1..4, which ends too early, so the answer is 0.
    const auto after = std::upper_bound(runs.begin(), runs.end(), row,
                                        [](int r, const Run& run) { return r < run.first; });
    if (after == runs.begin()) {
        return 0;
    }
    const Run& run = *(after - 1);
    return row <= run.last ? run.id : 0;
}

// The reference points into m_table, which may move when a new format is added: do not keep it
// across a Set, a SetResultFormat or a Clear.
const TCellFormat& TCellFormats::Shown(int col, int row) const {
    const std::uint16_t id = IdAt(col, row);
    if (id != 0 || m_results.empty()) {
        return m_table[id];
    }
    const auto result = m_results.find(CellKey(col, row));
    return m_table[result == m_results.end() ? 0 : result->second];
}

// Formats stay in the table until Clear, even when no run uses them any more, so an id given out
// keeps its meaning.
std::uint16_t TCellFormats::IdOf(const TCellFormat& format) {
    const auto known = std::find(m_table.begin(), m_table.end(), format);
    if (known != m_table.end()) {
        return static_cast<std::uint16_t>(known - m_table.begin());
    }
    m_table.push_back(format);
    return static_cast<std::uint16_t>(m_table.size() - 1);
}

void TCellFormats::Set(uniFonksiyon::CellBlock block, const TCellFormat& format) {
    // A default General is found in slot 0. Its id 0 makes the loop below cut the runs and put
    // nothing in their place.
    const std::uint16_t id = IdOf(format);
    for (int col = block.Left; col <= block.Right; ++col) {
        std::vector<Run>& runs = m_columns[col];
        std::vector<Run> kept;
        // One run around the block becomes three: setting 4..6 inside 1..10 leaves 1..3 and 7..10
        // and adds 4..6.
        kept.reserve(runs.size() + 2);
        for (const Run& run : runs) {
            if (run.last < block.Top || run.first > block.Bottom) {
                kept.push_back(run);
                continue;
            }
            // The parts of an overlapped run outside the block stay.
            if (run.first < block.Top) {
                kept.push_back({run.first, block.Top - 1, run.id});
            }
            if (run.last > block.Bottom) {
                kept.push_back({block.Bottom + 1, run.last, run.id});
            }
        }
        if (id != 0) {
            kept.push_back({block.Top, block.Bottom, id});
        }
        // The block's own run was added last and must go to its place by row, both for the joining
        // below and for the search in IdAt.
        std::sort(kept.begin(), kept.end(),
                  [](const Run& a, const Run& b) { return a.first < b.first; });
        runs.clear();
        for (const Run& run : kept) {
            // Joins only runs that touch: 1..3 and 4..6 with one id become 1..6, while 1..3 and
            // 5..6 stay apart.
            if (!runs.empty() && runs.back().id == run.id && runs.back().last + 1 == run.first) {
                runs.back().last = run.last;
            } else {
                runs.push_back(run);
            }
        }
        // A column without runs is removed, since Empty goes by whether m_columns has entries. The
        // reference runs is dead after the erase.
        if (runs.empty()) {
            m_columns.erase(col);
        } else {
            runs.shrink_to_fit();
        }
    }
}

std::vector<TFormatSpan> TCellFormats::Spans(uniFonksiyon::CellBlock block) const {
    std::vector<TFormatSpan> spans;
    for (int col = block.Left; col <= block.Right; ++col) {
        // The first row of the column not yet covered by a span. For rows 1..10 with one run 3..5,
        // the spans are General 1..2, the run, then General 6..10.
        int row = block.Top;
        const auto column = m_columns.find(col);
        if (column != m_columns.end()) {
            for (const Run& run : column->second) {
                if (run.last < row || run.first > block.Bottom) {
                    continue;
                }
                if (run.first > row) {
                    spans.push_back({col, row, run.first - 1, m_table[0]});
                }
                const int last = std::min(run.last, block.Bottom);
                spans.push_back({col, std::max(run.first, row), last, m_table[run.id]});
                row = last + 1;
            }
        }
        if (row <= block.Bottom) {
            spans.push_back({col, row, block.Bottom, m_table[0]});
        }
    }
    return spans;
}

void TCellFormats::ForEachRun(const std::function<void(const TFormatSpan&)>& visit) const {
    std::vector<int> columns;
    columns.reserve(m_columns.size());
    for (const auto& [col, runs] : m_columns) {
        columns.push_back(col);
    }
    // The map has no order of its own; sorting makes the visits go by column, then by row.
    std::sort(columns.begin(), columns.end());
    for (const int col : columns) {
        for (const Run& run : m_columns.at(col)) {
            visit({col, run.first, run.last, m_table[run.id]});
        }
    }
}

void TCellFormats::SetResultFormat(int col, int row, const TCellFormat& format) {
    if (format.IsGeneral()) {
        // Most sheets have no result formats: nothing to look up.
        if (!m_results.empty()) {
            m_results.erase(CellKey(col, row));
        }
    } else {
        // Result formats share the table and its ids with the formats set by the user.
        m_results[CellKey(col, row)] = IdOf(format);
    }
}

void TCellFormats::Clear() {
    m_columns = {};
    m_results = {};
    // Keeps General in slot 0. The other formats can go because the runs and results that named
    // them are gone.
    m_table.resize(1);
}

std::size_t TCellFormats::MemoryBytes() const {
    std::size_t bytes = m_table.capacity() * sizeof(TCellFormat);
    for (const auto& [col, runs] : m_columns) {
        bytes += 32 + runs.capacity() * sizeof(Run);
    }
    return bytes + m_columns.bucket_count() * sizeof(void*) + m_results.size() * 24 +
           m_results.bucket_count() * sizeof(void*);
}

void TCellFormats::ShiftResultFormats(bool columns, int from, int by) {
    // Built apart, because a moved key may equal one that has yet to move: shifted by 1, row 5
    // takes the key of row 6. If two cells end on one key, emplace keeps whichever came first, so
    // the caller must clear the cells moved onto beforehand.
    std::unordered_map<std::uint32_t, std::uint16_t> moved;
    moved.reserve(m_results.size());
    for (const auto& [key, id] : m_results) {
        moved.emplace(KeyAfterShift(key, columns, from, by), id);
    }
    m_results = std::move(moved);
}
