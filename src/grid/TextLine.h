// A one-line text editor for texts of any length: the grid's in-place editor
// and the window's formula box. It lays out and paints only the part of its
// text that shows around the caret, so a text of megabytes costs no more to
// show, to blink a caret in or to type into than a word does; the text
// itself is kept whole. Its interface follows QLineEdit's where they share
// a task: positions count UTF-16 code units from 0.
#pragma once

#include <QBasicTimer>
#include <QString>
#include <QWidget>

class QTextLayout;

class TTextLine : public QWidget {
    Q_OBJECT
public:
    explicit TTextLine(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Replaces the text, caret after it, nothing selected; no textEdited.
    void setText(const QString& text);
    // With no frame, the editor is a plain area of the base colour.
    void setFrame(bool frame);

    int cursorPosition() const { return m_caret; }
    void setCursorPosition(int position);
    QString selectedText() const;
    bool hasSelectedText() const { return m_anchor != m_caret; }
    void selectAll();
    void deselect();
    // Moves the caret after the text, selecting what it passes when mark.
    void end(bool mark);
    // The clipboard's keys and Delete, as a line edit's: copy and cut take the
    // selection; paste puts the clipboard's text in its place, line breaks as
    // blanks; del removes the selection or the character after the caret.
    void copy() const;
    void cut();
    void paste();
    void del();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the text (never setText).
    void textEdited(const QString& text);
    // Enter or Return was pressed; the key is then passed on to the parent.
    void returnPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // An input method's committed text goes in as typed text does; its
    // text still being composed is not shown.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Replaces the selection with inserted and tells of the edit.
    void Replace(const QString& inserted);
    // Removes the selection, or else the character before or after the caret.
    void Erase(bool before);
    void MoveCaret(int position, bool mark);
    // The character position next to position, one step left or right,
    // never inside a surrogate pair; a word's start or end for words.
    int Step(int position, bool right, bool words) const;
    // The first shown character moves so that the caret shows.
    void KeepCaretShown();
    QRect TextArea() const;
    // The shown part from m_first, laid out on one line at its origin.
    void LayOutShownPart(QTextLayout& layout) const;
    void RestartBlink();

    QString m_text;
    int m_caret = 0;
    int m_anchor = 0;  // the selection runs from here to the caret
    int m_first = 0;   // the first character shown
    bool m_frame = true;
    bool m_caretShown = false;
    QBasicTimer m_blink;
};
