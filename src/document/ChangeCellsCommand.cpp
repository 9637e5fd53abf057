#include "ChangeCellsCommand.h"

#include <utility>

TChangeCellsCommand::TChangeCellsCommand(TApply apply, TCellChanges changes,
                                         uniFonksiyon::CellBlock block, const QString& text)
    : QUndoCommand(text),
      m_apply(std::move(apply)),
      m_changes(std::move(changes)),
      m_block(block) {}

void TChangeCellsCommand::undo() {
    m_apply(m_changes, true, false, m_block);
}

void TChangeCellsCommand::redo() {
    // QUndoStack::push calls redo at once, for a change already on screen.
    m_apply(m_changes, false, m_firstRedo, m_block);
    m_firstRedo = false;
}
