#include "InplaceEdit.h"

#include <QFocusEvent>

#include "QtText.h"

TInplaceEdit::TInplaceEdit(QWidget* parent) : TTextLine(parent) {
    setObjectName("InplaceEditor");
    setFrame(false);
    hide();
    // textEdited comes for the user's changes only, not for LoadText.
    connect(this, &TTextLine::textEdited, this,
            [this](const QString& text) { emit Edited(text.toStdString()); });
}

void TInplaceEdit::LoadText(std::string_view value, bool selectAll) {
    setText(ToQString(value));
    if (selectAll) {
        TTextLine::selectAll();
    } else {
        deselect();
        end(false);
    }
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    emit KeyPressed(event);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    TTextLine::focusOutEvent(event);
    emit FocusLeft(event->reason());
}
