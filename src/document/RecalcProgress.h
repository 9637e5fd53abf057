// When a long recalculation tells its progress: by the time gone since it
// last told, never by a count of formulas, so the window's box comes and
// its Stop answers however much one formula costs. A formula reading a long
// range asks too, between blocks of the cells it reads (TPolledGrid); a Stop
// then cuts it short, and it stays out of date with its old result.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

#include "engine/uniFonksiyon.h"

class TRecalcProgress {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    // Told how many of a pass's formulas are done, of how many; false stops
    // the pass.
    using TTell = std::function<bool(std::size_t done, std::size_t total)>;
    // The longest a pass goes without telling.
    static constexpr std::chrono::milliseconds kInterval{40};

    void SetTell(TTell tell) { m_tell = std::move(tell); }
    // For the tests: a clock of their own.
    void SetClock(TClock clock) { m_clock = std::move(clock); }

    // A pass of total formulas to work out starts: told (0, total), unless
    // no one listens or there is nothing to do. False when stopped at once.
    bool Start(std::size_t total);
    // done of them are worked out: told when the interval has passed.
    // False once stopped.
    bool Done(std::size_t done);
    // A formula midway asks whether to go on: told as Done is.
    bool Poll() { return Done(m_done); }
    // The pass ends: told (total, total) when its start was.
    void End();
    bool Stopped() const { return m_stopped; }

private:
    TTell m_tell;
    TClock m_clock = [] { return std::chrono::steady_clock::now(); };
    bool m_inPass = false;
    bool m_stopped = false;
    std::size_t m_done = 0;
    std::size_t m_total = 0;
    std::chrono::steady_clock::time_point m_told;
};

// Thrown through the engine when a Stop cuts a formula short. It is no
// FormulaError, so no IFERROR takes it for the formula's own error.
class TRecalcStopped : public std::exception {
public:
    const char* what() const noexcept override { return "recalculation stopped"; }
};

// The cells a pass's formula reads: the sheet's, asking the progress whether
// to go on every block of reads; throws TRecalcStopped when not.
class TPolledGrid : public uniFonksiyon::CellGrid {
public:
    // Reads between two asks: a few tens of microseconds of a sum's work.
    static constexpr unsigned kBlock = 4096;

    TPolledGrid(const uniFonksiyon::CellGrid& cells, TRecalcProgress& progress)
        : m_cells(cells), m_progress(progress) {}

    int ColCount() const override { return m_cells.ColCount(); }
    int RowCount() const override { return m_cells.RowCount(); }
    std::string_view Cells(int col, int row) const override {
        if (++m_reads % kBlock == 0 && !m_progress.Poll()) {
            throw TRecalcStopped();
        }
        return m_cells.Cells(col, row);
    }
    std::uint64_t HeaderRevision() const override { return m_cells.HeaderRevision(); }
    bool StandardHeaders() const override { return m_cells.StandardHeaders(); }
    // What the engine keeps over the sheet's cells serves a pass too.
    std::uint64_t CellsRevision(int col, int top, int bottom) const override {
        return m_cells.CellsRevision(col, top, bottom);
    }
    std::string_view CellFormula(int col, int row) const override {
        return m_cells.CellFormula(col, row);
    }
    bool RowHidden(int row) const override { return m_cells.RowHidden(row); }
    bool RowFiltered(int row) const override { return m_cells.RowFiltered(row); }

private:
    const uniFonksiyon::CellGrid& m_cells;
    TRecalcProgress& m_progress;
    mutable unsigned m_reads = 0;
};
