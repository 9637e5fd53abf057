/*
 * Draws and edits one line of text in a widget, measuring and laying out only a short stretch of
 * it, so a very long text costs little more than a short one. The stretch starts at m_first;
 * KeepCaretShown moves it after the caret or text changes, and painting and mouse hits both lay
 * out the same stretch. Keys, clipboard and input method edits meet in Replace, which emits
 * textEdited; other caret moves go through MoveCaret. The selection is whatever lies between
 * m_anchor and m_caret, in either order, and is empty when they are equal.
 */
#include "TextLine.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

#include "QtText.h"

namespace {

// Inside the frame, as a line edit keeps them.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// No character is narrower than a pixel but those that draw nothing, so a
// box this many pixels wide never shows more characters than this, plus a
// few for the one cut at the edge.
int MostShown(int width) {
    // A width of 100 gives 108 characters. The margins can make the width of a tiny box negative,
    // which counts as 0 and gives 8.
    return std::max(width, 0) + 8;
}

// The second half of a surrogate pair. A position just before one lies inside a character, so the
// caret and the shown stretch step past it.
bool IsLowSurrogate(QChar c) {
    return c.isLowSurrogate();
}

}  // namespace

TTextLine::TTextLine(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input method events, and inputMethodEvent
    // would not run.
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setBackgroundRole(QPalette::Base);
}

// Text set by the program: it emits no textEdited, so a slot of that signal can set the text
// without calling itself again.
void TTextLine::setText(const QString& text) {
    m_text = text;
    m_anchor = m_caret = static_cast<int>(m_text.size());
    // Start from the left again: with an old m_first of 40, a new text of 45 characters would show
    // its last five even where all of it fits.
    m_first = 0;
    KeepCaretShown();
    update();
}

void TTextLine::setFrame(bool frame) {
    m_frame = frame;
    update();
}

void TTextLine::setCursorPosition(int position) {
    MoveCaret(position, false);
}

QString TTextLine::selectedText() const {
    const int from = std::min(m_anchor, m_caret);
    return m_text.mid(from, std::abs(m_caret - m_anchor));
}

void TTextLine::selectAll() {
    m_anchor = 0;
    m_caret = static_cast<int>(m_text.size());
    KeepCaretShown();
    update();
}

void TTextLine::deselect() {
    m_anchor = m_caret;
    update();
}

void TTextLine::end(bool mark) {
    MoveCaret(static_cast<int>(m_text.size()), mark);
}

QSize TTextLine::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {17 * metrics.horizontalAdvance(u'x') + 2 * kHorizontalMargin,
            metrics.height() + 2 * kVerticalMargin + 6};
}

QSize TTextLine::minimumSizeHint() const {
    return {2 * kHorizontalMargin + 10, fontMetrics().height() + 2 * kVerticalMargin};
}

// The rectangle the text is drawn in. Scrolling, painting and mouse hits all take it from here, so
// that they agree on where the first shown character stands.
QRect TTextLine::TextArea() const {
    QRect area = rect();
    if (m_frame) {
        QStyleOptionFrame panel;
        panel.initFrom(this);
        panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
        area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    }
    return area.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

void TTextLine::LayOutShownPart(QTextLayout& layout) const {
    // Positions in this layout count from m_first: painting subtracts it and the mouse handlers
    // add it back. The marks must therefore stand one for one for the characters they replace.
    layout.setText(WithLineBreakMarks(m_text.mid(m_first, MostShown(TextArea().width()))));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

// Changes m_first as little as it can when the caret is already in view or to the left of the
// stretch; otherwise it puts the caret near the right edge, with as much text before it as fits.
void TTextLine::KeepCaretShown() {
    const int width = TextArea().width();
    const QFontMetrics metrics = fontMetrics();
    if (m_caret < m_first) {
        m_first = m_caret;
        return;
    }
    const int between = m_caret - m_first;
    // The count is tested first, so a far jump of the caret never measures the long text between.
    // The width must stay strictly below the box's, which leaves a pixel for the caret.
    if (between <= MostShown(width) &&
        metrics.horizontalAdvance(m_text.mid(m_first, between)) < width) {
        return;
    }
    // The most characters before the caret that fit, found by halving: only
    // the characters near the caret are ever measured.
    int low = 0;
    int high = std::min(m_caret, MostShown(width));
    while (low < high) {
        // Rounded up, or the loop would not end: with low 3 and high 4, rounding down would try 3
        // again and again.
        const int middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(m_text.mid(m_caret - middle, middle)) < width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // With the caret at 100 and 7 characters fitting before it, the stretch starts at 93.
    m_first = m_caret - low;
    if (m_first > 0 && m_first < m_text.size() && IsLowSurrogate(m_text.at(m_first))) {
        // Starting on half a pair would draw a broken character. Going forward drops that half;
        // going back would add width that was not found to fit.
        ++m_first;
    }
}

void TTextLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = rect();
    panel.lineWidth =
        m_frame ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (m_frame) {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    } else {
        painter.fillRect(rect(), palette().base());
    }

    const QRect area = TextArea();
    // The stretch is usually longer than the box is wide; unclipped, its last characters would run
    // over the margin and frame.
    painter.setClipRect(area);
    QTextLayout layout;
    LayOutShownPart(layout);
    const QPointF origin(area.left(), area.top() + (area.height() - fontMetrics().height()) / 2);
    QList<QTextLayout::FormatRange> selections;
    // The selection in the layout's own positions. With anchor 5, caret 30 and m_first 20 it
    // becomes 0 to 10: the part to the left of the box is cut off. When it ends just where the
    // stretch starts, to is 0 and nothing is highlighted.
    const int from = std::max(std::min(m_anchor, m_caret) - m_first, 0);
    const int to = std::max(m_anchor, m_caret) - m_first;
    if (hasSelectedText() && to > 0) {
        QTextLayout::FormatRange selected;
        selected.start = from;
        selected.length = to - from;
        selected.format.setBackground(palette().highlight());
        selected.format.setForeground(palette().highlightedText());
        selections.append(selected);
    }
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, origin, selections);
    if (hasFocus() && m_caretShown) {
        layout.drawCursor(&painter, origin, m_caret - m_first);
    }
}

// Puts inserted in place of the selection, or at the caret when there is none, and leaves the
// caret behind it. In "hello" with 1 to 3 selected, "XYZ" gives "hXYZlo" and caret 4. The signal
// goes out last, when text, caret and scroll position already agree.
void TTextLine::Replace(const QString& inserted) {
    const int from = std::min(m_anchor, m_caret);
    const int length = std::abs(m_caret - m_anchor);
    // A paste over the whole text shares the pasted characters.
    if (length == m_text.size()) {
        // An empty text comes here too, 0 being equal to 0.
        m_text = inserted;
    } else {
        m_text.replace(from, length, inserted);
    }
    m_anchor = m_caret = from + static_cast<int>(inserted.size());
    KeepCaretShown();
    RestartBlink();
    update();
    emit textEdited(m_text);
}

void TTextLine::Erase(bool before) {
    if (!hasSelectedText()) {
        if ((before && m_caret == 0) || (!before && m_caret == m_text.size())) {
            return;
        }
        // Selects the one character to erase, so that Replace removes it. Backspace with the caret
        // at 3 puts the anchor at 2; a surrogate pair is selected whole.
        m_anchor = Step(m_caret, !before, false);
    }
    Replace(QString());
}

// Returns the position one character or one word away, without moving the caret.
int TTextLine::Step(int position, bool right, bool words) const {
    const int size = static_cast<int>(m_text.size());
    auto next = [&](int p) {
        p += right ? 1 : -1;
        // With a pair at 2 and 3, a step right from 2 goes to 4 and a step left from 4 goes to 2.
        // The range test comes first because at() must not be given the text's end.
        if (p > 0 && p < size && IsLowSurrogate(m_text.at(p))) {
            p += right ? 1 : -1;
        }
        return std::clamp(p, 0, size);
    };
    if (!words) {
        return next(position);
    }
    // A word move passes blanks, then the word: to the next word's start
    // going right, to this or the previous word's start going left.
    auto blankAt = [&](int p) { return m_text.at(p).isSpace(); };
    int p = position;
    // In "ab  cd" a move right from 1 passes the rest of the word to 2, then the blanks to 4. A
    // move left from 4 passes the blanks to 2, then the word to 0.
    if (right) {
        while (p < size && !blankAt(p)) {
            p = next(p);
        }
        while (p < size && blankAt(p)) {
            p = next(p);
        }
    } else {
        while (p > 0 && blankAt(p - 1)) {
            p = next(p);
        }
        while (p > 0 && !blankAt(p - 1)) {
            p = next(p);
        }
    }
    return p;
}

// Positions beyond either end are clamped. With mark the anchor stays, so the selection grows or
// shrinks; without it the selection collapses at the caret.
void TTextLine::MoveCaret(int position, bool mark) {
    m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (!mark) {
        m_anchor = m_caret;
    }
    KeepCaretShown();
    RestartBlink();
    update();
}

void TTextLine::copy() const {
    // With nothing selected the clipboard keeps what it holds.
    if (hasSelectedText()) {
        QApplication::clipboard()->setText(selectedText());
    }
}

void TTextLine::cut() {
    if (hasSelectedText()) {
        // Copy first: Replace drops the selection.
        copy();
        Replace(QString());
    }
}

void TTextLine::paste() {
    // One line: a pasted line break would end it, so it goes.
    QString pasted = QApplication::clipboard()->text();
    // Removing the returns first turns "a\r\nb" into "a b", with a single blank.
    pasted.remove(u'\r');
    pasted.replace(u'\n', u' ');
    if (!pasted.isEmpty() || hasSelectedText()) {
        Replace(pasted);
    }
}

void TTextLine::del() {
    Erase(false);
}

// Shortcuts are matched before the key's text is looked at. Handled keys reach the accept at the
// end; Enter and unknown keys return earlier, ignored, so that Qt offers them to the parent
// widget.
void TTextLine::keyPressEvent(QKeyEvent* event) {
    const int size = static_cast<int>(m_text.size());
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        // Whoever holds the box may act on Enter as well, as on a line edit's.
        event->ignore();
        return;
    } else if (event == QKeySequence::MoveToPreviousChar ||
               event == QKeySequence::SelectPreviousChar) {
        const bool mark = event == QKeySequence::SelectPreviousChar;
        // A plain arrow with a selection goes to the selection's end on that side instead of
        // stepping: with 2 to 5 selected, Left goes to 2 and Right to 5.
        MoveCaret(
            hasSelectedText() && !mark ? std::min(m_anchor, m_caret) : Step(m_caret, false, false),
            mark);
    } else if (event == QKeySequence::MoveToNextChar || event == QKeySequence::SelectNextChar) {
        const bool mark = event == QKeySequence::SelectNextChar;
        MoveCaret(
            hasSelectedText() && !mark ? std::max(m_anchor, m_caret) : Step(m_caret, true, false),
            mark);
    } else if (event == QKeySequence::MoveToPreviousWord ||
               event == QKeySequence::SelectPreviousWord) {
        MoveCaret(Step(m_caret, false, true), event == QKeySequence::SelectPreviousWord);
    } else if (event == QKeySequence::MoveToNextWord || event == QKeySequence::SelectNextWord) {
        MoveCaret(Step(m_caret, true, true), event == QKeySequence::SelectNextWord);
    } else if (event == QKeySequence::MoveToStartOfLine ||
               event == QKeySequence::MoveToStartOfBlock) {
        MoveCaret(0, false);
    } else if (event == QKeySequence::SelectStartOfLine ||
               event == QKeySequence::SelectStartOfBlock) {
        MoveCaret(0, true);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
        MoveCaret(size, false);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
        MoveCaret(size, true);
    } else if (event->key() == Qt::Key_Backspace) {
        Erase(true);
    } else if (event == QKeySequence::Delete) {
        Erase(false);
    } else {
        const QString typed = event->text();
        // The isEmpty test is needed because all_of is true of an empty text, which keys such as
        // the function keys give.
        const bool printable =
            !typed.isEmpty() &&
            std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); }) &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!printable) {
            event->ignore();
            return;
        }
        Replace(typed);
    }
    event->accept();
}

void TTextLine::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QTextLayout layout;
    LayOutShownPart(layout);
    // The layout's answer counts from m_first: a hit at 3 in a stretch starting at 20 is position
    // 23.
    const int at = layout.lineAt(0).xToCursor(event->position().x() - TextArea().left());
    MoveCaret(m_first + at, event->modifiers() & Qt::ShiftModifier);
}

void TTextLine::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    QTextLayout layout;
    LayOutShownPart(layout);
    const int at = layout.lineAt(0).xToCursor(event->position().x() - TextArea().left());
    // Marking keeps the anchor where the press put it, so the selection follows the pointer.
    MoveCaret(m_first + at, true);
}

void TTextLine::focusInEvent(QFocusEvent* event) {
    RestartBlink();
    update();
    QWidget::focusInEvent(event);
}

void TTextLine::focusOutEvent(QFocusEvent* event) {
    // An unfocused box draws no caret, so its timer need not go on waking it.
    m_blink.stop();
    m_caretShown = false;
    update();
    QWidget::focusOutEvent(event);
}

// Shows the caret at once and starts its time anew, so it stays visible while typing or moving.
void TTextLine::RestartBlink() {
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0) {
        // The flash time covers one whole cycle, shown and hidden: 1000 ms means a change every
        // 500. At zero or below the caret stays on.
        m_blink.start(flash / 2, this);
    } else {
        m_blink.stop();
    }
}

void TTextLine::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_blink.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    update();
}

void TTextLine::inputMethodEvent(QInputMethodEvent* event) {
    // Committed text goes in like typed text, replacing the selection; an event without any leaves
    // the text alone.
    if (!event->commitString().isEmpty()) {
        Replace(event->commitString());
    }
    event->accept();
}
