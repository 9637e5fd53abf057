// A paste inside gridcalc: texts, number formats and styles as one undo
// step, made of only the parts that change, so that a paste changing
// nothing makes no step at all.
#include "SheetDocument.h"
#include "SpansChanged.h"
#include "sheet/FormulaStore.h"

namespace {

// Ends the undo stack's macro when the change leaves, even by an exception.
class TMacro {
public:
    TMacro(QUndoStack& stack, bool open, const QString& label) : m_stack(open ? &stack : nullptr) {
        if (m_stack != nullptr) {
            m_stack->beginMacro(label);
        }
    }
    ~TMacro() {
        if (m_stack != nullptr) {
            m_stack->endMacro();
        }
    }
    TMacro(const TMacro&) = delete;
    TMacro& operator=(const TMacro&) = delete;

private:
    QUndoStack* m_stack;
};

}  // namespace

TFailures TSheetDocument::ChangeWithLooks(const TTextBlock& texts, int left, int top,
                                          const std::vector<TFormatSpan>& formats,
                                          const std::vector<TStyleSpan>& styles,
                                          const QString& label) {
    bool textsChange = false;
    for (int row = 0; row < texts.Height() && !textsChange; ++row) {
        for (int col = 0; col < texts.Width() && !textsChange; ++col) {
            const std::string_view text = texts.At(col, row);
            // A formula written again is worked out afresh: a step too.
            textsChange = text != m_sheet.Stored(left + col, top + row) || BeginsWithEquals(text);
        }
    }
    const bool formatsChange = !SpansChanged(formats, [this](uniFonksiyon::CellBlock block) {
                                    return m_sheet.Formats().Spans(block);
                                }).second.empty();
    const bool stylesChange = !SpansChanged(styles, [this](uniFonksiyon::CellBlock block) {
                                   return m_sheet.Styles().Spans(block);
                               }).second.empty();
    const TMacro macro(m_undo, int(textsChange) + int(formatsChange) + int(stylesChange) > 1,
                       label);
    // The formats first, so that a text is never shown by a format not yet
    // its own.
    if (formatsChange) {
        ChangeFormats(formats, label);
    }
    if (stylesChange) {
        ChangeStyles(styles, label);
    }
    return textsChange ? Change(texts, left, top, label) : TFailures();
}
