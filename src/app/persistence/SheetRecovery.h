// The replay of a journal's changes onto the texts of its base, as recovery
// makes it at start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/SheetStep.h"
#include "engine/uniFonksiyon.h"
#include "journal/Recovery.h"
#include "sheet/CellFormats.h"
#include "sheet/CellStyles.h"
#include "sheet/Chart.h"
#include "sheet/DefinedNames.h"
#include "sheet/SheetLayout.h"
#include "sheet/TextBlock.h"

// What a journal's changes did to the cells: moved lines, then wrote texts.
struct TReplayedChange {
    std::optional<uniFonksiyon::LineChange> Lines;  // none for a change of texts
    TCellTexts Texts;
};

// A journal's changes of how cells look, each made again by its function
// (none: left out).
struct TReplayedLooks {
    std::function<void(const std::vector<TStyleSpan>&)> Styles;
    std::function<void(const TSheetLayout&)> Layout;
    std::function<void(const TCharts&)> Charts;
    // A change of the workbook's sheets, "show N" among them.
    std::function<void(const TSheetStep&)> Sheets;
    std::function<void(const TDefinedNames&)> Names = {};
};

// Hands each whole change of the journal at path to apply, in order, each
// change of formats to applyFormats (a format whose code no longer reads is
// left out), of styles, of the layout and of the charts to looks'; gives every cell the changes
// wrote with its last text (empty texts too), or nothing when a change moved lines or reached
// past the first sheet (the cells written then no longer say what differs from the base). Throws
// journal::JournalError when the journal cannot be read; then neither was called.
std::optional<TCellTexts> ReplayJournal(
    const std::string& path, const std::function<void(const TReplayedChange&)>& apply,
    const std::function<void(const std::vector<TFormatSpan>&)>& applyFormats,
    const TReplayedLooks& looks = {});
