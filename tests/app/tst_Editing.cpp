// Editing like a spreadsheet, driven with real keys and the real clipboard:
// undo and redo, copy, cut, paste, Delete, the name and formula boxes, the
// context menu, and errors that go to the status line instead of a box.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include "WindowFixture.h"
#include "app/window/SheetClipboard.h"
#include "document/SheetDocument.h"

namespace {

// Puts plain text alone on the clipboard, without the kCellsMimeType format that a copy in the
// grid adds, so a paste after this has to split the text into cells itself.
void PutOnClipboard(const QString& text) {
    QApplication::clipboard()->setText(text);
}

}  // namespace

class tst_Editing : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void undoAndRedoEveryStep();
    void undoAndRedoOfLongTexts();
    void copyPutsShownAndStoredTexts();
    void pasteFromText_data();
    void pasteFromText();
    void pasteThatDoesNotFit_data();
    void pasteThatDoesNotFit();
    void pasteGrowsTheSheet();
    void typingOnPastTheEndGrowsTheSheet();
    void cutEmptiesAtOnce();
    void fillAndPasteShiftFormulas();
    void sumOverAColumnFollowsItsCells();
    void clipboardKeysInTheEditorActOnItsText();
    void nameBox_data();
    void nameBox();
    void formulaBox_data();
    void formulaBox();
    void selectingAFailingCellOpensNoBox();
    void contextMenuHoldsTheEditActions();

private:
    // Writes a snapshot out as text for a failure message. The two cell texts go into one arg()
    // call, which fills both places at once, so a text that itself holds something like %4 is not
    // taken for a place to fill.
    static QString Describe(const TSnapshot& sheet) {
        QStringList cells;
        for (const auto& [at, texts] : sheet) {
            cells << QString("(%1,%2) shows '%3' stores '%4'")
                         .arg(at.first)
                         .arg(at.second)
                         .arg(QString::fromStdString(texts.first),
                              QString::fromStdString(texts.second));
        }
        return cells.join("; ");
    }
    // The current cell as "column,row", in the order the scripts' goto takes them: B5 is "2,5".
    QString Current() const {
        return QString("%1,%2").arg(m_form->ExcelGrid->Col()).arg(m_form->ExcelGrid->Row());
    }
    // Compares the whole sheet, shown and stored texts alike, so a change in a cell the step
    // should not have touched fails too. A failed check returns from this helper only; the calling
    // test is marked failed but runs on.
    void CompareSheet(const TSnapshot& expected, const char* when) {
        const TSnapshot actual = Snapshot();
        QVERIFY2(actual == expected,
                 qPrintable(QString("%1:\n  got      %2\n  expected %3")
                                .arg(when, Describe(actual), Describe(expected))));
    }
    // The two boxes show the current cell's name and stored text.
    void CompareBoxes() {
        const int col = m_form->ExcelGrid->Col();
        const int row = m_form->ExcelGrid->Row();
        QCOMPARE(m_form->edFormul->text(), Stored(col, row));
        // The expected name is put together from the grid's own headings: row 0 holds the column's
        // letters and column 0 the row's number, so at column 2, row 5 it is "B" and "5", B5.
        QCOMPARE(m_form->edHucre->text(), ToQString(m_form->ExcelGrid->Cells(col, 0)) +
                                              ToQString(m_form->ExcelGrid->Cells(0, row)));
    }
};

// Plays a chain of user actions, keeping the sheet before and after each, then walks back through
// them all with undo and forward again with redo. The steps build on one another: the cut of B1
// puts the 3 on the clipboard that the next step pastes into D4, and Ctrl+D later fills that 3
// down to D6. Reordering them changes what they test.
void tst_Editing::undoAndRedoEveryStep() {
    // Each step is one user action; a step's first part only moves.
    const QList<std::pair<QString, QString>> steps = {
        {"goto 1,1", "type 2; key Return"},
        {"goto 2,1", "type 3; key Down"},
        {"goto 3,1", "type =A1+B1; key Return"},
        {"goto 1,1", "key Shift+Right; key Shift+Right; key Ctrl+C; goto 1,3; key Ctrl+V"},
        {"goto 2,3", "key Shift+Down; key Delete"},
        {"goto 1,1", "key Backspace; key Return"},
        {"goto 2,1", "key Ctrl+X"},
        {"goto 4,4", "key Ctrl+V"},
        {"goto 5,5", "key Tab; key Tab; key Ctrl+A; type plain text; key Return"},
        {"goto 4,4", "key Shift+Down; key Shift+Down; key Ctrl+D"},
        {"goto 6,6", "type =1/0; key Return"},
    };
    // before[i] and after[i] are the sheet on either side of step i's action, taken once the move
    // is done, so that the difference is the action's alone.
    QList<TSnapshot> before;
    QList<TSnapshot> after;
    for (const auto& [move, act] : steps) {
        run(move);
        before << Snapshot();
        run(act);
        after << Snapshot();
        // A step that changed nothing would make its undo and redo checks pass without proving
        // anything.
        QVERIFY2(before.last() != after.last(), qPrintable("no change from " + act));
    }
    // One undo step for each action, however many cells it wrote: pasting A1:C1 into row 3 counts
    // once.
    QCOMPARE(m_form->Document->UndoStack().count(), steps.size());
    QVERIFY(m_form->isWindowModified());
    // The last step, =1/0, reports its error when typed. Clearing here leaves only what undo and
    // redo report for the check at the end.
    m_reports.clear();

    // Undo runs from the last step to the first, so undoing step i must bring back before[i].
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        run("key Ctrl+Z");
        CompareSheet(before[i], qPrintable("undo of " + steps[i].second));
        CompareBoxes();
    }
    // Back at the start: nothing more to undo, and nothing unsaved.
    QVERIFY(!m_form->Document->UndoStack().canUndo());
    // Undoing all the way returns to the state the window opened with, so the modified mark has to
    // go away by itself, with no save.
    QVERIFY(!m_form->isWindowModified());

    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Both redo shortcuts are tried in turn: Ctrl+Shift+Z for steps 0, 2, 4 and so on, Ctrl+Y
        // for the ones between.
        run(i % 2 == 0 ? "key Ctrl+Shift+Z" : "key Ctrl+Y");
        CompareSheet(after[i], qPrintable("redo of " + steps[i].second));
        CompareBoxes();
    }
    // Undo and redo put texts back; they work nothing out, so no box.
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join("; ")));
}

// The same walk back and forth as undoAndRedoEveryStep(), with texts of many thousand characters
// that come in through the cell editor and through pastes into the grid. A text shared between
// steps must not change under one step when another is undone.
void tst_Editing::undoAndRedoOfLongTexts() {
    // Texts long enough for undo steps to share them: the same text is one
    // step's after and the next one's before, and stands in two cells.
    const QString first = QString("a long text ").repeated(6000);
    // Both texts are 72,000 characters long (12 times 6000 and 18 times 4000), so their length
    // alone does not tell them apart.
    const QString second = QString("another long text ").repeated(4000);
    struct Step {
        QString clipboard;  // put there before the step, when not empty
        QString move;
        QString act;
    };
    // Without F2 the paste goes to the grid and its tabs part cells: the step at 2,4 fills B4, C4
    // and D4. The last one writes C4 and D4, where C4 already holds the second text, so only D4
    // changes, from =B2 to the first text.
    const QList<Step> steps = {
        {first, "goto 2,2", "key F2; key Ctrl+V; key Return"},
        {{}, "goto 2,2", "key F2; type x; key Down"},
        {first, "goto 3,2", "key F2; key Ctrl+V; key Return"},
        {second, "goto 3,2", "key F2; key Ctrl+V; key Up"},
        {{}, "goto 2,2", "type =1+2; key Return"},
        {first, "goto 2,2", "key F2; key Ctrl+A; key Ctrl+V; key Return"},
        {{}, "goto 3,2", "key Backspace; key Return"},
        {first + "\t" + second + "\t=B2", "goto 2,4", "key Ctrl+V"},
        {second + "\t" + first, "goto 3,4", "key Ctrl+V"},
    };
    QList<TSnapshot> before;
    QList<TSnapshot> after;
    for (const Step& step : steps) {
        if (!step.clipboard.isEmpty()) {
            PutOnClipboard(step.clipboard);
        }
        run(step.move);
        before << Snapshot();
        run(step.act);
        after << Snapshot();
        QVERIFY2(before.last() != after.last(), qPrintable("no change from " + step.act));
        CompareBoxes();
    }
    // Esc leaves a long text as it was, in the store too.
    run("goto 3,2; key F2; type y; key Esc");
    // Esc has to drop the typed y without adding an undo step; otherwise the first Ctrl+Z below
    // would undo the wrong thing and miss before[i].
    CompareSheet(after.last(), "Esc");

    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        run("key Ctrl+Z");
        CompareSheet(before[i], qPrintable("undo of " + steps[i].act));
        CompareBoxes();
    }
    for (qsizetype i = 0; i < steps.size(); ++i) {
        run("key Ctrl+Y");
        CompareSheet(after[i], qPrintable("redo of " + steps[i].act));
        CompareBoxes();
    }
}

// A copy offers two forms at once: the shown texts for other programs, and a form of the grid's
// own from which a paste gets the formulas back.
void tst_Editing::copyPutsShownAndStoredTexts() {
    run("goto 1,1; type 2; key Return; goto 2,1; type 3; key Return; goto 3,1; type =A1+B1; "
        "key Return; goto 1,2; type a\"b; key Return");
    run("goto 1,1; key Shift+Down; key Shift+Right; key Shift+Right; key Ctrl+C");
    // The clipboard owns this object, so it is read here before anything else is put on the
    // clipboard.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    // Shown texts, tab-separated, one line per row.
    QCOMPARE(data->text(), QString("2\t3\t5\na\"b\t\t\n"));
    // The text form holds only the 5 that C1 shows. The formula that the paste below brings back
    // can come only from this second format.
    QVERIFY(data->hasFormat(kCellsMimeType));

    // Pasted back, the formula comes as written, its references moved with
    // the block, and is worked out.
    run("goto 1,5; key Ctrl+V");
    // The block moved from row 1 to row 5, four rows down, so =A1+B1 becomes =A5+B5; the pasted 2
    // and 3 stand there, which gives 5.
    QCOMPARE(Stored(3, 5), QString("=A5+B5"));
    QCOMPARE(Shown(3, 5), QString("5"));
    QCOMPARE(Stored(1, 6), QString("a\"b"));
    // The pasted block is selected, its first cell current.
    QCOMPARE(Current(), QString("1,5"));
    const uniFonksiyon::CellBlock block = m_form->ExcelGrid->Selection();
    // Three columns by two rows from A5: left 1, top 5, right 3, bottom 6.
    QCOMPARE(QList<int>({block.Left, block.Top, block.Right, block.Bottom}),
             QList<int>({1, 5, 3, 6}));
    CompareBoxes();
}

// In the expected rows a "|" parts the cells, so no text here may hold one itself.
void tst_Editing::pasteFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");  // what C3 onwards store, row by row

    QTest::newRow("one line without a tab is one cell")
        << "hello world" << QStringList{"hello world"};
    QTest::newRow("tabs part cells, line ends part rows")
        << "1\t2\n3\t4" << QStringList{"1|2", "3|4"};
    QTest::newRow("a trailing line end adds no row") << "1\t2\n3\t4\n" << QStringList{"1|2", "3|4"};
    QTest::newRow("CRLF line ends") << "1\t2\r\n3\t4\r\n" << QStringList{"1|2", "3|4"};
    // Short rows are filled up to the width of the widest one: "d||" expects D4 and E4 to be empty
    // beside the d in C4.
    QTest::newRow("a short row ends in empty cells") << "a\tb\tc\nd\n"
                                                     << QStringList{"a|b|c", "d||"};
    QTest::newRow("an empty line is an empty row") << "a\n\nb" << QStringList{"a", "", "b"};
    // The quotes around the field are dropped and each doubled quote inside becomes one. The tab
    // and line end between them belong to the cell, so only the tab after the closing quote starts
    // a new cell, w.
    QTest::newRow("a quoted field keeps its tab, line end and doubled quote")
        << "\"x\ty\nz \"\"q\"\"\"\tw" << QStringList{"x\ty\nz \"q\"|w"};
    // A quote opens a quoted field only at the field's start; after the 5 it is an ordinary
    // character.
    QTest::newRow("a lone quote is a character") << "5\" pipe\tok" << QStringList{"5\" pipe|ok"};
    QTest::newRow("a formula is taken as a formula and worked out")
        << "4\t=C3*2" << QStringList{"4|=C3*2"};
}

void tst_Editing::pasteFromText() {
    QFETCH(QString, text);
    QFETCH(QStringList, rows);

    // C3 holds a text for the paste to overwrite and the undo to bring back. H8 lies outside the
    // reach of these pastes, which end at E5 at the furthest, and must stay as it is.
    run("goto 3,3; type old; key Return; goto 8,8; type keep; key Return");
    const TSnapshot start = Snapshot();
    PutOnClipboard(text);
    run("goto 3,3; key Ctrl+V");
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Splitting an empty row gives one empty text, not none, so the empty line in "a\n\nb" is
        // still checked: C4 must be empty.
        const QStringList cells = rows[row].split(u'|');
        for (qsizetype col = 0; col < cells.size(); ++col) {
            QCOMPARE(Stored(3 + static_cast<int>(col), 3 + static_cast<int>(row)), cells[col]);
        }
    }
    QCOMPARE(Stored(8, 8), QString("keep"));
    // C3 receives 4 in the same paste, so D3 shows 8 only if the formula is worked out with the
    // pasted cell already in place.
    if (text == "4\t=C3*2") {
        QCOMPARE(Shown(4, 3), QString("8"));
    }
    QVERIFY(m_reports.isEmpty());
    // The whole paste is one step.
    run("key Ctrl+Z");
    CompareSheet(start, "after undo of the paste");
}

void tst_Editing::pasteThatDoesNotFit_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reach");

    QTest::newRow("past the last column") << "goto 16383,1"
                                          << "1\t2\t3"
                                          << "would reach column XFE, past the last column";
    QTest::newRow("past the last row") << "goto 1,1048575"
                                       << "1\n2\n3\n"
                                       << "would reach row 1,048,577";
    QTest::newRow("past both") << "goto 16384,1048576"
                               << "1\t2\n3\t4"
                               << "would reach column XFE and row 1,048,577";
}

void tst_Editing::pasteThatDoesNotFit() {
    QFETCH(QString, at);
    QFETCH(QString, text);
    QFETCH(QString, reach);

    // Only past the largest sheet: a block past a smaller one grows it.
    m_form->Document->Sheet().Grow(kMaxSheetColumns, kMaxSheetRows);
    run("goto 16383,1; type keep; key Return; goto 1,1048575; type keep; key Return");
    const TSnapshot start = Snapshot();
    PutOnClipboard(text);
    run(at + "; key Ctrl+V");
    CompareSheet(start, "after a paste that does not fit");
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(reach), qPrintable(m_reports[0]));
    QVERIFY(m_reports[0].contains("nothing was pasted"));
    QCOMPARE(m_form->Document->UndoStack().count(), 2);
}

// A block pasted past the sheet's end grows the sheet, by a margin, and is
// one step like any paste.
void tst_Editing::pasteGrowsTheSheet() {
    struct Case {
        const char* at;
        const char* text;
        int col, row;  // the block's last cell, holding "3"
        int cols, rows;
    };
    const Case cases[] = {
        {"goto 1498,1", "1\t2\t3", 1500, 1, 1600, 1500},
        {"goto 1,1499", "1\n2\n3\n", 1, 1501, 1600, 1600},
    };
    for (const Case& c : cases) {
        PutOnClipboard(c.text);
        run(QString(c.at) + "; key Ctrl+V");
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
        QCOMPARE(Stored(c.col, c.row), QString("3"));
        QCOMPARE(m_form->ExcelGrid->ColCount(), c.cols);
        QCOMPARE(m_form->ExcelGrid->RowCount(), c.rows);
        run("key Ctrl+Z");
        QVERIFY(Stored(c.col, c.row).isEmpty());
    }
    QCOMPARE(Shown(1500, 0), QString("BER"));
    QCOMPARE(Shown(0, 1501), QString("1501"));
}

// Typing in the last row or column and moving on with Enter or Tab grows
// the sheet, so the next cell can be typed into.
void tst_Editing::typingOnPastTheEndGrowsTheSheet() {
    run("goto 1,1499; type last; key Down");
    QCOMPARE(m_form->ExcelGrid->Row(), 1500);
    QCOMPARE(m_form->ExcelGrid->RowCount(), 1600);
    run("type next; key Down");
    QCOMPARE(Stored(1, 1500), QString("next"));
    QCOMPARE(m_form->edHucre->text(), QString("A1501"));
    m_form->ExcelGrid->TabMovesAcross = true;
    m_form->ExcelGrid->EnterMovesDown = true;
    run("goto 1499,1; type edge; key Tab");
    QCOMPARE(m_form->ExcelGrid->Col(), 1500);
    QCOMPARE(m_form->ExcelGrid->ColCount(), 1600);
    run("goto 2,1599; type deep; key Return");
    QCOMPARE(m_form->ExcelGrid->Row(), 1600);
    QCOMPARE(m_form->ExcelGrid->RowCount(), 1700);
    // An empty cell at the end, moved from with no typing, grows nothing.
    run("goto 1599,2; key Tab");
    QCOMPARE(m_form->ExcelGrid->ColCount(), 1600);
    QCOMPARE(m_form->ExcelGrid->Col(), 1599);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

// A cut empties its cells when Ctrl+X is pressed, not when the block is pasted, and cut and paste
// are separate undo steps.
void tst_Editing::cutEmptiesAtOnce() {
    run("goto 1,1; type 7; key Return; goto 1,2; type =A1*3; key Return");
    run("goto 1,1; key Shift+Down; key Ctrl+X");
    QVERIFY(Stored(1, 1).isEmpty() && Shown(1, 1).isEmpty());
    QVERIFY(Stored(1, 2).isEmpty() && Shown(1, 2).isEmpty());
    // Pasted as a copy is: the formula's reference moves with the block.
    run("goto 3,3; key Ctrl+V");
    QCOMPARE(Stored(3, 3), QString("7"));
    // From A1 to C3 the block moves two columns and two rows, so =A1*3 becomes =C3*3 and still
    // finds the 7 that moved with it: 21.
    QCOMPARE(Stored(3, 4), QString("=C3*3"));
    QCOMPARE(Shown(3, 4), QString("21"));
    // Undo of the paste, then of the cut: the block is back where it was.
    run("key Ctrl+Z; key Ctrl+Z");
    QCOMPARE(Stored(1, 1), QString("7"));
    QCOMPARE(Stored(1, 2), QString("=A1*3"));
    QCOMPARE(Shown(1, 2), QString("21"));
    QVERIFY(Stored(3, 3).isEmpty());
}

void tst_Editing::fillAndPasteShiftFormulas() {
    run("goto 1,1; type 1; key Return; goto 1,2; type 2; key Return; goto 1,3; type 3; "
        "key Return; goto 2,1; type =A1*2; key Return; goto 3,1; type =$A$1+A1; key Return");
    const TSnapshot start = Snapshot();

    // Fill down: the top row into the rows below, references following.
    run("goto 2,1; key Shift+Right; key Shift+Down; key Shift+Down; key Ctrl+D");
    QCOMPARE(Stored(2, 2), QString("=A2*2"));
    QCOMPARE(Stored(2, 3), QString("=A3*2"));
    QCOMPARE(Shown(2, 3), QString("6"));
    QCOMPARE(Stored(3, 3), QString("=$A$1+A3"));
    QCOMPARE(Shown(3, 3), QString("4"));
    run("key Ctrl+Z");
    QVERIFY(Snapshot() == start);
    run("key Ctrl+Y");

    // Fill right: the left column into the columns beside it.
    run("goto 1,5; type =A1; key Return; goto 1,5; key Shift+Right; key Shift+Right; key Ctrl+R");
    QCOMPARE(Stored(2, 5), QString("=B1"));
    QCOMPARE(Stored(3, 5), QString("=C1"));
    QCOMPARE(Shown(3, 5), QString("2"));

    // A copied formula block pasted elsewhere: each reference moves by the
    // distance, anchored ones stay.
    run("goto 2,1; key Shift+Right; key Ctrl+C; goto 2,3; key Ctrl+V");
    QCOMPARE(Stored(2, 3), QString("=A3*2"));
    QCOMPARE(Stored(3, 3), QString("=$A$1+A3"));
    QVERIFY(m_reports.isEmpty());

    // Moved off the grid, a reference becomes #REF!, which the status line
    // names, with no box.
    run("goto 5,3; type =A1; key Return; goto 5,3; key Ctrl+C; goto 5,1; key Ctrl+V");
    QCOMPARE(Stored(5, 1), QString("=#REF!"));
    QCOMPARE(Shown(5, 1), QString("#REF!"));
    QVERIFY(m_reports.isEmpty());
    QVERIFY2(!m_form->lbStatus->text().isEmpty(), "the status line says why");
}

void tst_Editing::sumOverAColumnFollowsItsCells() {
    // Amounts typed down column B, a total below them; a text and an empty
    // cell in the range are passed over.
    run("goto 2,1; type 12.5; key Down; type 7; key Down; type rent; key Down; key Down; "
        "type 0.25; key Down; type =SUM(B1:B5); key Return");
    // 12.5 + 7 + 0.25 = 19.75. The second of the two Downs after "rent" steps over B4, which stays
    // empty.
    QCOMPARE(Shown(2, 6), QString("19.75"));
    QCOMPARE(m_form->edFormul->text(), QString("=SUM(B1:B5)"));
    // A changed amount shows in the total once F9 works the sheet out.
    run("goto 2,2; type 8; key Return; key F9");
    QCOMPARE(Shown(2, 6), QString("20.75"));
    QVERIFY(m_reports.isEmpty());
}

// While the cell editor is open, Delete and the clipboard keys belong to its text, not to the
// selected cells.
void tst_Editing::clipboardKeysInTheEditorActOnItsText() {
    // The two Lefts put the caret between 1 and 2, so Delete removes the 2 and leaves 13. Had
    // Delete reached the grid, the cell would be empty.
    run("goto 2,2; type 123; key Left; key Left; key Delete");
    QVERIFY(m_form->ExcelGrid->EditorMode());
    // The store already follows the typing while the editor is still open, before Return commits
    // it.
    QCOMPARE(Stored(2, 2), QString("13"));
    // Ctrl+A and Ctrl+C copy the editor's text, not the cell block.
    run("key Ctrl+A; key Ctrl+C");
    QCOMPARE(QApplication::clipboard()->text(), QString("13"));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(kCellsMimeType));
    // End drops the selection, so the paste adds to the text: 13 and 13 make 1313.
    run("key End; key Ctrl+V; key Return");
    QCOMPARE(Stored(2, 2), QString("1313"));
    // Typing, deleting and pasting within one editor session make a single undo step.
    QCOMPARE(m_form->Document->UndoStack().count(), 1);
}

void tst_Editing::nameBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("reported");

    QTest::newRow("B5") << "B5"
                        << "2,5" << false;
    QTest::newRow("any case: b5") << "b5"
                                  << "2,5" << false;
    QTest::newRow("the last cell, BEQ1499") << "BEQ1499"
                                            << "1499,1499" << false;
    // Each refused name expects 3,3, the cell the test starts from.
    QTest::newRow("row 0 is no cell") << "B0"
                                      << "3,3" << true;
    QTest::newRow("a column past BEQ is no cell") << "BER1"
                                                  << "3,3" << true;
    QTest::newRow("a word is no cell") << "total"
                                       << "3,3" << true;
}

void tst_Editing::nameBox() {
    QFETCH(QString, name);
    QFETCH(QString, current);
    QFETCH(bool, reported);

    // Tab leads from the grid to the name box, and Ctrl+A makes the typed name replace the one
    // shown there.
    run("goto 3,3; key Tab; key Ctrl+A; type " + name + "; key Return");
    QCOMPARE(Current(), current);
    QCOMPARE(m_reports.size(), reported ? 1 : 0);
    if (reported) {
        // Nothing moved; the name stays selected in the box to be mended.
        QCOMPARE(QApplication::focusWidget(), m_form->edHucre);
        QCOMPARE(m_form->edHucre->selectedText(), name);
        QCOMPARE(m_form->edFormul->text(), Stored(3, 3));
    } else {
        // After a jump the keyboard is back on the grid, so the next keys go to the new cell.
        QCOMPARE(QApplication::focusWidget(), m_form->ExcelGrid);
        CompareBoxes();
    }
}

void tst_Editing::formulaBox_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("status");  // no box is shown

    QTest::newRow("Enter commits a formula and works it out") << "type =A1*2; key Return"
                                                              << "8"
                                                              << "=A1*2"
                                                              << "";
    QTest::newRow("Enter commits a plain text") << "type plain; key Return"
                                                << "plain"
                                                << "plain"
                                                << "";
    QTest::newRow("Enter on an empty box empties the cell") << "key Return"
                                                            << ""
                                                            << ""
                                                            << "";
    QTest::newRow("a failing formula says why in the status line on Enter")
        << "type =A1/0; key Return"
        << "#DIV/0!"
        << "=A1/0"
        << "Floating point division by zero";
    QTest::newRow("Esc puts back what the box showed") << "type =A1*2; key Esc"
                                                       << "old"
                                                       << "old"
                                                       << "";
}

void tst_Editing::formulaBox() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, status);

    run("goto 1,1; type 4; key Return; goto 2,2; type old; key Return");
    run("goto 2,2; key Tab; key Tab; key Ctrl+A; key Backspace; " + keys);
    QCOMPARE(Shown(2, 2), shown);
    QCOMPARE(Stored(2, 2), stored);
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_form->lbStatus->text(), status);
    QCOMPARE(Current(), QString("2,2"));
    QCOMPARE(QApplication::focusWidget(), m_form->ExcelGrid);
    CompareBoxes();
}

void tst_Editing::selectingAFailingCellOpensNoBox() {
    run("goto 1,1; type 0; key Return; goto 3,1; type =5/A1; key Down");
    // Committed by moving away: no box, the move went ahead, and the status
    // line names the cell that failed until the next move.
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(Current(), QString("3,2"));
    QCOMPARE(m_form->lbStatus->text(), QString("C1: Floating point division by zero"));

    // Moving over it: the marker and the status line, no box.
    run("key Up");
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(Current(), QString("3,1"));
    QCOMPARE(Shown(3, 1), QString("#DIV/0!"));
    QCOMPARE(m_form->lbStatus->text(), QString("Floating point division by zero"));
    run("key Right");
    QVERIFY(m_form->lbStatus->text().isEmpty());
    run("key Left; key Left; key Right");
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_form->lbStatus->text(), QString("Floating point division by zero"));

    // Keys typed right after selecting it reach the cell.
    run("type 9; key Return");
    QCOMPARE(Stored(3, 1), QString("9"));
    QCOMPARE(Shown(3, 1), QString("9"));
    QVERIFY(m_form->lbStatus->text().isEmpty());
    QVERIFY(m_reports.isEmpty());
}

void tst_Editing::contextMenuHoldsTheEditActions() {
    QStringList names;
    // Set up before the event is sent, because the menu is open only while sendEvent() below runs;
    // the timer fires in that time, reads the menu and closes it. With no popup open the list
    // stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                names << action->objectName();
            }
        }
        menu->close();
    });
    QWidget* viewport = m_form->ExcelGrid->viewport();
    const QPoint at = m_form->ExcelGrid->CellRect(2, 2).center();
    // The event is sent straight to the viewport, the widget that CellRect() measures in, and
    // carries the same point in screen coordinates as well.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    // The order counts too: the names are compared as the menu lists them, with separators left
    // out.
    QCOMPARE(names, QStringList({"actionUndo", "actionRedo", "actionCut", "actionCopy",
                                 "actionPaste", "actionDelete", "actionFillDown", "actionFillRight",
                                 "actionRecalculateAll", "actInsertRows", "actDeleteRows",
                                 "actInsertColumns", "actDeleteColumns", "actSortAscending",
                                 "actSortDescending", "actFormatMenu"}));
}

// Supplies a main() that creates the QApplication, which the widgets and the clipboard need. The
// .moc file is included because a class with Q_OBJECT declared in a .cpp file has no header for
// its generated code to go with.
QTEST_MAIN(tst_Editing)
#include "tst_Editing.moc"
