// An insert or delete of lines right of (or below) every stored text moves
// no text, so the document makes no step of it; what the window keeps
// beside the sheet by column (a file's widths) still goes with its lines,
// and this is that move's undo step.
#pragma once

#include <QUndoCommand>
#include <functional>

#include "engine/uniFonksiyon.h"

class TLinesWithoutTextsCommand : public QUndoCommand {
public:
    // As TSheetDocument::LinesMoved: the lines moved, the step's own
    // address, and whether the change was just made.
    using TFollow =
        std::function<void(const uniFonksiyon::LineChange& moved, const void* step, bool first)>;

    TLinesWithoutTextsCommand(const uniFonksiyon::LineChange& change, TFollow follow,
                              const QString& text);

    void undo() override;
    void redo() override;

private:
    uniFonksiyon::LineChange m_change;
    TFollow m_follow;
    bool m_made = false;
};
