// One change of the workbook's sheets as the journal keeps it: what was done
// to the sheets themselves, never to their cells (a rename's rewritten
// formulas go as writes of their own). Made again in order on the same
// sheets, the steps give the same workbook.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TSheetStep {
    enum class TKind {
        Show,       // the sheet at Index is shown
        Insert,     // an empty sheet named Name at Index
        Remove,     // the sheet at Index goes
        Rename,     // the sheet at Index is named Name
        Move,       // the sheet at Index goes to To
        Duplicate,  // a copy of the sheet at Index, named Name, after it
    };
    TKind Kind = TKind::Show;
    int Index = 0;
    int To = 0;
    std::string Name;
    bool operator==(const TSheetStep&) const = default;
};

// The step as one line of text ("rename 2 My notes"), and back; nullopt for
// a text that is no step.
std::string SheetStepCode(const TSheetStep& step);
std::optional<TSheetStep> SheetStepFromCode(std::string_view code);
