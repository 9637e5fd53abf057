/*
 * Replays one recorded change in either direction, writing the texts before announcing them. The
 * two flags run opposite ways: Write gets true for redo, Announce gets true for undo.
 */
#include "ChangeCellsCommand.h"

#include <utility>

#include "SheetDocument.h"

TChangeCellsCommand::TChangeCellsCommand(TSheetDocument& document, TCellChanges changes,
                                         TGridRect block, const QString& text)
    : QUndoCommand(text), m_document(document), m_changes(std::move(changes)), m_block(block) {}

void TChangeCellsCommand::undo() {
    m_document.Write(m_changes, false, m_block);
    m_document.Announce(m_changes, true, m_block);
}

void TChangeCellsCommand::redo() {
    // QUndoStack::push calls redo at once, for a change already on screen.
    if (!m_firstRedo) {
        m_document.Write(m_changes, true, m_block);
    }
    // Cleared for good, so a redo after an undo does write.
    m_firstRedo = false;
    m_document.Announce(m_changes, false, m_block);
}
