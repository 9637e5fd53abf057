#include "FileExtrasSorted.h"

#include <utility>

namespace {

// The cell's row counted from the top of the block sorted in order, or -1
// when the cell is outside it.
int RowInBlock(uniFonksiyon::CellBlock block, const std::vector<int>& order,
               std::pair<int, int> at) {
    const auto [col, row] = at;
    const int from = row - block.Top;
    const bool inside = col >= block.Left && col <= block.Right && from >= 0 &&
                        from < static_cast<int>(order.size());
    return inside ? from : -1;
}

}  // namespace

void SortFileExtras(TFileExtras& extras, uniFonksiyon::CellBlock block,
                    const std::vector<int>& order, bool undone) {
    // Where each of the block's rows goes (from the block's top).
    std::vector<int> rowAfter(order.size());
    for (std::size_t to = 0; to < order.size(); ++to) {
        if (undone) {
            rowAfter[to] = order[to];
        } else {
            rowAfter[static_cast<std::size_t>(order[to])] = static_cast<int>(to);
        }
    }
    // Taken out first and put back after, as a cell may land where another
    // one still is.
    std::vector<decltype(extras.Cells)::node_type> moving;
    for (auto it = extras.Cells.begin(); it != extras.Cells.end();) {
        const int from = RowInBlock(block, order, it->first);
        if (from >= 0 && rowAfter[from] != from) {
            moving.push_back(extras.Cells.extract(it++));
        } else {
            ++it;
        }
    }
    for (auto& node : moving) {
        node.key().second = block.Top + rowAfter[node.key().second - block.Top];
        extras.Cells.insert(std::move(node));
    }
}

bool SortMovesFileExtras(const TFileExtras& extras, uniFonksiyon::CellBlock block,
                         const std::vector<int>& order) {
    for (const auto& entry : extras.Cells) {
        const int from = RowInBlock(block, order, entry.first);
        if (from >= 0 && order[from] != from) {
            return true;
        }
    }
    return false;
}

TSortFileExtrasCommand::TSortFileExtrasCommand(TFileExtras& extras, uniFonksiyon::CellBlock block,
                                               std::vector<int> order, std::function<void()> moved)
    : m_extras(extras), m_block(block), m_order(std::move(order)), m_moved(std::move(moved)) {}

void TSortFileExtrasCommand::Apply(bool undone) {
    SortFileExtras(m_extras, m_block, m_order, undone);
    if (m_moved) {
        m_moved();
    }
}
