// A pass goes through the graph's plan in order, each formula after those it
// reads, and decides for each:
// 1. A cell of a cycle shows #REF! with the cycle's message; the formulas
//    reading it are then out of date, or show the error when worked out.
// 2. A start in place stays as it is, unless a formula it reads was worked
//    out or is out of date in this pass ("touched").
// 3. A formula is worked out when automatic, when it is a start to work out,
//    or when it was on a cycle that is now broken; unless (with automatic
//    off) a formula it reads is out of date, in this pass ("stale") or from
//    before, as it would read an old result.
// 4. Anything else is out of date, and so touches and stales its readers.
// Stopped by the progress callback, the rest of the pass is out of date:
// every cell keeps either its old result, marked, or its new one.
#include "Recalculation.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/uniFonksiyon.h"
#include "sheet/CellKey.h"
#include "sheet/CellNames.h"
#include "sheet/FormulaStore.h"

namespace {

// The most cells of a cycle its message names one by one.
constexpr std::size_t kCycleCellsNamed = 12;

}  // namespace

void TRecalculation::SetDecimalSeparator(char separator) {
    if (separator == m_decimalSeparator) {
        return;
    }
    // References may read otherwise with another separator.
    m_decimalSeparator = separator;
    TrackAll();
    m_unknown = true;
}

void TRecalculation::HideOwnText(TCellKey cell) {
    // A formula never worked out (just read from a file) shows its own text;
    // out of date, it shows nothing, marked, rather than that as its result.
    const int col = KeyColumn(cell);
    const int row = KeyRow(cell);
    if (m_sheet.Shown(col, row) == m_sheet.Stored(col, row)) {
        m_sheet.SetShown(col, row, "");
    }
}

bool TRecalculation::IsFormulaCell(TCellKey cell) const {
    return KeyColumn(cell) > 0 && KeyRow(cell) > 0 &&
           BeginsWithEquals(m_sheet.Stored(KeyColumn(cell), KeyRow(cell)));
}

void TRecalculation::Track(int col, int row) {
    const TCellKey cell = CellKey(col, row);
    const std::string_view stored = m_sheet.Stored(col, row);
    if (!IsFormulaCell(cell)) {
        m_graph.RemoveFormula(cell);
        m_outOfDate.erase(cell);
        m_onCycle.erase(cell);
        m_readsOthers.erase(cell);
        return;
    }
    SetFormula(cell, stored);
}

void TRecalculation::SetFormula(TCellKey cell, std::string_view stored) {
    bool readsOthers = false;
    m_graph.SetFormula(cell, OwnBlocks(stored, readsOthers),
                       uniFonksiyon::IsVolatileFormula(stored));
    if (readsOthers) {
        m_readsOthers.insert(cell);
    } else {
        m_readsOthers.erase(cell);
    }
}

std::vector<uniFonksiyon::CellBlock> TRecalculation::OwnBlocks(std::string_view formula,
                                                               bool& readsOthers) const {
    const int own = m_own();
    std::vector<uniFonksiyon::CellBlock> blocks =
        uniFonksiyon::FormulaBlocks(formula, m_book, own, m_decimalSeparator);
    const std::size_t all = blocks.size();
    std::erase_if(blocks,
                  [own](const uniFonksiyon::CellBlock& block) { return block.Sheet != own; });
    // A sheet part naming a sheet not there yet may name one inserted later.
    readsOthers = blocks.size() != all || formula.find('!') != std::string_view::npos;
    return blocks;
}

void TRecalculation::SwapState(TState& state) {
    std::swap(m_graph, state.Graph);
    std::swap(m_outOfDate, state.OutOfDate);
    std::swap(m_onCycle, state.OnCycle);
    std::swap(m_readsOthers, state.ReadsOthers);
    std::swap(m_unknown, state.Unknown);
}

void TRecalculation::TrackAll() {
    m_outOfDate.clear();
    m_onCycle.clear();
    m_unknown = false;
    BuildGraph();
}

void TRecalculation::LinesMoved(const uniFonksiyon::LineChange& change) {
    // Moved as TSheet::MoveLines moves cells; a mark on a cell now empty goes.
    const int from = change.Count < 0 ? change.At - change.Count : change.At;
    for (std::unordered_set<TCellKey>* marks : {&m_outOfDate, &m_onCycle}) {
        std::unordered_set<TCellKey> moved;
        for (const TCellKey cell : *marks) {
            const int line = change.Columns ? KeyColumn(cell) : KeyRow(cell);
            const TCellKey to = KeyAfterShift(cell, change.Columns, from, change.Count);
            if ((line < change.At || line >= from) && IsFormulaCell(to)) {
                moved.insert(to);
            }
        }
        *marks = std::move(moved);
    }
    BuildGraph();
}

void TRecalculation::BuildGraph() {
    m_graph.Clear();
    m_readsOthers.clear();
    m_sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0 && BeginsWithEquals(text)) {
            SetFormula(CellKey(col, row), text);
        }
    });
}

void TRecalculation::SetAutomatic(bool on) {
    m_automatic = on;
    if (on) {
        (void)RecalculateOutOfDate();
    }
}

bool TRecalculation::IsOutOfDate(int col, int row) const {
    return !m_outOfDate.empty() && m_outOfDate.count(CellKey(col, row)) != 0;
}

void TRecalculation::WorkedOut(int col, int row) {
    m_outOfDate.erase(CellKey(col, row));
}

bool TRecalculation::OnCycle(int col, int row) const {
    return !m_onCycle.empty() && m_onCycle.count(CellKey(col, row)) != 0;
}

std::vector<TCellKey> TRecalculation::AfterChange(const std::vector<TCellKey>& starts,
                                                  TStarts how) {
    return Pass(starts, how, m_automatic, m_automatic, m_automatic && how == TStarts::Evaluate);
}

std::vector<TCellKey> TRecalculation::RecalculateOutOfDate() {
    if (m_unknown) {
        return RecalculateAll();
    }
    if (m_outOfDate.empty() && m_graph.VolatileFormulas().empty()) {
        return {};
    }
    return Pass(Keys(m_outOfDate), TStarts::Evaluate, true, true);
}

std::vector<TCellKey> TRecalculation::RecalculateAll() {
    std::vector<TCellKey> formulas;
    m_sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (col > 0 && row > 0 && BeginsWithEquals(text)) {
            formulas.push_back(CellKey(col, row));
        }
    });
    m_unknown = false;
    return Pass(std::move(formulas), TStarts::Evaluate, true, true);
}

std::vector<TCellKey> TRecalculation::Pass(std::vector<TCellKey> starts, TStarts how, bool workAll,
                                           bool withVolatile, bool onlyChanged) {
    // A value no formula reads leaves nothing to do: a paste of numbers
    // costs no walk.
    starts.erase(std::remove_if(
                     starts.begin(), starts.end(),
                     [&](TCellKey cell) { return !IsFormulaCell(cell) && !m_graph.IsRead(cell); }),
                 starts.end());
    const std::unordered_set<TCellKey> isStart(starts.begin(), starts.end());
    if (withVolatile) {
        const auto& volatiles = m_graph.VolatileFormulas();
        starts.insert(starts.end(), volatiles.begin(), volatiles.end());
    }
    const TRecalcPlan plan = m_graph.Plan(starts);

    // Cells and ranges that hold a formula worked out or out of date in this
    // pass; a formula reading one is touched, or stale. Kept only where a
    // rule asks, and by range rather than by reader, so that a range read by
    // every cell of a column costs one mark.
    const bool keepTouched = how == TStarts::InPlace || !workAll;
    std::unordered_set<TCellKey> touched;
    std::unordered_set<TCellKey> stale;
    const auto mark = [&](TCellKey cell, bool staleToo) {
        if (!keepTouched) {
            return;
        }
        std::vector<TCellKey> marks = m_graph.RangesHolding(cell);
        marks.push_back(cell);
        touched.insert(marks.begin(), marks.end());
        if (staleToo) {
            stale.insert(marks.begin(), marks.end());
        }
    };
    const auto reads = [&](TCellKey cell, const std::unordered_set<TCellKey>& marks) {
        if (marks.empty()) {
            return false;
        }
        const std::vector<TCellKey> read = m_graph.Reads(cell);
        return std::any_of(read.begin(), read.end(),
                           [&](TCellKey r) { return marks.count(r) != 0; });
    };
    // Whether the formula at cell reads a result out of date from before.
    const auto readsOutOfDate = [&](TCellKey cell) {
        if (m_outOfDate.empty()) {
            return false;
        }
        for (const TCellKey read : m_graph.Reads(cell)) {
            if (!TDependencyGraph::IsRange(read)) {
                if (m_outOfDate.count(read) != 0) {
                    return true;
                }
                continue;
            }
            // Whichever is fewer: the cells out of date or the range's.
            const uniFonksiyon::CellBlock& block = m_graph.RangeBlock(read);
            const auto area = static_cast<std::size_t>(block.Right - block.Left + 1) *
                              static_cast<std::size_t>(block.Bottom - block.Top + 1);
            if (m_outOfDate.size() < area) {
                if (std::any_of(m_outOfDate.begin(), m_outOfDate.end(), [&](TCellKey c) {
                        return block.Contains({KeyColumn(c), KeyRow(c)});
                    })) {
                    return true;
                }
                continue;
            }
            for (int col = block.Left; col <= block.Right; ++col) {
                for (int row = block.Top; row <= block.Bottom; ++row) {
                    if (m_outOfDate.count(CellKey(col, row)) != 0) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    // The cells whose text or result changed in this pass, and for each
    // family of ranges (TDependencyGraph::ForEachFamilyHolding) the least row of
    // such a cell it holds: a range of the family reaching down to that row
    // holds a change. Kept only with onlyChanged.
    std::unordered_set<TCellKey> changed;
    std::unordered_map<TCellKey, int> changedFrom;
    const auto noteChanged = [&](TCellKey cell) {
        if (!onlyChanged) {
            return;
        }
        changed.insert(cell);
        m_graph.ForEachFamilyHolding(cell, [&](TCellKey family) {
            const auto [at, added] = changedFrom.try_emplace(family, KeyRow(cell));
            if (!added) {
                at->second = std::min(at->second, KeyRow(cell));
            }
        });
    };
    const auto readsChanged = [&](TCellKey cell) {
        for (const TCellKey read : m_graph.Reads(cell)) {
            if (!TDependencyGraph::IsRange(read)) {
                if (changed.count(read) != 0) {
                    return true;
                }
                continue;
            }
            const auto from = changedFrom.find(m_graph.FamilyOf(read));
            if (from != changedFrom.end() && from->second <= m_graph.RangeBlock(read).Bottom) {
                return true;
            }
        }
        return false;
    };
    if (onlyChanged) {
        changed.reserve(plan.Order.size());
    }
    for (const TCellKey cell : isStart) {
        noteChanged(cell);
    }
    std::vector<TCellKey> failed;

    // 1. Cycles.
    std::unordered_set<TCellKey> onCycle;
    for (const std::vector<TCellKey>& cycle : plan.Cycles) {
        // A long cycle names its first cells and how many more: each of its
        // cells keeps the message, and a chain of 100,000 closed on itself
        // would otherwise keep 100,000 copies of a megabyte.
        const std::size_t named =
            cycle.size() > kCycleCellsNamed + 1 ? kCycleCellsNamed - 1 : cycle.size() - 1;
        std::string message = "Circular reference: ";
        for (std::size_t i = 0; i < named; ++i) {
            message += CellName(m_sheet, KeyColumn(cycle[i]), KeyRow(cycle[i])) + " \u2192 ";
        }
        if (named < cycle.size() - 1) {
            message += "\u2026 " + GroupedNumber(static_cast<long long>(cycle.size() - 1 - named)) +
                       " more \u2192 ";
        }
        message += CellName(m_sheet, KeyColumn(cycle.back()), KeyRow(cycle.back()));
        for (const TCellKey cell : cycle) {
            if (IsFormulaCell(cell)) {
                onCycle.insert(cell);
                noteChanged(cell);
                m_sheet.SetShown(KeyColumn(cell), KeyRow(cell), "#REF!");
                m_sheet.SetError(KeyColumn(cell), KeyRow(cell), message);
            }
        }
    }

    std::size_t toWork = 0;
    for (const TCellKey cell : plan.Order) {
        const bool formula = IsFormulaCell(cell);
        toWork += static_cast<std::size_t>((workAll || isStart.count(cell) != 0) && formula);
        // Shown while the pass runs, a formula not yet worked out shows
        // nothing rather than its own text.
        if (workAll && formula) {
            HideOwnText(cell);
        }
    }
    // A pass tells its start and its end, so that a view may time it and
    // take its sign of progress away.
    bool stopped = !m_progress.Start(toWork);
    std::size_t done = 0;
    for (const TCellKey cell : plan.Order) {
        if (!IsFormulaCell(cell)) {
            continue;
        }
        const bool start = isStart.count(cell) != 0;
        if (onCycle.count(cell) != 0) {
            m_outOfDate.erase(cell);
            m_onCycle.insert(cell);
            mark(cell, true);
            if (start) {
                failed.push_back(cell);
            }
            continue;
        }
        // Reading a result out of date, a start would show one too.
        const bool readsStale = reads(cell, stale) || (!workAll && start && readsOutOfDate(cell));
        const bool wasOnCycle = m_onCycle.erase(cell) != 0;
        // 2. A start in place.
        if (start && how == TStarts::InPlace && !wasOnCycle && !reads(cell, touched) &&
            !readsStale) {
            m_outOfDate.erase(cell);
            continue;
        }
        // 3. Worked out.
        const bool work =
            workAll || (((start && how == TStarts::Evaluate) || wasOnCycle) && !readsStale);
        if (work && !stopped && onlyChanged && !start && !wasOnCycle && !m_graph.IsVolatile(cell) &&
            m_outOfDate.count(cell) == 0 && !readsChanged(cell)) {
            continue;
        }
        if (work && !stopped) {
            const int col = KeyColumn(cell);
            const int row = KeyRow(cell);
            // Told apart by its shown text and its result's format, which
            // is General throughout a sheet without formats.
            const bool noFormats = m_sheet.Formats().Empty();
            const std::string shownBefore = onlyChanged ? std::string(m_sheet.Shown(col, row)) : "";
            const TCellFormat formatBefore = onlyChanged && !noFormats
                                                 ? m_sheet.Formats().Shown(col, row)
                                                 : TCellFormat::General();
            const bool worked = m_evaluate(col, row);
            if (onlyChanged && (wasOnCycle || m_sheet.Shown(col, row) != shownBefore ||
                                (!(noFormats && m_sheet.Formats().Empty()) &&
                                 !(m_sheet.Formats().Shown(col, row) == formatBefore)))) {
                noteChanged(cell);
            }
            // Stopped midway, the formula is out of date as the rest are.
            stopped = m_progress.Stopped();
            if (!stopped) {
                if (!worked && start) {
                    failed.push_back(cell);
                }
                m_outOfDate.erase(cell);
                mark(cell, false);
                stopped = !m_progress.Done(++done);
                continue;
            }
        }
        // 4. Out of date.
        m_outOfDate.insert(cell);
        mark(cell, true);
        HideOwnText(cell);
    }
    m_progress.End();
    return failed;
}
