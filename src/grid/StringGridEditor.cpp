// The in-place editor's life: it opens on the current cell with the text
// OnGetEditText gives, every edit in it goes into the cell and OnSetEditText,
// and it closes (the cell keeps its text) or is cancelled (the cell gets
// back the text it had when the editor opened). When these run is the
// business of StringGrid.cpp.
#include <utility>

#include "InplaceEdit.h"
#include "QtText.h"
#include "StringGrid.h"

void TStringGrid::OpenEditor(bool selectAll) {
    if (m_editorOpen) {
        return;
    }
    scrollTo(IndexOf(m_col, m_row));
    std::string Value(Cells(m_col, m_row));
    const bool given = Raise(OnGetEditText, m_col, m_row, Value);
    const QString offered = std::exchange(m_offeredText, QString());
    if (!given) {
        return;
    }
    if (m_editor == nullptr) {
        m_editor = new TInplaceEdit(viewport());
        connect(m_editor, &TInplaceEdit::KeyPressed, this, &TStringGrid::HandleKey);
        connect(m_editor, &TInplaceEdit::Edited, this, &TStringGrid::EditorTextEdited);
        connect(m_editor, &TInplaceEdit::FocusLeft, this, &TStringGrid::FocusLeaving);
    }
    m_editorOpen = true;
    m_editCol = m_col;
    m_editRow = m_row;
    // Loading the editor is no edit: no OnSetEditText, the cell unchanged.
    m_editor->LoadText(ToQString(Value, offered), selectAll);
    // The cell's text is kept for Esc. The editor's text is most often the
    // same (any plain value): then it is moved, not copied once more.
    if (Value == Cells(m_col, m_row)) {
        m_textAtOpen = std::move(Value);
    } else {
        m_textAtOpen = Cells(m_col, m_row);
    }
    emit EditorLoaded(m_editor->text());
    PlaceEditor();
    // The editor shows the cell's text; beside it the text runs on no more.
    UpdateRow(m_editRow);
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void TStringGrid::CloseEditor() {
    if (!m_editorOpen) {
        return;
    }
    // From here the editor counts as closed, so the handler's writes into
    // the cell do not reload it.
    m_editorOpen = false;
    // The cell takes the editor's text, then OnSetEditText. The editor is
    // hidden first, so that what the handler writes into the cell is seen
    // (under an error box, say) rather than the editor's text above it.
    m_textAtClose = m_editor->text();
    const std::string text = m_editor->TakeText();
    HideEditor();
    // The closing handlers may keep the text: it keeps no room that typing
    // left at its end. Held by no one else now, it shrinks where it is;
    // still shared (a paste's text), it stays as it is rather than copied.
    if (m_textAtClose.isDetached()) {
        m_textAtClose.squeeze();
    }
    if (Cells(m_editCol, m_editRow) != text) {
        WriteCell(m_editCol, m_editRow, text);
    }
    Raise(OnSetEditText, m_editCol, m_editRow, text);
    ForgetTexts();
}

void TStringGrid::CancelEditor() {
    if (!m_editorOpen) {
        return;
    }
    m_editorOpen = false;
    if (Cells(m_editCol, m_editRow) != m_textAtOpen) {
        WriteCell(m_editCol, m_editRow, m_textAtOpen);
    }
    HideEditor();
    ForgetTexts();
}

void TStringGrid::ReloadEditor(int ACol, int ARow) {
    // Only a write into the cell being edited reloads the editor.
    if (!m_editorOpen || ACol != m_editCol || ARow != m_editRow) {
        return;
    }
    std::string Value(Cells(ACol, ARow));
    const bool given = Raise(OnGetEditText, ACol, ARow, Value);
    const QString offered = std::exchange(m_offeredText, QString());
    if (given) {
        m_editor->LoadText(ToQString(Value, offered), true);
        emit EditorLoaded(m_editor->text());
    }
}

void TStringGrid::EditorTextEdited(const std::string& text) {
    if (!m_editorOpen) {
        return;
    }
    if (Cells(m_editCol, m_editRow) != text) {
        WriteCell(m_editCol, m_editRow, text);
    }
    Raise(OnSetEditText, m_editCol, m_editRow, text);
}

void TStringGrid::HideEditor() {
    // Hiding a focused widget would pass the focus on down the chain.
    if (window()->focusWidget() == m_editor) {
        setFocus(Qt::OtherFocusReason);
    }
    m_editor->hide();
    // A closed editor keeps no copy of a text, which may be megabytes long.
    m_editor->Unload();
    // The cell's text may run on again.
    UpdateRow(m_editRow);
}

void TStringGrid::ForgetTexts() {
    m_textAtClose = QString();
    // A handler may have opened the editor afresh; its text at open stays.
    if (!m_editorOpen) {
        std::string().swap(m_textAtOpen);
    }
}

QString TStringGrid::EditorText() const {
    return m_editorOpen ? m_editor->text() : m_textAtClose;
}

void TStringGrid::PlaceEditor() {
    if (m_editorOpen) {
        m_editor->setGeometry(CellRect(m_editCol, m_editRow));
    }
}
