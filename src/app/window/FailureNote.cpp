#include "FailureNote.h"

void TFailureNote::Cell(int col, int row, const std::string& name, const std::string& message,
                        std::uint64_t input) {
    m_text = name + ": " + message;
    m_cell.emplace(col, row);
    m_input = input;
}

void TFailureNote::Summary(std::string summary, std::uint64_t input) {
    m_text = std::move(summary);
    m_cell.reset();
    m_input = input;
}

void TFailureNote::Clear() {
    m_text.clear();
    m_cell.reset();
}

void TFailureNote::Moving(std::uint64_t input) {
    // The move that committed the failing edit (Enter's, or leaving the
    // cell) keeps it, to be read.
    if (input != m_input) {
        Clear();
    }
}

std::string TFailureNote::Text(const std::function<bool(int col, int row)>& failsNow) const {
    if (m_cell && !failsNow(m_cell->first, m_cell->second)) {
        return {};
    }
    return m_text;
}
