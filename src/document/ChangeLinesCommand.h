// One insert or delete of rows or columns, as an undo step: the change and
// the texts the sheet's move of its cells does not carry (LineChangeTexts.h),
// handed to the document's function that makes the change or takes it back.
#pragma once

#include <QUndoCommand>
#include <functional>

#include "engine/uniFonksiyon.h"
#include "sheet/LineChangeTexts.h"

class TChangeLinesCommand : public QUndoCommand {
public:
    // Makes change, or takes it back when undone; written tells that it is
    // made already.
    using TApply = std::function<void(const uniFonksiyon::LineChange& change,
                                      const TLineChangeTexts& texts, bool undone, bool written)>;

    // change has already been made; the first redo only announces it.
    TChangeLinesCommand(TApply apply, uniFonksiyon::LineChange change, TLineChangeTexts texts,
                        const QString& text);

    void undo() override;
    void redo() override;

private:
    TApply m_apply;
    uniFonksiyon::LineChange m_change;
    TLineChangeTexts m_texts;
    bool m_firstRedo = true;
};
