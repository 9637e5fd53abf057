/*
 * Replays a journal onto its base through two callbacks and sums up which cells it wrote. Each
 * change read goes to apply or applyFormats as it comes, while the last text of each cell is kept
 * by key; the sum is given at the end, unless lines moved.
 */
#include "SheetRecovery.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sheet/CellKey.h"

std::optional<TCellTexts> ReplayJournal(
    const std::string& path, const std::function<void(const TReplayedChange&)>& apply,
    const std::function<void(const std::vector<TFormatSpan>&)>& applyFormats) {
    std::unordered_map<std::uint32_t, std::string> written;
    bool linesMoved = false;
    journal::ReadJournal(path, [&](const journal::Change& change) {
        if (!change.formats.empty()) {
            std::vector<TFormatSpan> spans;
            for (const journal::FormatWrite& write : change.formats) {
                if (const auto format = FormatFromCode(write.code)) {
                    spans.push_back({write.col, write.first, write.last, *format});
                }
            }
            applyFormats(spans);
            return;
        }
        TReplayedChange replayed;
        if (change.lines) {
            linesMoved = true;
            replayed.Lines = {change.lines->columns, change.lines->at, change.lines->count};
        }
        for (const journal::CellWrite& write : change.writes) {
            replayed.Texts.Add(write.col, write.row, write.text);
            written[CellKey(write.col, write.row)] = write.text;
        }
        apply(replayed);
    });
    if (linesMoved) {
        // Keys name the cells as they were when written: a text written in row 5 is in row 6 once
        // a row is inserted above it, yet its key still says 5.
        return std::nullopt;
    }
    std::vector<std::uint32_t> keys;
    keys.reserve(written.size());
    for (const auto& entry : written) {
        keys.push_back(entry.first);
    }
    // The map has no order of its own; sorting gives the same result each time.
    std::sort(keys.begin(), keys.end());
    TCellTexts cells;
    for (const std::uint32_t key : keys) {
        cells.Add(KeyColumn(key), KeyRow(key), written[key]);
    }
    return cells;
}
