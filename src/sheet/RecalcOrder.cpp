#include "RecalcOrder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t kUnvisited = std::numeric_limits<std::size_t>::max();

bool ReadsBefore(const TFormulaCell& a, int row, int col) {
    return a.Row < row || (a.Row == row && a.Col < col);
}

// The formula cells each formula reads, as lists packed one after another:
// the reads of formula i are targets[starts[i]] to targets[starts[i + 1]].
struct TEdges {
    std::vector<std::size_t> starts;
    std::vector<std::size_t> targets;
};

TEdges EdgesOf(const std::vector<TFormulaCell>& formulas, const TReadsOf& reads) {
    TEdges edges;
    edges.starts.reserve(formulas.size() + 1);
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        edges.starts.push_back(edges.targets.size());
        for (const uniFonksiyon::CellBlock& range : reads(i)) {
            const int top = std::min(range.Top, range.Bottom);
            const int bottom = std::max(range.Top, range.Bottom);
            const int left = std::min(range.Left, range.Right);
            const int right = std::max(range.Left, range.Right);
            // Formulas are in reading order, so each row of the block is one
            // run found by a binary search.
            for (int row = top; row <= bottom; ++row) {
                auto at = std::lower_bound(formulas.begin(), formulas.end(), 0,
                                           [row, left](const TFormulaCell& cell, int) {
                                               return ReadsBefore(cell, row, left);
                                           });
                for (; at != formulas.end() && at->Row == row && at->Col <= right; ++at) {
                    edges.targets.push_back(static_cast<std::size_t>(at - formulas.begin()));
                }
                if (at == formulas.end() || (at->Row > bottom)) {
                    break;
                }
                // Jump straight to the next row that holds a formula.
                if (at->Row > row + 1) {
                    row = at->Row - 1;
                }
            }
        }
    }
    edges.starts.push_back(edges.targets.size());
    return edges;
}

}  // namespace

// Tarjan's strongly connected components, with an explicit stack instead of
// recursion (a chain of 150,000 formulas would overflow the call stack). A
// component is finished only after every component it reads, which is the
// order wanted; a component of several cells is a cycle.
std::vector<std::size_t> RecalcOrder(const std::vector<TFormulaCell>& formulas,
                                     const TReadsOf& reads) {
    const TEdges edges = EdgesOf(formulas, reads);
    const std::size_t count = formulas.size();
    std::vector<std::size_t> index(count, kUnvisited);
    std::vector<std::size_t> low(count, 0);
    std::vector<bool> onStack(count, false);
    std::vector<std::size_t> stack;
    std::vector<std::size_t> order;
    order.reserve(count);
    // Each frame: the cell and the next of its edges to follow.
    std::vector<std::pair<std::size_t, std::size_t>> frames;
    std::size_t next = 0;

    for (std::size_t root = 0; root < count; ++root) {
        if (index[root] != kUnvisited) {
            continue;
        }
        frames.emplace_back(root, edges.starts[root]);
        index[root] = low[root] = next++;
        stack.push_back(root);
        onStack[root] = true;
        while (!frames.empty()) {
            auto& [cell, edge] = frames.back();
            if (edge < edges.starts[cell + 1]) {
                const std::size_t target = edges.targets[edge++];
                if (index[target] == kUnvisited) {
                    index[target] = low[target] = next++;
                    stack.push_back(target);
                    onStack[target] = true;
                    frames.emplace_back(target, edges.starts[target]);
                } else if (onStack[target]) {
                    low[cell] = std::min(low[cell], index[target]);
                }
                continue;
            }
            const std::size_t done = cell;
            frames.pop_back();
            if (!frames.empty()) {
                low[frames.back().first] = std::min(low[frames.back().first], low[done]);
            }
            if (low[done] != index[done]) {
                continue;
            }
            // done heads a component: it is the cells above it on the stack.
            const std::size_t first = order.size();
            std::size_t member = kUnvisited;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[member] = false;
                order.push_back(member);
            } while (member != done);
            // Indexes follow reading order, so sorting them is reading order.
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
        }
    }
    return order;
}
