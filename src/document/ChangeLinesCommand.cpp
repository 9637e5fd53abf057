/*
 * Both directions hand the same change and texts to one function; two flags tell it which way to
 * go and whether the sheet already has the change.
 */
#include "ChangeLinesCommand.h"

#include <utility>

TChangeLinesCommand::TChangeLinesCommand(TApply apply, uniFonksiyon::LineChange change,
                                         TLineChangeTexts texts, const QString& text)
    : QUndoCommand(text), m_apply(std::move(apply)), m_change(change), m_texts(std::move(texts)) {}

void TChangeLinesCommand::undo() {
    m_apply(m_change, m_texts, true, false);
}

void TChangeLinesCommand::redo() {
    // QUndoStack::push calls redo at once, for a change already made.
    m_apply(m_change, m_texts, false, m_firstRedo);
    // From now on a redo follows an undo, so the change must really be made.
    m_firstRedo = false;
}
