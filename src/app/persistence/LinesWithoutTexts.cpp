/*
 * Passes one change of lines to a callback, negating the count for undo; the command's own address
 * names the step, and only the first redo counts as new.
 */
#include "LinesWithoutTexts.h"

#include <utility>

TLinesWithoutTextsCommand::TLinesWithoutTextsCommand(const uniFonksiyon::LineChange& change,
                                                     TFollow follow, const QString& text)
    : QUndoCommand(text), m_change(change), m_follow(std::move(follow)) {}

void TLinesWithoutTextsCommand::undo() {
    m_follow({m_change.Columns, m_change.At, -m_change.Count}, this, false);
}

void TLinesWithoutTextsCommand::redo() {
    m_follow(m_change, this, !m_made);
    m_made = true;
}
