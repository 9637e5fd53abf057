/*
 * Turns menu, shortcut and tool bar actions into style, format and layout changes on the selected
 * cells, and keeps the buttons in step with the current cell. Most style commands pass a small
 * edit function to EditSelection, which applies it to the selection through the document; borders,
 * merging, freezing and clearing build their own changes. ShowCurrent is the way back: it runs
 * after commands, when the current cell moves, when many cells change and when the undo history
 * steps. The last colours and border kind chosen are remembered, so that the plain buttons can
 * apply them again.
 */
#include "StyleCommands.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QToolBar>
#include <QUndoStack>
#include <optional>
#include <utility>
#include <vector>

#include "FontBoxes.h"
#include "FormatCellsDialog.h"
#include "Settings.h"
#include "StylePalette.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "grid/StyleLooks.h"
#include "sheet/TextBlock.h"

namespace {

// Whether the formatting tool bar shows, in the settings file.
const char* const kToolBarShownKey = "view/formattingToolBar";

}  // namespace

// The order matters: the actions come first, as the palettes take their names and set their icons,
// then the tool bar and font boxes, then the signals that lead to ShowCurrent, which uses all of
// them.
TStyleCommands::TStyleCommands(QMainWindow& window, TSheetDocument& document, TStringGrid& grid)
    : QObject(&window),
      m_window(window),
      m_document(document),
      m_grid(grid),
      m_fontColor(OpaqueColor(0xFF0000)),
      m_fillColor(OpaqueColor(0xFFFF00)) {
    Bold = Make(tr("&Bold"), "actBold", QKeySequence::Bold, true);
    Italic = Make(tr("&Italic"), "actItalic", QKeySequence::Italic, true);
    Underline = Make(tr("&Underline"), "actUnderline", QKeySequence::Underline, true);
    Strike = Make(tr("&Strike-out"), "actStrike", {}, true);
    FontColor = Make(tr("Font &Colour"), "actFontColor", {}, false);
    FillColor = Make(tr("&Fill Colour"), "actFillColor", {}, false);
    Borders = Make(tr("Bo&rders"), "actBorders", {}, false);
    AlignLeft = Make(tr("Align &Left"), "actAlignLeft", {}, true);
    AlignCenter = Make(tr("Align C&entre"), "actAlignCenter", {}, true);
    AlignRight = Make(tr("Align &Right"), "actAlignRight", {}, true);
    WrapText = Make(tr("&Wrap Text"), "actWrapText", {}, true);
    MergeCells = Make(tr("&Merge Cells"), "actMergeCells", {}, true);
    FreezePanes = Make(tr("Free&ze Panes"), "actFreezePanes", {}, true);
    ClearFormatting = Make(tr("Clear &Formatting"), "actClearFormatting", {}, false);
    FormatCells = Make(tr("Format C&ells..."), "actFormatCells", QKeySequence("Ctrl+1"), false);

    // The commands hang on triggered, not toggled: setChecked emits toggled alone, so ShowCurrent
    // can set the checks without running a command again.
    connect(Bold, &QAction::triggered, this, [this] { Toggle(Bold, &TCellStyle::Bold); });
    connect(Italic, &QAction::triggered, this, [this] { Toggle(Italic, &TCellStyle::Italic); });
    connect(Underline, &QAction::triggered, this,
            [this] { Toggle(Underline, &TCellStyle::Underline); });
    connect(Strike, &QAction::triggered, this, [this] { Toggle(Strike, &TCellStyle::Strike); });
    connect(WrapText, &QAction::triggered, this, [this] { Toggle(WrapText, &TCellStyle::Wrap); });
    connect(AlignLeft, &QAction::triggered, this, [this] { Align(HorizontalAlign::Left); });
    connect(AlignCenter, &QAction::triggered, this, [this] { Align(HorizontalAlign::Center); });
    connect(AlignRight, &QAction::triggered, this, [this] { Align(HorizontalAlign::Right); });
    connect(FontColor, &QAction::triggered, this, [this] {
        const TStyleColor color = m_fontColor;
        EditSelection(tr("Font Colour"), [color](TCellStyle& style) { style.TextColor = color; });
    });
    connect(FillColor, &QAction::triggered, this, [this] {
        const TStyleColor color = m_fillColor;
        EditSelection(tr("Fill Colour"), [color](TCellStyle& style) { style.FillColor = color; });
    });
    // The button itself repeats m_borders, the kind last picked from its menu, which is All until
    // one is picked.
    connect(Borders, &QAction::triggered, this, [this] { SetBorders(m_borders); });
    connect(MergeCells, &QAction::triggered, this, &TStyleCommands::Merge);
    connect(FreezePanes, &QAction::triggered, this, &TStyleCommands::Freeze);
    connect(ClearFormatting, &QAction::triggered, this, &TStyleCommands::ClearAll);
    connect(FormatCells, &QAction::triggered, this, &TStyleCommands::AskFormatCells);

    // The palette gets the address of the remembered colour, the same field the button's own
    // handler above reads, so a colour picked there is what the next plain click applies.
    FontColor->setMenu(Palette(FontColor, &m_fontColor, &TCellStyle::TextColor, tr("Font Colour")));
    FillColor->setMenu(Palette(FillColor, &m_fillColor, &TCellStyle::FillColor, tr("Fill Colour")));
    auto* borders = new QMenu(&m_window);
    borders->setObjectName("menuBorders");
    const std::pair<QString, TBorders> kinds[] = {{tr("&All Borders"), TBorders::All},
                                                  {tr("&Outline"), TBorders::Outline},
                                                  {tr("&Bottom Border"), TBorders::Bottom},
                                                  {tr("&No Borders"), TBorders::None}};
    for (const auto& [text, kind] : kinds) {
        // The kind is copied into the handler, since the loop's array is gone by the time the menu
        // is used.
        connect(borders->addAction(text), &QAction::triggered, this, [this, kind = kind] {
            m_borders = kind;
            SetBorders(kind);
        });
    }
    Borders->setMenu(borders);

    m_toolBar = new QToolBar(tr("Formatting"), &m_window);
    m_toolBar->setObjectName("tbFormatting");
    m_toolBar->addActions({Bold, Italic, Underline, Strike});
    m_toolBar->addSeparator();
    m_toolBar->addActions({FontColor, FillColor, Borders});
    m_toolBar->addSeparator();
    m_toolBar->addActions({AlignLeft, AlignCenter, AlignRight, WrapText});
    m_toolBar->addSeparator();
    m_toolBar->addActions({MergeCells, FreezePanes, ClearFormatting});
    m_toolBar->addSeparator();
    // The font boxes change styles through this callback, so their edits take the same path as the
    // buttons': editor committed, selection edited, checks refreshed.
    m_fontBoxes =
        new TFontBoxes(*m_toolBar, m_grid,
                       [this](const QString& label, const std::function<void(TCellStyle&)>& edit) {
                           EditSelection(label, edit);
                       });
    m_window.addToolBar(m_toolBar);
    // The window's controls keep their places under the menu bar until the
    // user shows the tool bar; the choice is kept for the next start.
    m_toolBar->setVisible(GridcalcSettings()->value(kToolBarShownKey, false).toBool());
    QAction* toggle = m_toolBar->toggleViewAction();
    toggle->setObjectName("actFormattingToolBar");
    toggle->setText(tr("Formatting &Tool Bar"));
    // Just the user's own click on the toggle is stored. The setVisible above, or the bar being
    // hidden along with its window, does not trigger the action and so cannot overwrite the
    // choice.
    connect(toggle, &QAction::triggered, this,
            [](bool shown) { GridcalcSettings()->setValue(kToolBarShownKey, shown); });

    connect(m_grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TStyleCommands::ShowCurrent);
    // A sheet opened, recovered or emptied changes every cell at once, the
    // current one's style with them.
    connect(m_grid.model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                // A change of one cell is passed over here; steps in the undo history reach
                // ShowCurrent through indexChanged below.
                if (first != last) {
                    ShowCurrent();
                }
            });
    const QMetaObject::Connection steps = connect(
        &m_document.UndoStack(), &QUndoStack::indexChanged, this, &TStyleCommands::ShowCurrent);
    // The window's controls go before its document, whose history clears as
    // it goes: no step may then ask the gone grid for its current cell.
    connect(&m_grid, &QObject::destroyed, this, [steps] { QObject::disconnect(steps); });
    ShowCurrent();
}

QAction* TStyleCommands::Make(const QString& text, const char* name, const QKeySequence& key,
                              bool checkable) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setCheckable(checkable);
    // A shortcut works only while its action belongs to a widget, so each action is added to the
    // window itself, whether or not a menu or the tool bar shows it.
    m_window.addAction(action);
    return action;
}

void TStyleCommands::AddToolBarTo(QMenu& menu) {
    menu.addSeparator();
    menu.addAction(m_toolBar->toggleViewAction());
}

void TStyleCommands::AddTo(QMenu& menu) {
    menu.addSeparator();
    menu.addActions({Bold, Italic, Underline, Strike, FontColor, FillColor, Borders});
    menu.addSeparator();
    menu.addActions({AlignLeft, AlignCenter, AlignRight, WrapText, MergeCells, FreezePanes});
    menu.addSeparator();
    menu.addActions({FormatCells, ClearFormatting, m_toolBar->toggleViewAction()});
}

// The open editor is committed before the styles and the selection are read. The closing
// ShowCurrent is needed because a click has already flipped a checkable action's check, which may
// not match the cell's style now.
void TStyleCommands::EditSelection(const QString& label,
                                   const std::function<void(TCellStyle&)>& edit) {
    m_grid.CommitEditor();
    m_document.ChangeStyles(m_document.Sheet().Styles().Edited(m_grid.Selection(), edit), label);
    ShowCurrent();
}

// The current cell alone decides: if it is bold and the rest of the selection is not, on is false
// and every selected cell ends up not bold. The undo label is the action's text without its
// mnemonic mark, so "&Bold" gives "Bold"; text() returns a copy, so the menu keeps its mark.
void TStyleCommands::Toggle(QAction* action, bool TCellStyle::*flag) {
    // On, unless the current cell is so already: the whole selection follows.
    const bool on = !(m_document.Sheet().Styles().At(m_grid.Col(), m_grid.Row()).*flag);
    EditSelection(action->text().remove('&'), [flag, on](TCellStyle& style) { style.*flag = on; });
}

// Choosing the alignment the current cell already has returns the selection to General, so each of
// the three buttons also switches itself off. They are in no exclusive group; ShowCurrent is what
// unchecks the other two.
void TStyleCommands::Align(HorizontalAlign align) {
    const bool already =
        m_document.Sheet().Styles().At(m_grid.Col(), m_grid.Row()).Horizontal == align;
    const HorizontalAlign set = already ? HorizontalAlign::General : align;
    EditSelection(tr("Align"), [set](TCellStyle& style) { style.Horizontal = set; });
}

// Rewrites the selection's style spans with new sides. A span is a run of rows in one column
// sharing a style, so rows that need different sides must first become spans of their own.
void TStyleCommands::SetBorders(TBorders borders) {
    m_grid.CommitEditor();
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    const TBorder thin{BorderLine::Thin, kAutomaticColor};
    std::vector<TStyleSpan> spans;
    for (const TStyleSpan& span : m_document.Sheet().Styles().Spans(block)) {
        // The block's first and last rows take their own sides, so a span
        // is cut at them.
        std::vector<std::pair<int, int>> pieces;
        int first = span.First;
        // For a block of rows 2 to 9, a span over all of it becomes 2, 3 to 8 and 9. With rows 2
        // to 3 it becomes 2 and 3, the second through the else branch. A span of one row is never
        // cut, and in a block one row high it counts as both top and bottom.
        if (first == block.Top && span.Last > first) {
            pieces.emplace_back(first, first);
            ++first;
        }
        if (span.Last == block.Bottom && span.Last > first) {
            pieces.emplace_back(first, span.Last - 1);
            pieces.emplace_back(span.Last, span.Last);
        } else {
            pieces.emplace_back(first, span.Last);
        }
        for (const auto& [top, bottom] : pieces) {
            TStyleSpan piece{span.Col, top, bottom, span.Style};
            TCellStyle& style = piece.Style;
            const bool outline = borders == TBorders::Outline;
            switch (borders) {
                case TBorders::All:
                    style.Left = style.Right = style.Top = style.Bottom = thin;
                    break;
                case TBorders::None:
                    style.Left = style.Right = style.Top = style.Bottom = {};
                    break;
                case TBorders::Outline:
                case TBorders::Bottom:
                    // After the cutting, a piece that ends at the block's bottom or starts at its
                    // top is a single row, so the line lands on the edge row alone. Sides not
                    // named here keep the borders they had: Bottom adds one line, and Outline
                    // leaves the inner lines as they are.
                    if (bottom == block.Bottom) {
                        style.Bottom = thin;
                    }
                    if (outline && top == block.Top) {
                        style.Top = thin;
                    }
                    if (outline && span.Col == block.Left) {
                        style.Left = thin;
                    }
                    if (outline && span.Col == block.Right) {
                        style.Right = thin;
                    }
                    break;
            }
            spans.push_back(std::move(piece));
        }
    }
    // No ShowCurrent is called for here, as no button shows the state of the borders.
    m_document.ChangeStyles(spans, tr("Borders"));
}

// Merges the selection, or takes an existing merge away. The click has already flipped the
// action's check, so each early return calls ShowCurrent to set it back to what the layout says.
void TStyleCommands::Merge() {
    m_grid.CommitEditor();
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    TSheetLayout layout = m_document.Sheet().Layout();
    const std::optional<uniFonksiyon::CellBlock> merged =
        layout.MergedAt(m_grid.Col(), m_grid.Row());
    const bool single = block.Left == block.Right && block.Top == block.Bottom;
    // Unmerges when one cell is selected inside a merged block, or when the selection is exactly
    // that block. A selection that reaches beyond the merged block goes on to be merged as a
    // whole.
    if (merged && (single || *merged == block)) {
        // The merge is undone by merging a block of one cell, its own top-left one.
        layout.Merge({merged->Left, merged->Top, merged->Left, merged->Top});
        m_document.ChangeLayout(layout, tr("Unmerge Cells"));
        ShowCurrent();
        return;
    }
    if (single) {
        ShowCurrent();
        return;
    }
    // Only the top-left cell's text shows in a merged block: the others'
    // go, once the user agrees.
    int texts = 0;
    for (int col = block.Left; col <= block.Right; ++col) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            texts += m_document.Sheet().Stored(col, row).empty() ? 0 : 1;
        }
    }
    // Nothing is lost when the block has no text, or when its only text is in the top-left cell. A
    // single text anywhere else still counts as a loss: with text just in B3 of B2:C3, texts is 1
    // but B2 is empty, so the user is asked.
    const bool topLeftOnly =
        texts == 0 || (texts == 1 && !m_document.Sheet().Stored(block.Left, block.Top).empty());
    if (!topLeftOnly) {
        QMessageBox box(QMessageBox::Question, tr("Merge Cells"),
                        tr("Only the top-left cell's text is kept in merged cells; the other "
                           "texts are emptied. Merge the cells?"),
                        QMessageBox::Yes | QMessageBox::No, &m_window);
        box.setObjectName("MergeCellsBox");
        if (box.exec() != QMessageBox::Yes) {
            ShowCurrent();
            return;
        }
    }
    layout.Merge(block);
    // The macro makes emptying the texts and changing the layout one undo step. It opens only
    // after the user has agreed, so answering No leaves the history untouched, and no return may
    // come between here and endMacro.
    m_document.UndoStack().beginMacro(tr("Merge Cells"));
    if (!topLeftOnly) {
        // The block is sized columns by rows and filled row by row, so the row loop must stay
        // outermost. Texts are copied out of the sheet before Change replaces them.
        TTextBlock emptied(block.Right - block.Left + 1, block.Bottom - block.Top + 1);
        for (int row = block.Top; row <= block.Bottom; ++row) {
            for (int col = block.Left; col <= block.Right; ++col) {
                emptied.Push(col == block.Left && row == block.Top
                                 ? std::string(m_document.Sheet().Stored(col, row))
                                 : std::string());
            }
        }
        m_document.Change(emptied, block.Left, block.Top, tr("Merge Cells"));
    }
    m_document.ChangeLayout(layout, tr("Merge Cells"));
    // Closing the macro moves the history's index, and indexChanged then runs ShowCurrent, so this
    // path needs no call of its own.
    m_document.UndoStack().endMacro();
    m_grid.Select(block.Left, block.Top, block.Right, block.Bottom);
}

// Any frozen row or column means the command unfreezes both. Otherwise the current cell sets the
// split: at column 3, row 4, three rows and two columns are frozen.
void TStyleCommands::Freeze() {
    TSheetLayout layout = m_document.Sheet().Layout();
    if (layout.FrozenRows != 0 || layout.FrozenColumns != 0) {
        layout.FrozenRows = layout.FrozenColumns = 0;
        m_document.ChangeLayout(layout, tr("Unfreeze Panes"));
    } else {
        // The lines above and left of the current cell stay in view.
        layout.FrozenRows = m_grid.Row() - 1;
        layout.FrozenColumns = m_grid.Col() - 1;
        m_document.ChangeLayout(layout, tr("Freeze Panes"));
    }
    // With the current cell at column 1, row 1 both counts are 0 and nothing is frozen, yet the
    // click has checked the action; this unchecks it.
    ShowCurrent();
}

// Styles and number formats are kept apart in the sheet, so both are reset, within one macro to
// make a single undo step. Formats need one span per column, each as high as the block. The cells'
// texts are not touched.
void TStyleCommands::ClearAll() {
    m_grid.CommitEditor();
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    std::vector<TFormatSpan> formats;
    for (int col = block.Left; col <= block.Right; ++col) {
        formats.push_back({col, block.Top, block.Bottom, TCellFormat::General()});
    }
    m_document.UndoStack().beginMacro(tr("Clear Formatting"));
    m_document.ChangeStyles(
        m_document.Sheet().Styles().Edited(block, [](TCellStyle& style) { style = {}; }),
        tr("Clear Formatting"));
    m_document.ChangeFormats(formats, tr("Clear Formatting"));
    m_document.UndoStack().endMacro();
}

// The dialog starts from the current cell's format and style, and these also serve as the base for
// telling what the user changed. Cancelling leaves the formats and styles as they were.
void TStyleCommands::AskFormatCells() {
    m_grid.CommitEditor();
    const int col = m_grid.Col();
    const int row = m_grid.Row();
    const TCellFormat& format = m_document.Sheet().Formats().SetFormat(col, row);
    const TCellStyle style = m_document.Sheet().Styles().At(col, row);
    TFormatCellsDialog dialog(format, style, m_grid.font(), &m_window);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const uniFonksiyon::CellBlock block = m_grid.Selection();
    const TCellFormat chosen = dialog.Format();
    std::vector<TFormatSpan> formats;
    // The format is spread over the selection only if it differs from the current cell's.
    // Otherwise formats stays empty, and a selection with mixed formats keeps them when the user
    // changed only, say, the font.
    if (chosen != format) {
        for (int c = block.Left; c <= block.Right; ++c) {
            formats.push_back({c, block.Top, block.Bottom, chosen});
        }
    }
    const TCellStyle to = dialog.Style();
    // Both the style before and the style after the dialog are passed along with each cell's own,
    // so that the changes can be carried over instead of the current cell's whole style.
    const std::vector<TStyleSpan> styles = m_document.Sheet().Styles().Edited(
        block, [&](TCellStyle& cell) { cell = WithChanges(cell, style, to); });
    m_document.ChangeWithLooks(TTextBlock(), block.Left, block.Top, formats, styles,
                               tr("Format Cells"));
    ShowCurrent();
}

// The member pointer lets one function serve both text and fill colour. The action must already
// have its object name, as the menu's and the entries' names are built from it, with spaces
// removed from the colour's name.
QMenu* TStyleCommands::Palette(QAction* action, TStyleColor* current,
                               TStyleColor TCellStyle::*field, const QString& label) {
    auto* menu = new QMenu(&m_window);
    menu->setObjectName(action->objectName() + "Palette");
    action->setIcon(Swatch(*current));
    for (const TPaletteColor& entry : kPalette) {
        QAction* choice = menu->addAction(Swatch(entry.Color), tr(entry.Name));
        choice->setObjectName(action->objectName() + "_" + QString(entry.Name).remove(' '));
        // The pointers, label and colour are captured by copy, because the handler outlives this
        // call. current points to a field of this object, which is also the connection's context,
        // so the handler cannot run after that field is gone.
        connect(choice, &QAction::triggered, this, [=, this, color = entry.Color] {
            *current = color;
            action->setIcon(Swatch(color));
            EditSelection(label, [field, color](TCellStyle& style) { style.*field = color; });
        });
    }
    return menu;
}

// Reads everything afresh from the document, so it may be called at any time once the font boxes
// exist. The merge check is on for any cell inside a merged block, while the freeze check speaks
// for the whole sheet and does not depend on the current cell.
void TStyleCommands::ShowCurrent() {
    const TCellStyle& style = m_document.Sheet().Styles().At(m_grid.Col(), m_grid.Row());
    const TSheetLayout& layout = m_document.Sheet().Layout();
    Bold->setChecked(style.Bold);
    Italic->setChecked(style.Italic);
    Underline->setChecked(style.Underline);
    Strike->setChecked(style.Strike);
    WrapText->setChecked(style.Wrap);
    AlignLeft->setChecked(style.Horizontal == HorizontalAlign::Left);
    AlignCenter->setChecked(style.Horizontal == HorizontalAlign::Center);
    AlignRight->setChecked(style.Horizontal == HorizontalAlign::Right);
    MergeCells->setChecked(layout.MergedAt(m_grid.Col(), m_grid.Row()).has_value());
    FreezePanes->setChecked(layout.FrozenRows != 0 || layout.FrozenColumns != 0);
    m_fontBoxes->Show(style);
}
