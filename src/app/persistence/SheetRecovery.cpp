/*
 * Reads a journal change by change and makes each one again through functions the caller passes
 * in, holding no sheet of its own. A change that carries formats goes to ReplayFormatWrites, which
 * tells names, sheet steps, charts, layouts, styles and plain formats apart by the mark their code
 * starts with. Other changes go to apply as moved lines and texts. Meanwhile the last text written
 * to each cell is collected, and handed back only if no change moved lines or reached other
 * sheets.
 */
#include "SheetRecovery.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "JournalCodes.h"
#include "sheet/CellKey.h"

namespace {

// A change of formats, which may be one of styles or of the layout.
// Tells whether the change was one of sheets other than showing the first.
bool ReplayFormatWrites(const std::vector<journal::FormatWrite>& writes,
                        const std::function<void(const std::vector<TFormatSpan>&)>& applyFormats,
                        const TReplayedLooks& replay) {
    bool sheets = false;
    std::vector<TFormatSpan> formats;
    std::vector<TStyleSpan> styles;
    // Set by a marked write even when its code does not decode, so that such a change is not taken
    // for one of plain formats.
    bool looks = false;
    for (const journal::FormatWrite& write : writes) {
        if (write.code.starts_with(kNamesCodeMark)) {
            looks = true;
            const auto names = NamesFromCode(write.code.substr(kNamesCodeMark.size()));
            if (names && replay.Names) {
                replay.Names(*names);
            }
        } else if (write.code.starts_with(kSheetCodeMark)) {
            looks = true;
            const auto step = SheetStepFromCode(write.code.substr(kSheetCodeMark.size()));
            if (step) {
                // Showing the first sheet leaves the cell addresses meaning what they did, so Show
                // 0 keeps this false while Show 1 sets it, whether or not a Sheets function was
                // given.
                sheets = sheets || !(*step == TSheetStep{TSheetStep::TKind::Show, 0, 0, {}});
                if (replay.Sheets) {
                    replay.Sheets(*step);
                }
            }
        } else if (write.code.starts_with(kChartsCodeMark)) {
            looks = true;
            const auto charts = ChartsFromCode(write.code.substr(kChartsCodeMark.size()));
            if (charts && replay.Charts) {
                replay.Charts(*charts);
            }
        } else if (write.code.starts_with(kLayoutCodeMark)) {
            looks = true;
            const auto layout = LayoutFromCode(write.code.substr(kLayoutCodeMark.size()));
            if (layout && replay.Layout) {
                replay.Layout(*layout);
            }
        } else if (write.code.starts_with(kStyleCodeMark)) {
            looks = true;
            if (const auto style = StyleFromCode(write.code.substr(kStyleCodeMark.size()))) {
                styles.push_back({write.col, write.first, write.last, *style});
            }
        } else if (const auto format = FormatFromCode(write.code)) {
            formats.push_back({write.col, write.first, write.last, *format});
        }
    }
    // Styles and formats wait until the loop is done, so a sheet step in the same change takes
    // effect before them wherever it stands.
    if (!styles.empty() && replay.Styles) {
        replay.Styles(styles);
    }
    // With no marked write this is called even for an empty list, as when the only format's code
    // no longer reads.
    if (!formats.empty() || !looks) {
        applyFormats(formats);
    }
    return sheets;
}

}  // namespace

std::optional<TCellTexts> ReplayJournal(
    const std::string& path, const std::function<void(const TReplayedChange&)>& apply,
    const std::function<void(const std::vector<TFormatSpan>&)>& applyFormats,
    const TReplayedLooks& looks) {
    std::unordered_map<TCellKey, std::string> written;
    bool linesMoved = false;
    journal::ReadJournal(path, [&](const journal::Change& change) {
        if (!change.formats.empty()) {
            // The call stands left of the || because a true linesMoved there would skip replaying
            // the change.
            linesMoved = ReplayFormatWrites(change.formats, applyFormats, looks) || linesMoved;
            return;
        }
        TReplayedChange replayed;
        if (change.lines) {
            linesMoved = true;
            replayed.Lines = {change.lines->columns, change.lines->at, change.lines->count};
        }
        for (const journal::CellWrite& write : change.writes) {
            replayed.Texts.Add(write.col, write.row, write.text);
            // A later write to the same cell replaces the earlier one: "5" and then "" leaves "".
            written[CellKey(write.col, write.row)] = write.text;
        }
        apply(replayed);
    });
    if (linesMoved) {
        return std::nullopt;
    }
    std::vector<TCellKey> keys;
    keys.reserve(written.size());
    for (const auto& entry : written) {
        keys.push_back(entry.first);
    }
    // The map has no order of its own; sorting the keys makes the result the same on each run.
    std::sort(keys.begin(), keys.end());
    TCellTexts cells;
    for (const TCellKey key : keys) {
        cells.Add(KeyColumn(key), KeyRow(key), written[key]);
    }
    return cells;
}
