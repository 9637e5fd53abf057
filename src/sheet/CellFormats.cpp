/*
 * Keeps the formats set on cells and, apart from them, the formats of results, which show only
 * where a cell's own format is the default. Both refer to formats by their id in m_set; m_results
 * holds just the cells whose result format is not General.
 */
#include "CellFormats.h"

#include <utility>

#include "CellKey.h"

TCellFormats::TCellFormats() = default;

// Id 0 is the default and lets a result's format through; any other id wins over it.
const TCellFormat& TCellFormats::Shown(int col, int row) const {
    const std::uint32_t id = m_set.IdAt(col, row);
    if (id != 0 || m_results.empty()) {
        return m_set.Value(id);
    }
    const auto result = m_results.find(CellKey(col, row));
    return m_set.Value(result == m_results.end() ? 0 : result->second);
}

void TCellFormats::Set(uniFonksiyon::CellBlock block, const TCellFormat& format) {
    m_set.Set(block, format);
}

std::vector<TFormatSpan> TCellFormats::Spans(uniFonksiyon::CellBlock block) const {
    std::vector<TFormatSpan> spans;
    m_set.ForEachSpan(block, [&](int col, int first, int last, const TCellFormat& format) {
        spans.push_back({col, first, last, format});
    });
    return spans;
}

void TCellFormats::ForEachRun(const std::function<void(const TFormatSpan&)>& visit) const {
    m_set.ForEachRun([&](int col, int first, int last, const TCellFormat& format) {
        visit({col, first, last, format});
    });
}

void TCellFormats::SetResultFormat(int col, int row, const TCellFormat& format) {
    if (format.IsGeneral()) {
        // Most sheets have no result formats: nothing to look up.
        if (!m_results.empty()) {
            m_results.erase(CellKey(col, row));
        }
    } else {
        m_results[CellKey(col, row)] = m_set.IdOf(format);
    }
}

// The ids in m_results mean something only in m_set, so both are emptied together.
void TCellFormats::Clear() {
    m_set.Clear();
    m_results = {};
}

std::size_t TCellFormats::MemoryBytes() const {
    return m_set.MemoryBytes() + m_results.size() * 24 + m_results.bucket_count() * sizeof(void*);
}

// Built in a second map, since a shifted key may equal one that has not been moved yet. The
// formats in m_set are not shifted here.
void TCellFormats::ShiftResultFormats(bool columns, int from, int by) {
    std::unordered_map<TCellKey, std::uint32_t> moved;
    moved.reserve(m_results.size());
    for (const auto& [key, id] : m_results) {
        moved.emplace(KeyAfterShift(key, columns, from, by), id);
    }
    m_results = std::move(moved);
}

// Goes through the distinct formats, not the cells. True is only a maybe: a date format kept for a
// result can lie hidden under the cell's own format.
bool TCellFormats::MayHoldDatesOrTimes() const {
    for (std::uint32_t id = 0; id < m_set.ValueCount(); ++id) {
        if (m_set.Value(id).IsDateOrTime()) {
            return true;
        }
    }
    return false;
}
