// What the document knows of its formulas' results: the dependency graph,
// kept as stored texts change; which results are out of date; and the passes
// that work out the formulas a change reaches, at once when recalculation is
// automatic, otherwise only those the change itself made. Plain C++: the
// document evaluates, this decides what and in which order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "DocumentBook.h"
#include "RecalcProgress.h"
#include "sheet/DependencyGraph.h"
#include "sheet/Sheet.h"

class TRecalculation {
public:
    // Works the formula at (col, row) out into its cell; false when it failed.
    using TEvaluate = std::function<bool(int col, int row)>;
    // Told how many of a pass's formulas are done, of how many: 0 as a
    // pass starts, all of them as it ends, and counts between, at least
    // every TRecalcProgress::kInterval, midway through a long formula too;
    // false stops the pass, leaving the rest out of date.
    using TProgress = TRecalcProgress::TTell;

    // How a pass treats the cells it starts from.
    enum class TStarts {
        // Their formulas are to be worked out: a change just wrote them.
        Evaluate,
        // They hold their results already (an undo put them back, or the
        // editor worked them out), unless a formula they read is redone.
        InPlace,
    };

    // book's shown sheet is sheet. The graph keeps only the blocks a formula
    // reads on sheet; the formulas reading another sheet are kept apart.
    TRecalculation(TSheet& sheet, const TDocumentBook& book, TEvaluate evaluate)
        : m_sheet(sheet),
          m_book(book),
          m_own([&book] { return book.Own(); }),
          m_evaluate(std::move(evaluate)) {}
    // The same over a book whose sheet 0 is sheet.
    TRecalculation(TSheet& sheet, const uniFonksiyon::CellBook& book, TEvaluate evaluate)
        : m_sheet(sheet), m_book(book), m_own([] { return 0; }), m_evaluate(std::move(evaluate)) {}
    void SetDecimalSeparator(char separator);
    void SetProgress(TProgress progress) { m_progress.SetTell(std::move(progress)); }
    // What a pass's formula asks, midway, through its TPolledGrid.
    TRecalcProgress& Progress() { return m_progress; }

    // The stored text of (col, row) has changed: the graph follows it.
    void Track(int col, int row);
    // The graph made afresh from every stored text, nothing out of date.
    void TrackAll();
    // The sheet's lines moved (TSheet::MoveLines): the graph is made afresh
    // and the marks of results out of date and of cycles move with their
    // cells, those of cells deleted or pushed off going.
    void LinesMoved(const uniFonksiyon::LineChange& change);

    bool Automatic() const { return m_automatic; }
    // Turned on, the results out of date are worked out at once.
    void SetAutomatic(bool on);
    std::size_t OutOfDateCount() const { return m_outOfDate.size(); }
    bool IsOutOfDate(int col, int row) const;
    // The formula at (col, row) was worked out on its own (selected).
    void WorkedOut(int col, int row);
    // Whether the cell shows #REF! for being on a cycle.
    bool OnCycle(int col, int row) const;

    // The pass after a change of the starts (CellKeys): the formulas that
    // read them, directly or not, are worked out in order when automatic and
    // marked out of date otherwise; the starts as how says; every cell of a
    // cycle shows #REF! naming it. Returns the starts whose formula failed.
    std::vector<TCellKey> AfterChange(const std::vector<TCellKey>& starts, TStarts how);
    // Works out exactly the results out of date and the volatile formulas
    // with what reads them; every formula when nothing is known of them.
    // Returns the formulas that failed.
    std::vector<TCellKey> RecalculateOutOfDate();
    // Works out every formula, each after those it reads. Returns the
    // formulas that failed.
    std::vector<TCellKey> RecalculateAll();

    const TDependencyGraph& Graph() const { return m_graph; }

    // What is known of one sheet's formulas: the document keeps a sheet's
    // while another is shown, and swaps it back in with the sheet's cells.
    struct TState {
        TDependencyGraph Graph;
        std::unordered_set<TCellKey> OutOfDate;
        std::unordered_set<TCellKey> OnCycle;
        std::unordered_set<TCellKey> ReadsOthers;
        bool Unknown = false;
    };
    void SwapState(TState& state);
    // The formulas that read another sheet (CellKeys), in no order: what a
    // change elsewhere may have put out of date.
    std::vector<TCellKey> ReadersOfOtherSheets() const { return Keys(m_readsOthers); }

private:
    static std::vector<TCellKey> Keys(const std::unordered_set<TCellKey>& cells) {
        return {cells.begin(), cells.end()};
    }
    // One pass over the plan from starts; everything is worked out when
    // workAll, else as the rules of AfterChange say. With onlyChanged, a
    // formula reached that is no start, not volatile and not out of date,
    // and reads no cell whose text or result changed in the pass, keeps its
    // result: working it out again would give the same.
    std::vector<TCellKey> Pass(std::vector<TCellKey> starts, TStarts how, bool workAll,
                               bool withVolatile, bool onlyChanged = false);
    bool IsFormulaCell(TCellKey cell) const;
    // A formula cell that shows its own text (never worked out) shows nothing.
    void HideOwnText(TCellKey cell);
    // The graph from every stored text, the marks kept.
    void BuildGraph();
    // The blocks of sheet a formula reads; readsOthers tells whether it
    // reads another sheet too.
    std::vector<uniFonksiyon::CellBlock> OwnBlocks(std::string_view formula,
                                                   bool& readsOthers) const;
    // The graph of the formula at cell, stored.
    void SetFormula(TCellKey cell, std::string_view stored);

    TSheet& m_sheet;
    const uniFonksiyon::CellBook& m_book;
    std::function<int()> m_own;  // the index of sheet in book
    TEvaluate m_evaluate;
    TRecalcProgress m_progress;
    TDependencyGraph m_graph;
    char m_decimalSeparator = '.';
    bool m_automatic = false;
    // Nothing is known of the results (the separator changed): F9 works out
    // every formula.
    bool m_unknown = false;
    std::unordered_set<TCellKey> m_outOfDate;
    // The cells that show #REF! for being on a cycle.
    std::unordered_set<TCellKey> m_onCycle;
    // The formulas that read another sheet besides sheet.
    std::unordered_set<TCellKey> m_readsOthers;
};
