#include "InplaceEdit.h"

#include <QFocusEvent>
#include <limits>

#include "StringGrid.h"

TInplaceEdit::TInplaceEdit(TStringGrid& grid) : QLineEdit(grid.viewport()), m_grid(grid) {
    setObjectName("InplaceEditor");
    setFrame(false);
    // A line edit cuts its text at 32767 characters by default; a cell's text
    // may be longer, and must come back whole.
    setMaxLength(std::numeric_limits<int>::max());
    hide();
    // textEdited comes for the user's changes only, not for LoadText.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_grid.EditorTextEdited(text.toStdString()); });
}

void TInplaceEdit::LoadText(std::string_view value, bool selectAll) {
    setText(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    if (selectAll) {
        QLineEdit::selectAll();
    } else {
        deselect();
        end(false);
    }
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    m_grid.HandleKey(event);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_grid.FocusLeaving(event->reason());
}
