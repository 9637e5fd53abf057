// The commands that change how the selected cells look: Bold (Ctrl+B),
// Italic (Ctrl+I), Underline (Ctrl+U), Strike-out, Font Colour and Fill
// Colour (each with a palette and "automatic"), Borders (all, outline,
// bottom, none), Align Left, Centre and Right, Wrap Text, Merge Cells,
// Freeze Panes, Clear Formatting and Format Cells... (Ctrl+1); and the formatting tool bar with the
// font boxes, hidden until asked for (and then at the next start too), whose
// buttons show the current cell's state. Each command acts on the selection
// and is one undo step.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "sheet/CellStyle.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class TFontBoxes;
class TSheetDocument;
class TStringGrid;

class TStyleCommands : public QObject {
    Q_OBJECT
public:
    // The commands over document's sheet as grid shows it; their keys are
    // window's and the tool bar is window's too.
    TStyleCommands(QMainWindow& window, TSheetDocument& document, TStringGrid& grid);

    // Adds the commands to menu, after a separator.
    void AddTo(QMenu& menu);
    // Adds the tool bar's Show/Hide to menu, after a separator.
    void AddToolBarTo(QMenu& menu);
    QToolBar* ToolBar() const { return m_toolBar; }

    QAction* Bold;
    QAction* Italic;
    QAction* Underline;
    QAction* Strike;
    QAction* FontColor;
    QAction* FillColor;
    QAction* Borders;
    QAction* AlignLeft;
    QAction* AlignCenter;
    QAction* AlignRight;
    QAction* WrapText;
    QAction* MergeCells;
    QAction* FreezePanes;
    QAction* ClearFormatting;
    QAction* FormatCells;

private:
    enum class TBorders { All, Outline, Bottom, None };

    QAction* Make(const QString& text, const char* name, const QKeySequence& key, bool checkable);
    // Makes edit to the style of every cell of the selection, one undo step.
    void EditSelection(const QString& label, const std::function<void(TCellStyle&)>& edit);
    // A toggle: on when the current cell is not yet so.
    void Toggle(QAction* action, bool TCellStyle::*flag);
    void Align(HorizontalAlign align);
    void SetBorders(TBorders borders);
    void Merge();
    void Freeze();
    void ClearAll();
    // The Format Cells dialog on the current cell; its changes go to the
    // selection, the format and the styles as one step.
    void AskFormatCells();
    // A palette of colours under action; choosing one sets it through set
    // and makes it the one the action sets next.
    QMenu* Palette(QAction* action, TStyleColor* current, TStyleColor TCellStyle::*field,
                   const QString& label);
    // The actions' checks say the current cell's style.
    void ShowCurrent();

    QMainWindow& m_window;
    TSheetDocument& m_document;
    TStringGrid& m_grid;
    QToolBar* m_toolBar = nullptr;
    TFontBoxes* m_fontBoxes = nullptr;
    TStyleColor m_fontColor;
    TStyleColor m_fillColor;
    TBorders m_borders = TBorders::All;
};
