// The header index: a table per header line, kept between evaluations for
// each grid whose header revision says it still holds.
#include "HeaderIndex.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace uniFonksiyon {

std::uint64_t NewHeaderRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

namespace detail {

int HeaderLine::PlainIndex(std::string_view text) const {
    // Beyond 7 letters or 9 digits no grid reaches.
    if (text.empty() || text.size() > (m_plain == Plain::Letters ? 7u : 9u)) {
        return 0;
    }
    // Seven letters pass an int's range (ZZZZZZZ is 8,353,082,582).
    long long index = 0;
    if (m_plain == Plain::Letters) {
        for (const char c : text) {
            if (c < 'A' || c > 'Z') {
                return 0;
            }
            index = index * 26 + (c - 'A' + 1);
        }
        return index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : 0;
    }
    if (text.front() == '0') {
        return 0;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        index = index * 10 + (c - '0');
    }
    return index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : 0;
}

int HeaderLine::Find(std::string_view text, int count,
                     const std::function<std::string_view(int)>& headerText) {
    if (const int plain = PlainIndex(text); plain > 0 && plain < count) {
        if (m_plainTo == 0 && !m_plainEnds) {
            // A corner bearing a plain label would be that label's first.
            m_plainEnds = PlainIndex(headerText(0)) != 0;
            m_plainTo = 1;
        }
        while (!m_plainEnds && m_plainTo <= plain) {
            if (PlainIndex(headerText(m_plainTo)) == m_plainTo) {
                ++m_plainTo;
            } else {
                m_plainEnds = true;
            }
        }
        if (plain < m_plainTo) {
            return plain;
        }
    }
    if (auto found = m_first.find(text); found != m_first.end()) {
        return found->second;
    }
    // Read on where the last search stopped; the first index of each text
    // stays in the table.
    while (m_read < count) {
        const int index = m_read++;
        const std::string_view header = headerText(index);
        m_first.try_emplace(std::string(header), index);
        if (header == text) {
            return index;
        }
    }
    return 0;
}

namespace {

// The indexes of the grids this thread read last, the latest at the back:
// a workbook's formulas read several sheets by turns, each keeping its
// index while its revision holds. An index is shared with the lookups
// using it, so one dropped from the list stays whole for them.
constexpr size_t kKeptIndexes = 8;

struct SharedIndex {
    std::uint64_t revision = 0;
    std::shared_ptr<HeaderIndex> index;
};

}  // namespace

HeaderLookup::HeaderLookup(const CellGrid& grid) : m_grid(grid) {
    const std::uint64_t revision = grid.HeaderRevision();
    if (revision == 0) {
        m_index = std::make_shared<HeaderIndex>();
        return;
    }
    thread_local std::vector<SharedIndex> kept;
    const auto found = std::find_if(kept.begin(), kept.end(), [revision](const SharedIndex& k) {
        return k.revision == revision;
    });
    if (found != kept.end()) {
        std::rotate(found, found + 1, kept.end());
    } else {
        if (kept.size() == kKeptIndexes) {
            kept.erase(kept.begin());
        }
        kept.push_back({revision, std::make_shared<HeaderIndex>()});
    }
    m_index = kept.back().index;
}

int HeaderLookup::Column(std::string_view label) {
    if (m_grid.StandardHeaders()) {
        const int column = ColumnOfLabel(label);
        return column < m_grid.ColCount() ? column : 0;
    }
    return m_index->columns.Find(label, m_grid.ColCount(),
                                 [this](int column) { return m_grid.Cells(column, 0); });
}

int HeaderLookup::Row(std::string_view number) {
    if (m_grid.StandardHeaders()) {
        const int row = RowOfNumber(number);
        return row < m_grid.RowCount() ? row : 0;
    }
    return m_index->rows.Find(number, m_grid.RowCount(),
                              [this](int row) { return m_grid.Cells(0, row); });
}

std::string CellName(const CellGrid& grid, CellRef cell) {
    std::string name(grid.Cells(cell.column, 0));
    name += grid.Cells(0, cell.row);
    return name;
}

}  // namespace detail

}  // namespace uniFonksiyon
