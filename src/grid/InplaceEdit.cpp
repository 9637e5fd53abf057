#include "InplaceEdit.h"

#include <QFocusEvent>
#include <limits>

#include "QtText.h"

TInplaceEdit::TInplaceEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName("InplaceEditor");
    setFrame(false);
    // A line edit cuts its text at 32767 characters by default; a cell's text
    // may be longer, and must come back whole.
    setMaxLength(std::numeric_limits<int>::max());
    hide();
    // textEdited comes for the user's changes only, not for LoadText.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { emit Edited(text.toStdString()); });
}

void TInplaceEdit::LoadText(std::string_view value, bool selectAll) {
    setText(ToQString(value));
    if (selectAll) {
        QLineEdit::selectAll();
    } else {
        deselect();
        end(false);
    }
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    emit KeyPressed(event);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit FocusLeft(event->reason());
}
