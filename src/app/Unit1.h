// The spreadsheet window: the cell-name box, the caption "fx=", the formula
// box and the grid below them; the headers and the formula store; and the
// grid's six handlers that keep each cell's stored text apart from what the
// cell shows and evaluate formulas.
#pragma once

#include <QWidget>
#include <string>

#include "FormulaStore.h"

class QLabel;
class QLineEdit;
class TStringGrid;
class TTextLine;
struct TGridDrawState;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TStringGrid* ExcelGrid = nullptr;
    QLineEdit* edHucre = nullptr;
    TTextLine* edFormul = nullptr;  // holds texts of any length
    QLabel* Label1 = nullptr;

    // Writes the column labels and row numbers into the headers and makes
    // the formula store a copy of the grid's texts.
    void FormCreate(QObject* Sender);
    void ExcelGridClick(TStringGrid* Sender);
    void ExcelGridSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void ExcelGridGetEditText(TStringGrid* Sender, int ACol, int ARow, std::string& Value);
    void ExcelGridKeyDown(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ExcelGridSetEditText(TStringGrid* Sender, int ACol, int ARow, const std::string& Value);
    void ExcelGridDrawCell(TStringGrid* Sender, int ACol, int ARow, const QRect& Rect,
                           TGridDrawState State);

    // The decimal separator of the user's locale, as results are written.
    char DecimalSeparator() const { return m_decimalSeparator; }

protected:
    void changeEvent(QEvent* event) override;
    // The grid and the formula box grow and shrink with the window, keeping
    // the margins they have at the starting size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupWindow();
    void setupControls();
    void bindGridEvents();
    void readDecimalSeparator();
    // Evaluates formula and writes its result, or the marker of its error,
    // into the cell; an error is then reported.
    void EvaluateInto(int ACol, int ARow, const std::string& formula);

    char m_decimalSeparator = '.';
    // The open editor's stored text as it was when the editor opened; Esc
    // puts it back.
    std::string m_storedAtOpen;
};

// The window, once created.
extern TForm1* Form1;
// Every cell's stored text: a formula cell's formula, any other cell's text.
extern TFormulaStore Formulas;
