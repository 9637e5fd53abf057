/*
 * Moves the apply function and both span lists into the step, so undo and redo merely pick a list.
 */
#include "ChangeFormatsCommand.h"

#include <utility>

TChangeFormatsCommand::TChangeFormatsCommand(TApply apply, std::vector<TFormatSpan> before,
                                             std::vector<TFormatSpan> after, const QString& text)
    : QUndoCommand(text),
      m_apply(std::move(apply)),
      m_before(std::move(before)),
      m_after(std::move(after)) {}
