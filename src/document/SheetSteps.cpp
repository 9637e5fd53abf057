// The workbook's sheets in the document. The shown sheet's cells live in the
// document's own sheet, which the view and the formula store are bound to;
// the workbook's place for it holds an empty sheet meanwhile. Showing
// another sheet exchanges the two (cells, what is known of the formulas,
// charts), which costs no copy. A step that changes the sheets parks the
// shown one first, so the workbook holds every sheet's cells while it acts.
#include <memory>
#include <stdexcept>
#include <utility>

#include "FunctionsCommand.h"
#include "SheetDocument.h"
#include "engine/uniFonksiyon.h"
#include "sheet/FormulaStore.h"

namespace {

// Each sheet's stored texts as a step rewrote them, by the sheet's id.
using TRewrites = std::vector<std::pair<TSheetId, TCellTexts>>;

}  // namespace

const TSheet& TSheetDocument::SheetAt(int index) const {
    return index == m_workbook.Active() ? m_sheet : m_workbook.SheetAt(index);
}

const TCharts& TSheetDocument::ChartsAt(int index) const {
    if (index == m_workbook.Active()) {
        return m_charts;
    }
    // A sheet that has no entry in m_parked has no charts to give. The shared empty list lets the
    // method return a reference without adding an entry.
    static const TCharts none;
    const auto parked = m_parked.find(m_workbook.IdAt(index));
    return parked != m_parked.end() ? parked->second.Charts : none;
}

// Swaps the shown sheet's contents with what is parked under the active index, so a second call
// undoes the first. Callers use it in pairs: the first call parks the shown sheet, the workbook is
// changed, and the second brings in whichever sheet is active by then. Leaving out the second
// would leave the document's own sheet empty.
void TSheetDocument::Exchange() {
    const int active = m_workbook.Active();
    TParked& parked = m_parked[m_workbook.IdAt(active)];
    m_sheet.SwapContents(m_workbook.SheetAt(active));
    m_recalc.SwapState(parked.Recalc);
    std::swap(m_charts, parked.Charts);
    if (parked.Fresh) {
        // Shown for the first time: its formulas are worked out once, as
        // the first sheet's are when a file opens.
        parked.Fresh = false;
        // The formulas must be swapped in and tracked before they are worked out, and the update
        // bracket holds the whole recalculation together as one change of the sheet.
        m_recalc.TrackAll();
        m_sheet.BeginUpdate();
        (void)m_recalc.RecalculateAll();
        m_sheet.EndUpdate();
    }
}

// Changes the active sheet without emitting anything here, so passes over all sheets can use it
// freely; ShowSheet and StepDone add the signals. The index is checked before the first Exchange,
// because a throw after it would leave the shown sheet parked.
void TSheetDocument::SwitchQuietly(int index) {
    if (index == m_workbook.Active()) {
        return;
    }
    (void)m_workbook.IdAt(index);  // throws for no sheet there
    Exchange();
    // Exchange works on the active index, so this has to stand between the two calls: the first
    // parks the old sheet, the second brings in the new one.
    m_workbook.SetActive(index);
    Exchange();
}

// Works out again the formulas of the shown sheet that read other sheets, as those may have
// changed while this one was parked. It covers one sheet; SettleAllSheets repeats it for the rest.
void TSheetDocument::RefreshReadersOfOthers() {
    const std::vector<TCellKey> readers = m_recalc.ReadersOfOtherSheets();
    if (readers.empty()) {
        return;
    }
    m_sheet.BeginUpdate();
    (void)m_recalc.AfterChange(readers, TRecalculation::TStarts::Evaluate);
    m_sheet.EndUpdate();
}

// The common end of a sheet step. The index is a position after the change, not before it. The
// signals come after the switch and the refresh, so listeners find the new sheet in place with its
// results, and they are sent even when index is already active.
void TSheetDocument::StepDone(int index) {
    SwitchQuietly(index);
    RefreshReadersOfOthers();
    emit SheetsChanged();
    emit ChartsSet(m_charts);
    Settled();
}

void TSheetDocument::ShowSheet(int index) {
    if (index == m_workbook.Active()) {
        return;
    }
    (void)m_workbook.IdAt(index);
    // Sent while the old sheet is still active, so that ActiveId names the sheet being left. The
    // index check above comes first, so a bad index throws before anyone is told.
    emit SheetLeaving(ActiveId());
    StepDone(index);
}

void TSheetDocument::ShowSheetWithId(TSheetId id) {
    const int index = m_workbook.IndexOf(id);
    // An id that the workbook no longer has gives a negative index, and the call then does
    // nothing.
    if (index >= 0) {
        ShowSheet(index);
    }
}

// Calls f with each sheet's cells in m_sheet in turn, then goes back to the one shown at the
// start. That one is remembered by its index, so f must not add, remove or move sheets. A visit
// also works out a sheet that is still Fresh.
void TSheetDocument::ForEachSheetShown(const std::function<void(int index)>& f) {
    const int shown = m_workbook.Active();
    for (int index = 0; index < m_workbook.SheetCount(); ++index) {
        SwitchQuietly(index);
        f(index);
    }
    SwitchQuietly(shown);
}

void TSheetDocument::SettleAllSheets() {
    // A result read across sheets may wait on another sheet's, which may
    // wait on a third's: one round per sheet carries a chain through all.
    for (int round = 0; round < m_workbook.SheetCount(); ++round) {
        // With three sheets where 0 reads 1 and 1 reads 2, the first round gets sheet 2 right, the
        // second sheet 1 and the third sheet 0, because the sheets are visited from 0 up.
        ForEachSheetShown([this](int) { RefreshReadersOfOthers(); });
    }
    Settled();
}

// Writes the texts into the shown sheet, so the caller must switch to their sheet first. All cells
// are stored and tracked before the one recalculation, which starts from all of them; evaluating
// cell by cell could read neighbours not yet rewritten.
void TSheetDocument::Rewrite(const TCellTexts& texts) {
    if (texts.Size() == 0) {
        return;
    }
    std::vector<TCellKey> starts;
    m_sheet.BeginUpdate();
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        m_sheet.SetStored(texts.Col(i), texts.Row(i), texts.Text(i));
        m_sheet.ForgetError(texts.Col(i), texts.Row(i));
        m_recalc.Track(texts.Col(i), texts.Row(i));
        starts.push_back(CellKey(texts.Col(i), texts.Row(i)));
    }
    (void)m_recalc.AfterChange(starts, TRecalculation::TStarts::Evaluate);
    m_sheet.EndUpdate();
    emit SheetCellsRewritten(texts);
}

void TSheetDocument::PushSheetStep(const QString& label, std::function<void()> redo,
                                   std::function<void()> undo) {
    // Pushing a command on a Qt undo stack runs its redo at once. The step is therefore done here
    // for the first time, and redo functions must cope with both a first run and a repeat. The
    // stack owns the command.
    m_undo.push(new TFunctionsCommand(
        [this, redo = std::move(redo)] {
            emit SheetLeaving(ActiveId());
            redo();
        },
        [this, undo = std::move(undo)] {
            emit SheetLeaving(ActiveId());
            undo();
        },
        label));
}

namespace {

// The formulas of sheet that rewrite changes, as they were and as they
// become; only a formula with a sheet part ("!") can change.
std::pair<TCellTexts, TCellTexts> Rewritten(
    const TSheet& sheet, const std::function<std::string(std::string_view)>& rewrite) {
    std::pair<TCellTexts, TCellTexts> texts;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        // Column 0 and row 0 are passed over, and the search for "!" spares the parsing of
        // formulas that cannot change.
        if (col == 0 || row == 0 || !BeginsWithEquals(text) ||
            text.find('!') == std::string_view::npos) {
            return;
        }
        std::string after;
        try {
            after = rewrite(text);
        } catch (const uniFonksiyon::FormulaError&) {
            return;  // a formula that does not read stays as it is
        }
        if (after != text) {
            // Both lists get the same cells in the same order, so writing the first back undoes
            // exactly what writing the second did.
            texts.first.Add(col, row, text);
            texts.second.Add(col, row, after);
        }
    });
    return texts;
}

}  // namespace

// The undo shared by inserting and duplicating. The sheet is found by id, and what the workbook
// hands back goes into removed for a later redo to restore. Its entry in m_parked stays, so charts
// and formula state are there when the sheet returns under the same id. The sheet to show is
// looked up after the removal, since positions may have shifted.
void TSheetDocument::TakeBack(TSheetId id, TWorkbook::TRemoved& removed, TSheetId shown) {
    const int at = m_workbook.IndexOf(id);
    Exchange();
    removed = m_workbook.Remove(at);
    Exchange();
    emit SheetStepApplied({TSheetStep::TKind::Remove, at, 0, {}});
    StepDone(m_workbook.IndexOf(shown));
}

// Returns an empty text when the step is pushed, otherwise the reason for refusing. An index equal
// to the sheet count is allowed and appends.
std::string TSheetDocument::InsertSheet(int index, const std::string& name) {
    const std::string named = name.empty() ? m_workbook.FreeName() : name;
    if (std::string refusal = m_workbook.NameRefusal(named); !refusal.empty()) {
        return refusal;
    }
    if (index < 0 || index > m_workbook.SheetCount()) {
        return "There is no place for a sheet there";
    }
    const TSheetId before = ActiveId();
    // Shared between redo and undo: the first redo fills in the id, undo fills in the removed
    // sheet, and the next redo takes it back.
    auto id = std::make_shared<TSheetId>(0);
    auto removed = std::make_shared<TWorkbook::TRemoved>();
    PushSheetStep(
        tr("Insert Sheet %1").arg(QString::fromStdString(named)),
        [this, index, named, id, removed] {
            TSheetTexts headers = m_sheet.HeadersOnly();
            Exchange();
            // Nothing removed yet means the first run, which makes a new sheet. After an undo the
            // old sheet is restored instead, so it keeps its id and later steps that refer to that
            // id still find it.
            if (removed->sheet == nullptr) {
                *id = m_workbook.Insert(index, named);
                m_workbook.SheetAt(index).SwapTexts(headers);
            } else {
                m_workbook.Restore(index, std::move(*removed));
            }
            Exchange();
            emit SheetStepApplied({TSheetStep::TKind::Insert, index, 0, named});
            StepDone(index);
        },
        [this, id, removed, before] { TakeBack(*id, *removed, before); });
    return {};
}

std::string TSheetDocument::DeleteSheet(int index) {
    if (index < 0 || index >= m_workbook.SheetCount()) {
        return "There is no such sheet";
    }
    if (m_workbook.SheetCount() == 1) {
        return "A workbook keeps at least one sheet: the last sheet cannot be deleted";
    }
    // Counts the sheets that are not hidden. With three sheets of which two are hidden, the count
    // is 1: the visible one is refused, but a hidden one may still be deleted.
    int shown = 0;
    for (int at = 0; at < m_workbook.SheetCount(); ++at) {
        shown += m_workbook.Hidden(at) ? 0 : 1;
    }
    if (shown == 1 && !m_workbook.Hidden(index)) {
        return "A workbook keeps at least one sheet shown: the last shown sheet cannot be deleted";
    }
    const std::string name(m_workbook.SheetName(index));
    const TSheetId id = m_workbook.IdAt(index);
    auto removed = std::make_shared<TWorkbook::TRemoved>();
    auto before = std::make_shared<TRewrites>();
    auto after = std::make_shared<TRewrites>();
    auto namesBefore = std::make_shared<TDefinedNames>();
    const char separator = m_decimalSeparator;
    PushSheetStep(
        tr("Delete Sheet %1").arg(QString::fromStdString(name)),
        [this, id, name, removed, before, after, namesBefore, separator] {
            const int at = m_workbook.IndexOf(id);
            Exchange();
            *removed = m_workbook.Remove(at);
            Exchange();
            emit SheetStepApplied({TSheetStep::TKind::Remove, at, 0, {}});
            // The rewrites are worked out on the first run and reused by a redo. If no formula
            // changed, both lists stay empty and a redo scans again.
            const bool first = before->empty() && after->empty();
            if (first) {
                ForEachSheetShown([&](int) {
                    // The sheet is already gone, so its own formulas are not scanned and come back
                    // with it unchanged on undo.
                    auto [was, becomes] = Rewritten(m_sheet, [&](std::string_view text) {
                        return uniFonksiyon::FormulaWithSheetDeleted(text, name, separator);
                    });
                    if (was.Size() > 0) {
                        // Must come before the texts are moved into after, which would leave
                        // nothing here to write.
                        Rewrite(becomes);
                        before->emplace_back(ActiveId(), std::move(was));
                        after->emplace_back(ActiveId(), std::move(becomes));
                    }
                });
            } else {
                for (const auto& [sheet, texts] : *after) {
                    SwitchQuietly(m_workbook.IndexOf(sheet));
                    Rewrite(texts);
                }
            }
            // Shows the sheet that took the deleted one's place, or the last one: deleting index 2
            // of three leaves two sheets, and min(2, 1) shows index 1.
            StepDone(std::min(at, m_workbook.SheetCount() - 1));
            *namesBefore = m_names;
            FollowNames(NamesAfterSheetDeleted(m_names, name));
        },
        [this, removed, before, namesBefore, index] {
            Exchange();
            // The sheet has to be back before the old formulas are written, since they are
            // evaluated as they are written and refer to it by name.
            m_workbook.Restore(index, std::move(*removed));
            Exchange();
            emit SheetRestored(index);
            for (const auto& [sheet, texts] : *before) {
                SwitchQuietly(m_workbook.IndexOf(sheet));
                Rewrite(texts);
            }
            StepDone(index);
            // The names are put back from the copy taken before the deletion, not worked out in
            // reverse.
            FollowNames(*namesBefore);
        });
    return {};
}

// Renames the sheet along with the formulas and defined names that mention it. A name equal to the
// present one succeeds without an undo step.
std::string TSheetDocument::RenameSheet(int index, const std::string& name) {
    if (index < 0 || index >= m_workbook.SheetCount()) {
        return "There is no such sheet";
    }
    if (std::string refusal = m_workbook.NameRefusal(name, index); !refusal.empty()) {
        return refusal;
    }
    const std::string from(m_workbook.SheetName(index));
    if (from == name) {
        return {};
    }
    const TSheetId id = m_workbook.IdAt(index);
    auto before = std::make_shared<TRewrites>();
    auto after = std::make_shared<TRewrites>();
    auto done = std::make_shared<bool>(false);
    const char separator = m_decimalSeparator;
    // Used by both directions. The workbook takes the name first, so that formulas written next
    // find the sheet under the name they use. Sheets are found by id, as the rewrites may lie on
    // any of them.
    const auto rename = [this, id](const std::string& to, const TRewrites& rewrites) {
        const int at = m_workbook.IndexOf(id);
        m_workbook.Rename(at, to);
        emit SheetStepApplied({TSheetStep::TKind::Rename, at, 0, to});
        for (const auto& [sheet, texts] : rewrites) {
            SwitchQuietly(m_workbook.IndexOf(sheet));
            Rewrite(texts);
        }
        StepDone(at);
    };
    PushSheetStep(
        tr("Rename Sheet %1").arg(QString::fromStdString(from)),
        [this, from, name, before, after, done, separator, rename] {
            // The scan runs once, while the sheet still has its old name, and changes no text; the
            // writing is left to rename. The flag, unlike a test for empty lists, also prevents a
            // second scan when nothing was found.
            if (!*done) {
                *done = true;
                ForEachSheetShown([&](int) {
                    auto [was, becomes] = Rewritten(m_sheet, [&](std::string_view text) {
                        return uniFonksiyon::FormulaWithSheetRenamed(text, from, name, separator);
                    });
                    if (was.Size() > 0) {
                        before->emplace_back(ActiveId(), std::move(was));
                        after->emplace_back(ActiveId(), std::move(becomes));
                    }
                });
            }
            rename(name, *after);
            FollowNames(NamesAfterSheetRenamed(m_names, from, name));
        },
        [this, from, name, before, rename] {
            // Writes the saved texts back instead of renaming within the formulas again, so each
            // returns exactly as it was stored.
            rename(from, *before);
            FollowNames(NamesAfterSheetRenamed(m_names, name, from));
        });
    return {};
}

std::string TSheetDocument::DuplicateSheet(int index, const std::string& name) {
    if (index < 0 || index >= m_workbook.SheetCount()) {
        return "There is no such sheet";
    }
    std::string named = name;
    // Looks for a free name when none is given: for "Data" it tries "Data (2)", and if that is
    // refused "Data (3)". Once n is past 9999 it falls back on the workbook's own free name, which
    // ends the loop.
    for (int n = 2; named.empty(); ++n) {
        std::string tried =
            std::string(m_workbook.SheetName(index)) + " (" + std::to_string(n) + ")";
        if (m_workbook.NameRefusal(tried).empty()) {
            named = std::move(tried);
        } else if (n > 9999) {
            named = m_workbook.FreeName();
        }
    }
    if (std::string refusal = m_workbook.NameRefusal(named); !refusal.empty()) {
        return refusal;
    }
    const TSheetId source = m_workbook.IdAt(index);
    auto id = std::make_shared<TSheetId>(0);
    auto removed = std::make_shared<TWorkbook::TRemoved>();
    PushSheetStep(
        tr("Duplicate Sheet %1")
            .arg(QString::fromStdString(std::string(m_workbook.SheetName(index)))),
        [this, source, named, id, removed] {
            const int at = m_workbook.IndexOf(source);
            // After this the workbook holds the source's cells and m_parked its charts, even when
            // the source is the shown sheet.
            Exchange();
            if (removed->sheet == nullptr) {
                *id = m_workbook.Duplicate(at, named);
                const TSheet& from = m_workbook.SheetAt(at);
                TSheet& copy = m_workbook.SheetAt(at + 1);
                // A copy, because SwapStyles exchanges its argument and the source must keep its
                // styles.
                TCellStyles styles = from.Styles();
                copy.SwapStyles(styles);
                copy.SetLayout(from.Layout());
                TParked& parked = m_parked[*id];
                // Makes the copy's formulas get tracked and worked out when StepDone first shows
                // it.
                parked.Fresh = true;
                parked.Charts = m_parked[source].Charts;
            } else {
                m_workbook.Restore(at + 1, std::move(*removed));
            }
            Exchange();
            emit SheetStepApplied({TSheetStep::TKind::Duplicate, at, 0, named});
            StepDone(at + 1);
        },
        [this, source, id, removed] { TakeBack(*id, *removed, source); });
    return {};
}

// Adjusts formulas on the other sheets after rows or columns change on the shown one, whose own
// formulas are not handled here. Returns true if a step was pushed, false if no other sheet needed
// a rewrite.
bool TSheetDocument::PushLinesOnOtherSheets(const uniFonksiyon::LineChange& change,
                                            const QString& label) {
    const int changed = m_workbook.Active();
    if (m_workbook.SheetCount() == 1) {
        return false;
    }
    auto before = std::make_shared<TRewrites>();
    auto after = std::make_shared<TRewrites>();
    uniFonksiyon::LineChange named = change;
    named.Sheet = changed;
    const char separator = m_decimalSeparator;
    // This pass collects without writing; the push below does the writing through its first redo.
    ForEachSheetShown([&](int index) {
        if (index == changed) {
            return;
        }
        auto [was, becomes] = Rewritten(m_sheet, [&](std::string_view text) {
            return uniFonksiyon::FormulaMovedByLineChange(text, named, m_book, index, separator)
                .Text;
        });
        if (was.Size() > 0) {
            before->emplace_back(ActiveId(), std::move(was));
            after->emplace_back(ActiveId(), std::move(becomes));
        }
    });
    if (after->empty()) {
        return false;
    }
    const TSheetId id = ActiveId();
    const auto rewrite = [this, id](const TRewrites& rewrites) {
        for (const auto& [sheet, texts] : rewrites) {
            SwitchQuietly(m_workbook.IndexOf(sheet));
            Rewrite(texts);
        }
        // Goes back to the sheet whose lines changed, as the rewrites have switched to others.
        StepDone(m_workbook.IndexOf(id));
    };
    PushSheetStep(
        label, [rewrite, after] { rewrite(*after); }, [rewrite, before] { rewrite(*before); });
    return true;
}

std::string TSheetDocument::MoveSheet(int from, int to) {
    const int count = m_workbook.SheetCount();
    if (from < 0 || from >= count || to < 0 || to >= count) {
        return "A sheet cannot move past the first or the last";
    }
    if (from == to) {
        return {};
    }
    // Its own inverse with the places exchanged: in A B C D, moving 0 to 2 gives B C A D, and
    // moving 2 to 0 gives A B C D again.
    const auto move = [this](int at, int place) {
        Exchange();
        m_workbook.Move(at, place);
        Exchange();
        emit SheetStepApplied({TSheetStep::TKind::Move, at, place, {}});
        StepDone(place);
    };
    PushSheetStep(
        tr("Move Sheet %1").arg(QString::fromStdString(std::string(m_workbook.SheetName(from)))),
        [move, from, to] { move(from, to); }, [move, from, to] { move(to, from); });
    return {};
}

// Makes a journaled step again without an undo step and without emitting SheetStepApplied. Returns
// false for a step that does not fit the sheets as they are.
bool TSheetDocument::ReplaySheetStep(const TSheetStep& step) {
    const int count = m_workbook.SheetCount();
    const bool onSheet = step.Index >= 0 && step.Index < count;
    using TKind = TSheetStep::TKind;
    try {
        switch (step.Kind) {
            case TKind::Show:
                if (!onSheet) {
                    return false;
                }
                ShowSheet(step.Index);
                return true;
            case TKind::Rename:
                if (!onSheet) {
                    return false;
                }
                m_workbook.Rename(step.Index, step.Name);
                emit SheetsChanged();
                return true;
            case TKind::Insert:
            case TKind::Remove:
            case TKind::Move:
            case TKind::Duplicate:
                break;
        }
        // An insert may name the place just past the last sheet; the other kinds need a sheet that
        // exists.
        if (step.Kind == TKind::Insert ? step.Index > count : !onSheet) {
            return false;
        }
        emit SheetLeaving(ActiveId());
        TSheetTexts headers = m_sheet.HeadersOnly();
        Exchange();
        int shown = step.Index;
        if (step.Kind == TKind::Insert) {
            (void)m_workbook.Insert(step.Index, step.Name);
            m_workbook.SheetAt(step.Index).SwapTexts(headers);
        } else if (step.Kind == TKind::Remove) {
            const TWorkbook::TRemoved gone = m_workbook.Remove(step.Index);
            // No undo can bring this sheet back, so its parked state goes too, unlike in
            // DeleteSheet.
            m_parked.erase(gone.id);
            shown = m_workbook.Active();
        } else if (step.Kind == TKind::Move) {
            m_workbook.Move(step.Index, step.To);
            shown = step.To;
        } else {
            const TSheetId copy = m_workbook.Duplicate(step.Index, step.Name);
            TCellStyles styles = m_workbook.SheetAt(step.Index).Styles();
            m_workbook.SheetAt(step.Index + 1).SwapStyles(styles);
            m_workbook.SheetAt(step.Index + 1).SetLayout(m_workbook.SheetAt(step.Index).Layout());
            m_parked[copy].Fresh = true;
            shown = step.Index + 1;
        }
        Exchange();
        StepDone(std::min(shown, m_workbook.SheetCount() - 1));
        return true;
    } catch (const std::exception&) {
        return false;  // a refused name or move: the journal does not fit
    }
}

// Appends a sheet read from a file straight into the workbook, without showing it. A refused name
// gives -1 and leaves the arguments untouched; otherwise texts, formats and styles are swapped in,
// which avoids a copy, and come back empty.
int TSheetDocument::AddLoadedSheet(const std::string& name, bool hidden, TSheetTexts& texts,
                                   TCellFormats& formats, TCellStyles& styles, TSheetLayout layout,
                                   TCharts charts) {
    if (!m_workbook.NameRefusal(name).empty()) {
        return -1;
    }
    const int index = m_workbook.SheetCount();
    const TSheetId id = m_workbook.Insert(index, name);
    TSheet& sheet = m_workbook.SheetAt(index);
    sheet.SwapTexts(texts);
    texts.Clear();
    sheet.SwapFormats(formats);
    formats.Clear();
    sheet.SwapStyles(styles);
    styles.Clear();
    sheet.SetLayout(std::move(layout));
    TParked& parked = m_parked[id];
    // Its formulas wait until the sheet is first brought in, whether shown or visited by a pass
    // over all sheets.
    parked.Fresh = true;
    parked.Charts = std::move(charts);
    if (hidden) {
        m_workbook.SetHidden(index, true);
    }
    emit SheetsChanged();
    return index;
}
