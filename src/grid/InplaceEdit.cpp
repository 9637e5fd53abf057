/*
 * Keeps the UTF-8 copy made for the last edit, so that TakeText can hand it over without a second
 * conversion. Loading and unloading drop that copy, as it no longer matches the line.
 */
#include "InplaceEdit.h"

#include <QFocusEvent>

#include "QtText.h"

TInplaceEdit::TInplaceEdit(QWidget* parent) : TTextLine(parent) {
    setObjectName("InplaceEditor");
    setFrame(false);
    hide();
    // textEdited comes for the user's changes only, not for LoadText.
    connect(this, &TTextLine::textEdited, this, [this](const QString& text) {
        m_edited = text.toStdString();
        emit Edited(m_edited);
    });
}

std::string TInplaceEdit::TakeText() {
    std::string taken;
    // The swap leaves m_edited empty, so a second call converts afresh unless the line is empty
    // too.
    taken.swap(m_edited);
    // Comparing costs far less than converting a long text afresh.
    if (!SameText(text(), taken)) {
        taken = Text();
    }
    return taken;
}

void TInplaceEdit::LoadText(const QString& text, bool selectAll) {
    // Swapping with a temporary releases the buffer, which clear() may keep.
    std::string().swap(m_edited);
    setText(text);
    if (selectAll) {
        TTextLine::selectAll();
    } else {
        deselect();
        end(false);
    }
}

void TInplaceEdit::Unload() {
    std::string().swap(m_edited);
    setText(QString());
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    emit KeyPressed(event);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    TTextLine::focusOutEvent(event);
    emit FocusLeft(event->reason());
}
