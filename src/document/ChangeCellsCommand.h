// One user action that changed stored texts, as an undo step: it keeps the
// texts of exactly the cells it changed, before and after, and hands them to
// the document's function that writes them back.
#pragma once

#include <QUndoCommand>
#include <functional>

#include "engine/uniFonksiyon.h"
#include "sheet/CellChanges.h"

class TChangeCellsCommand : public QUndoCommand {
public:
    // Writes one side of changes: the texts before when undone, those after
    // otherwise; written tells that they are in place already.
    using TApply = std::function<void(const TCellChanges& changes, bool undone, bool written,
                                      uniFonksiyon::CellBlock block)>;

    // changes has already been made; the first redo only announces it.
    TChangeCellsCommand(TApply apply, TCellChanges changes, uniFonksiyon::CellBlock block,
                        const QString& text);

    void undo() override;
    void redo() override;

private:
    TApply m_apply;
    TCellChanges m_changes;
    uniFonksiyon::CellBlock m_block;
    bool m_firstRedo = true;
};
