// The grid's in-place cell editor: a frameless text line over the current
// cell, for texts of any length. It acts on no key of its own accord: it hands each to whoever
// listens to KeyPressed (the grid, so that OnKeyDown comes first), which may pass it back through
// TypeKey. It tells of each edit and of the focus leaving.
#pragma once

#include <QKeyEvent>
#include <string>

#include "TextLine.h"

class TInplaceEdit : public TTextLine {
    Q_OBJECT
public:
    // parent: the widget it is shown over, the grid's viewport.
    explicit TInplaceEdit(QWidget* parent);

    std::string Text() const { return text().toStdString(); }
    // Text, taken from the copy the last edit made for Edited when the text
    // is still that (no conversion of a long text); the editor then keeps
    // no such copy.
    std::string TakeText();
    // Puts text into the editor, sharing its characters, without counting it
    // as an edit: all of it selected, or the caret after it.
    void LoadText(const QString& text, bool selectAll);
    // Empties the editor; it keeps no copy of the text it held.
    void Unload();
    // Lets the line edit act on a key that KeyPressed has already handed on.
    void TypeKey(QKeyEvent* event) { TTextLine::keyPressEvent(event); }

signals:
    // A key pressed in the editor, not yet acted on.
    void KeyPressed(QKeyEvent* event);
    // The user changed the text (never LoadText); text is UTF-8.
    void Edited(const std::string& text);
    // The editor lost the focus for reason.
    void FocusLeft(Qt::FocusReason reason);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::string m_edited;  // the text Edited last told of
};
