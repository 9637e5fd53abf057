// The grid's in-place cell editor: a frameless line edit over the current
// cell. It leaves every key to the grid first, so OnKeyDown comes before the
// editor acts, and tells the grid of each edit and of the focus leaving.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

class TStringGrid;

class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(TStringGrid& grid);

    std::string Text() const { return text().toStdString(); }
    // Puts text into the editor without counting it as an edit: all of it
    // selected, or the caret after it.
    void LoadText(std::string_view value, bool selectAll);
    // Lets the line edit act on a key the grid has already seen.
    void TypeKey(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TStringGrid& m_grid;
};
