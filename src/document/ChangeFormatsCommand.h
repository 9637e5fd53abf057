// One user action that set formats, as an undo step: the formats of its
// cells before and after, as spans, handed to the document's function that
// sets them.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <vector>

#include "sheet/CellFormats.h"

class TChangeFormatsCommand : public QUndoCommand {
public:
    using TApply = std::function<void(const std::vector<TFormatSpan>& spans)>;

    TChangeFormatsCommand(TApply apply, std::vector<TFormatSpan> before,
                          std::vector<TFormatSpan> after, const QString& text);

    void undo() override { m_apply(m_before); }
    void redo() override { m_apply(m_after); }

private:
    TApply m_apply;
    std::vector<TFormatSpan> m_before;
    std::vector<TFormatSpan> m_after;
};
