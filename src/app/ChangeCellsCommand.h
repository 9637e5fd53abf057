// One user action that changed stored texts, as an undo step: it keeps the
// texts of exactly the cells it changed, before and after.
#pragma once

#include <QUndoCommand>

#include "CellChanges.h"
#include "StringGrid.h"

class TSheetDocument;

class TChangeCellsCommand : public QUndoCommand {
public:
    // changes has already been made; the first redo only announces it.
    TChangeCellsCommand(TSheetDocument& document, TCellChanges changes, TGridRect block,
                        const QString& text);

    void undo() override;
    void redo() override;

private:
    TSheetDocument& m_document;
    TCellChanges m_changes;
    TGridRect m_block;
    bool m_firstRedo = true;
};
