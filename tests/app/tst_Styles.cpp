// Styles through the window, driven with real keys and the style commands:
// each command on the selected block, one undo step, the tool bar's checks
// following the current cell, and a styled sheet saved and opened again.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoStack>

#include "WindowFixture.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"

// Applies styles to selected blocks by keys, commands, tool bar boxes and the format dialog, then
// reads them back from the document as short codes. Code turns a cell's style into text such as
// "b;fill=FFDDEBF7", with an empty string for a plain cell, so one comparison also shows that
// nothing else was set. Many tests check a cell just outside the block and count undo steps, since
// a command on several cells must be a single step. Cells are given column first, counting from 1,
// while the grid widget's own calls count from 0.
class tst_Styles : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void keysToggleTheSelectedBlock_data();
    void keysToggleTheSelectedBlock();
    void commandsSetTheSelectedBlock_data();
    void commandsSetTheSelectedBlock();
    void toolBarFollowsTheCurrentCell();
    void toolBarIsShownAtTheNextStartAsLeft();
    void fontBoxesSetTheSelectedBlock();
    void mergeKeepsTheTopLeftTextAndIsOneStep();
    void rowsGrowForWrappedAndLargerTexts();
    void formatCellsChangesOnlyWhatWasChanged_data();
    void formatCellsChangesOnlyWhatWasChanged();
    void aStyledSheetIsSavedAndOpenedAgain_data();
    void aStyledSheetIsSavedAndOpenedAgain();
    void aCsvSaveSaysTheStylesGo();

private:
    const TCellStyle& Style(int col, int row) const {
        return m_form->Document->Sheet().Styles().At(col, row);
    }
    QString Code(int col, int row) const {
        return QString::fromStdString(StyleCode(Style(col, row)));
    }
    // Gives null for a name the window does not have, so a misspelt one fails at the first use.
    QAction* Action(const char* name) const { return m_form->findChild<QAction*>(name); }
};

void tst_Styles::keysToggleTheSelectedBlock_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code");
    QTest::newRow("Ctrl+B bolds") << "Ctrl+B"
                                  << "b";
    QTest::newRow("Ctrl+I slants") << "Ctrl+I"
                                   << "i";
    QTest::newRow("Ctrl+U underlines") << "Ctrl+U"
                                       << "u";
}

void tst_Styles::keysToggleTheSelectedBlock() {
    QFETCH(QString, key);
    QFETCH(QString, code);
    // The 5 in A1 is a step of its own, made first so that the undos below can be seen to stop
    // before it. The block is B2:C4.
    run("type 5; key Return; click 2,2; shiftclick 3,4; key " + key);
    for (int col = 2; col <= 3; ++col) {
        for (int row = 2; row <= 4; ++row) {
            QCOMPARE(Code(col, row), code);
        }
    }
    // A2 and B5 touch the block from outside and must stay plain.
    QCOMPARE(Code(1, 2), QString(""));
    QCOMPARE(Code(2, 5), QString(""));
    QCOMPARE(m_form->Document->UndoStack().count(), 2);  // the typing, then the style
    run("key " + key);
    QCOMPARE(Code(3, 4), QString(""));  // the key again takes it away
    // Three steps exist by now: the typing, the style set and the style taken away. The first undo
    // brings the style back and the second removes it, leaving the typing.
    run("key Ctrl+Z");
    QCOMPARE(Code(3, 4), code);
    run("key Ctrl+Z");
    QCOMPARE(Code(2, 2), QString(""));
    QCOMPARE(Stored(1, 1), QString("5"));  // the step before stays
}

void tst_Styles::commandsSetTheSelectedBlock_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("topLeft");      // B2's style after
    QTest::addColumn<QString>("bottomRight");  // C4's

    QTest::newRow("fill colour") << "actFillColor"
                                 << "fill=FFFFFF00"
                                 << "fill=FFFFFF00";
    QTest::newRow("a fill from the palette") << "actFillColor_LightBlue"
                                             << "fill=FFDDEBF7"
                                             << "fill=FFDDEBF7";
    QTest::newRow("font colour") << "actFontColor"
                                 << "color=FFFF0000"
                                 << "color=FFFF0000";
    // Each cell gets all four sides, so both corners read alike; a border drawn only round the
    // block would leave B2 without right and bottom, and C4 without left and top.
    QTest::newRow("all borders") << "actBorders"
                                 << "left=thin:00000000;right=thin:00000000;top=thin:00000000;"
                                    "bottom=thin:00000000"
                                 << "left=thin:00000000;right=thin:00000000;top=thin:00000000;"
                                    "bottom=thin:00000000";
    QTest::newRow("centred") << "actAlignCenter"
                             << "h=center"
                             << "h=center";
    QTest::newRow("wrapped") << "actWrapText"
                             << "wrap"
                             << "wrap";
}

void tst_Styles::commandsSetTheSelectedBlock() {
    QFETCH(QString, action);
    QFETCH(QString, topLeft);
    QFETCH(QString, bottomRight);
    run("click 2,2; shiftclick 3,4");
    // Looked up by the row's text and checked first, so a missing command is reported by name.
    QAction* command = m_form->findChild<QAction*>(action);
    QVERIFY2(command != nullptr, qPrintable(action));
    command->trigger();
    QCOMPARE(Code(2, 2), topLeft);
    QCOMPARE(Code(3, 4), bottomRight);
    QCOMPARE(Code(4, 4), QString(""));
    // Six cells changed, yet one step.
    QCOMPARE(m_form->Document->UndoStack().count(), 1);
    run("key Ctrl+Z");
    QCOMPARE(Code(2, 2), QString(""));
}

void tst_Styles::toolBarFollowsTheCurrentCell() {
    auto* toolBar = m_form->findChild<QToolBar*>("tbFormatting");
    QVERIFY(toolBar != nullptr);
    QVERIFY2(!toolBar->isVisible(), "hidden until asked for");
    Action("actFormattingToolBar")->trigger();
    QVERIFY(toolBar->isVisible());
    // Two separate steps, so the undo further down takes away the italic and leaves the bold.
    run("goto 2,2; key Ctrl+B; key Ctrl+I");
    QVERIFY(Action("actBold")->isChecked());
    QVERIFY(Action("actItalic")->isChecked());
    run("goto 3,3");
    QVERIFY(!Action("actBold")->isChecked());
    run("goto 2,2");
    QVERIFY(Action("actBold")->isChecked());
    run("key Ctrl+Z");
    QVERIFY(Action("actBold")->isChecked());
    QVERIFY2(!Action("actItalic")->isChecked(), "an undo shows at once");
}

void tst_Styles::toolBarIsShownAtTheNextStartAsLeft() {
    // Measured while the tool bar is still hidden, as the distance the grid must keep in every
    // later window.
    const int bottomMargin =
        m_form->centralWidget()->height() - m_form->ExcelGrid->geometry().bottom();
    // The bar starts hidden and each pass toggles it once, so the first pass shows it and the
    // second hides it again.
    for (const bool shown : {true, false}) {
        Action("actFormattingToolBar")->trigger();
        QCOMPARE(m_form->findChild<QToolBar*>("tbFormatting")->isVisible(), shown);
        CloseWindow();
        // This is a new window, so everything is looked up through m_form again; pointers into the
        // closed one must not be kept.
        OpenWindow(TKeys::AsLeft);
        QCOMPARE(m_form->findChild<QToolBar*>("tbFormatting")->isVisible(), shown);
        // The grid, scroll bars and all, still fits in the area below the
        // bar, as far from its bottom as without the bar.
        const QWidget* area = m_form->centralWidget();
        // The layout may settle only after some events, so the comparison is retried for a while
        // before it fails.
        QTRY_COMPARE(area->height() - m_form->ExcelGrid->geometry().bottom(), bottomMargin);
    }
}

// Typed into the boxes as a user does, then Return; the sheet's own family
// and size set no font of the cell's.
void tst_Styles::fontBoxesSetTheSelectedBlock() {
    Action("actFormattingToolBar")->trigger();
    auto* family = m_form->findChild<QComboBox*>("cbFontFamily");
    auto* size = m_form->findChild<QComboBox*>("cbFontSize");
    QVERIFY(family != nullptr && size != nullptr);
    const QFont sheets = m_form->ExcelGrid->font();
    // The size is written in the locale's way with up to four significant digits; the same text is
    // typed back later to return to the sheet's size.
    QCOMPARE(size->currentText(), QLocale().toString(sheets.pointSizeF(), 'g', 4));
    run("click 2,2; shiftclick 3,3");
    // The old text is selected so that the typing replaces it, and Return makes the box apply it.
    const auto typeInto = [](QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    };
    typeInto(size, "14");
    // The code holds tenths of a point: 14 becomes 140.
    QCOMPARE(Code(2, 2), QString("size=140"));
    QCOMPARE(Code(3, 3), QString("size=140"));
    QCOMPARE(Code(4, 4), QString(""));
    // The family must differ from the sheet's own, which would set no font and leave nothing to
    // check.
    const QString serif = sheets.family() == "DejaVu Serif" ? "DejaVu Sans Mono" : "DejaVu Serif";
    typeInto(family, serif);
    // Setting the family keeps the size set before it.
    QCOMPARE(Code(3, 3), "font=" + serif + ";size=140");
    QCOMPARE(m_form->Document->UndoStack().count(), 2);
    // The boxes follow the current cell.
    run("goto 5,5");
    // QFontInfo gives the family really in use, which may differ from the one the QFont asks for.
    QCOMPARE(family->currentText(), QFontInfo(sheets).family());
    run("goto 2,2");
    QCOMPARE(size->currentText(), QString("14"));
    QCOMPARE(family->currentText(), serif);
    run("click 2,2; shiftclick 3,3");
    // Typing the sheet's own size takes the size out of the style instead of storing it, and the
    // family below does the same, until the cell is plain again.
    typeInto(size, QLocale().toString(sheets.pointSizeF(), 'g', 4));
    QCOMPARE(Code(2, 2), "font=" + serif);
    typeInto(family, QFontInfo(sheets).family());
    QCOMPARE(Code(2, 2), QString(""));
    // Ctrl+Z must reach the sheet and not the text box that was just typed in.
    m_form->ExcelGrid->setFocus();
    // Four steps were made: size, family, size removed, family removed. Two undos bring back both
    // settings, and two more leave the cell plain.
    run("key Ctrl+Z; key Ctrl+Z");
    QCOMPARE(Code(2, 2), "font=" + serif + ";size=140");
    run("key Ctrl+Z; key Ctrl+Z");
    QCOMPARE(Code(2, 2), QString(""));
}

void tst_Styles::formatCellsChangesOnlyWhatWasChanged_data() {
    QTest::addColumn<QString>("answer");     // "ok" after the changes, "unchanged", "escape"
    QTest::addColumn<QStringList>("after");  // B2, C2, C3: style | format
    // B2 starts bold, C2 plain, and C3 filled and centred. All three get the italic, the new fill
    // and the percent with one decimal, but C2 and C3 do not become bold although the dialog shows
    // B2's bold, and C3 stays centred.
    QTest::newRow("italic, a fill and a percent: each cell keeps the rest")
        << "ok"
        << QStringList{"b;i;fill=FFDDEBF7|Percent;1;;;;", "i;fill=FFDDEBF7|Percent;1;;;;",
                       "i;fill=FFDDEBF7;h=center|Percent;1;;;;"};
    QTest::newRow("OK with nothing changed is no step")
        << "unchanged" << QStringList{"b|General", "|General", "fill=FFFFFF00;h=center|General"};
    QTest::newRow("Escape") << "escape"
                            << QStringList{"b|General", "|General",
                                           "fill=FFFFFF00;h=center|General"};
}

void tst_Styles::formatCellsChangesOnlyWhatWasChanged() {
    QFETCH(QString, answer);
    QFETCH(QStringList, after);
    run("goto 2,2; key Ctrl+B; goto 3,3; action actFillColor; action actAlignCenter; "
        "click 2,2; shiftclick 3,3");
    // Counted after the cells are prepared, so only the dialog's own step can add to it.
    const int steps = m_form->Document->UndoStack().count();
    bool asked = false;
    // Ctrl+1 does not return while the dialog is open, so the answers are set up before the key
    // and given from inside the dialog's event loop.
    QTimer::singleShot(10, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != "FormatCellsDialog") {
            return;
        }
        asked = true;
        // It shows the current cell's.
        QVERIFY(dialog->findChild<QCheckBox*>("chkBold")->isChecked());
        if (answer == "ok") {
            dialog->findChild<QCheckBox*>("chkItalic")->setChecked(true);
            auto* fill = dialog->findChild<QComboBox*>("cbFillColor");
            // The colour is found by its text, so its place in the list does not matter; the
            // format kind below is picked by position and depends on the list's order.
            fill->setCurrentIndex(fill->findText("Light Blue"));
            dialog->findChild<QComboBox*>("cbFormatKind")->setCurrentIndex(2);  // Percent
            dialog->findChild<QSpinBox*>("sbDecimals")->setValue(1);
        }
        // Return stands for OK, both after changes and with nothing changed.
        QTest::keyClick(dialog, answer == "escape" ? Qt::Key_Escape : Qt::Key_Return);
    });
    run("key Ctrl+1");
    QVERIFY(asked);
    // Gives style and number format in the form of the expected column, so an untouched cell reads
    // "|General".
    const auto cell = [this](int col, int row) {
        return Code(col, row) + "|" +
               QString::fromStdString(
                   FormatCode(m_form->Document->Sheet().Formats().SetFormat(col, row)));
    };
    QCOMPARE(cell(2, 2), after[0]);
    QCOMPARE(cell(3, 2), after[1]);
    QCOMPARE(cell(3, 3), after[2]);
    QCOMPARE(cell(4, 4), QString("|General"));
    QCOMPARE(m_form->Document->UndoStack().count(), steps + (answer == "ok" ? 1 : 0));
    m_form->Document->UndoStack().undo();
    // Without a step from the dialog, the undo takes back the centring made in the preparation, so
    // the cells are compared only after "ok".
    if (answer == "ok") {
        QCOMPARE(cell(2, 2), QString("b|General"));
        QCOMPARE(cell(3, 3), QString("fill=FFFFFF00;h=center|General"));
    }
}

// A wrapped text shows on several lines of a row grown to hold them; a
// larger font grows its row too; a height set by hand stays.
void tst_Styles::rowsGrowForWrappedAndLargerTexts() {
    TStringGrid& grid = *m_form->ExcelGrid;
    // The height of a row that nothing has made grow, used as the measure for one line.
    const int plain = grid.verticalHeader()->defaultSectionSize();
    run("goto 2,2; type several words that never fit on one line of this column; key Return; "
        "goto 2,2; action actWrapText");
    // The text needs at least three lines, with six pixels of allowance: for a plain height of 20,
    // the row must reach 54. Grid row 1 is the sheet's row 2.
    QVERIFY2(grid.rowHeight(1) >= 3 * plain - 6, qPrintable(QString::number(grid.rowHeight(1))));
    QCOMPARE(grid.rowHeight(2), plain);
    // Ink on the cell's lower lines, none past its right edge.
    const QImage shot = grid.viewport()->grab().toImage();
    // Both positions are relative to the viewport, as is the picture taken of it.
    const QRect cell(grid.columnViewportPosition(1), grid.rowViewportPosition(1),
                     grid.columnWidth(1), grid.rowHeight(1));
    // Tells whether a box holds any dark pixel, that is, a grey value below 100.
    const auto inkIn = [&](const QRect& box) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (qGray(shot.pixel(x, y)) < 100) {
                    return true;
                }
            }
        }
        return false;
    };
    // The strip is one plain row high at the cell's bottom, so ink there means the text reached
    // its last lines. The box is drawn in by a few pixels to keep off the cell's edges.
    QVERIFY(inkIn(QRect(cell.left() + 2, cell.bottom() - plain, cell.width() - 4, plain - 4)));
    // A strip 20 pixels wide in the next column, where a text that ran on instead of wrapping
    // would show.
    QVERIFY(!inkIn(QRect(cell.right() + 3, cell.top() + 2, 20, cell.height() - 4)));
    // Undoing the wrap must also give the row its plain height back.
    run("key Ctrl+Z");
    QCOMPARE(grid.rowHeight(1), plain);

    auto* size = m_form->findChild<QComboBox*>("cbFontSize");
    Action("actFormattingToolBar")->trigger();
    run("goto 3,4; type Big; key Return; goto 3,4");
    size->setFocus();
    size->lineEdit()->selectAll();
    QTest::keyClicks(size->lineEdit(), "20");
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QVERIFY(grid.rowHeight(3) > plain);
    // Set by hand, the height stays whatever the texts.
    TSheetLayout layout = m_form->Document->Sheet().Layout();
    // Layout is copied, changed and handed back through ChangeLayout. RowHeights is keyed by the
    // sheet's row number, so 4 here is row 3 in the grid.
    layout.RowHeights[4] = 12;
    m_form->Document->ChangeLayout(layout, "Row Height");
    // Read back from the grid and not assumed to be 12, since only its staying the same matters.
    const int byHand = grid.rowHeight(3);
    // The size box still has the focus, and the next keys are meant for the sheet.
    grid.setFocus();
    run("goto 3,4; type Bigger; key Return");
    QCOMPARE(grid.rowHeight(3), byHand);
}

void tst_Styles::mergeKeepsTheTopLeftTextAndIsOneStep() {
    // C2 lies inside B2:D3 but is not its top left cell, so merging would lose its text and the
    // window has to ask.
    run("goto 2,2; type Title; key Return; goto 3,2; type gone; key Return;"
        "click 2,2; shiftclick 4,3");
    bool asked = false;
    Click("MergeCellsBox", "", &asked);  // No: nothing changes
    Action("actMergeCells")->trigger();
    QVERIFY(asked);
    QVERIFY(m_form->Document->Sheet().Layout().Merged.empty());
    QCOMPARE(Stored(3, 2), QString("gone"));

    asked = false;
    // Started before the trigger, which returns only after the box is closed. It presses Yes in
    // whichever message box is open.
    QTimer::singleShot(10, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
        }
    });
    const int steps = m_form->Document->UndoStack().count();
    Action("actMergeCells")->trigger();
    QVERIFY(asked);
    // The block is left column, top row, right column, bottom row: B2 to D3.
    QCOMPARE(m_form->Document->Sheet().Layout().Merged,
             (std::vector<uniFonksiyon::CellBlock>{{2, 2, 4, 3}}));
    QCOMPARE(Stored(2, 2), QString("Title"));
    QCOMPARE(Stored(3, 2), QString(""));
    // The grid counts from 0, so 1,1 is B2. The spans are 4 - 2 + 1 = 3 columns and 3 - 2 + 1 = 2
    // rows.
    QCOMPARE(m_form->ExcelGrid->columnSpan(1, 1), 3);
    QCOMPARE(m_form->ExcelGrid->rowSpan(1, 1), 2);
    // Clearing C2 and merging the block make one step, so the single undo below restores both.
    QCOMPARE(m_form->Document->UndoStack().count(), steps + 1);
    // The offscreen platform gives the window back no activation after a box.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    run("key Ctrl+Z");
    QVERIFY(m_form->Document->Sheet().Layout().Merged.empty());
    QCOMPARE(Stored(3, 2), QString("gone"));
    QCOMPARE(m_form->ExcelGrid->columnSpan(1, 1), 1);
}

void tst_Styles::aStyledSheetIsSavedAndOpenedAgain_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "styled.xlsx";
    QTest::newRow("ods: kept without asking") << "styled.ods";
}

void tst_Styles::aStyledSheetIsSavedAndOpenedAgain() {
    QFETCH(QString, file);
    run("goto 1,1; type Invoice; key Return; goto 1,1; key Ctrl+B");
    Action("actFillColor")->trigger();
    run("click 1,3; shiftclick 3,3");
    Action("actBorders")->trigger();
    run("goto 2,2");
    // Freezing at B2 holds what lies above and to the left of it: one row and one column, as
    // checked after opening.
    Action("actFreezePanes")->trigger();
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    // No answer to a question is set up here; the save must succeed without one.
    QVERIFY(m_form->SaveFile(path));
    // Opened with A1 plain and current, its bold from the file shows on the
    // tool bar at once.
    run("goto 1,1");
    // A1 is made plain in the window only, after the save, so a bold seen after opening can have
    // come only from the file.
    m_form->Document->ChangeStyles({{1, 1, 1, TCellStyle{}}}, "plain");
    QVERIFY(!Action("actBold")->isChecked());
    QVERIFY(m_form->OpenFile(path));
    QCOMPARE(QString("%1,%2").arg(m_form->ExcelGrid->Col()).arg(m_form->ExcelGrid->Row()),
             QString("1,1"));
    QVERIFY(Action("actBold")->isChecked());
    QCOMPARE(Code(1, 1), QString("b;fill=FFFFFF00"));
    // An empty cell keeps its borders.
    QCOMPARE(Code(3, 3), QString("left=thin:00000000;right=thin:00000000;top=thin:00000000;"
                                 "bottom=thin:00000000"));
    QCOMPARE(m_form->Document->Sheet().Layout().FrozenRows, 1);
    QCOMPARE(m_form->Document->Sheet().Layout().FrozenColumns, 1);
    // Filling the sheet from a file must not count as a change by the user.
    QVERIFY(!m_form->Document->IsModified());
}

void tst_Styles::aCsvSaveSaysTheStylesGo() {
    // The bold gives the sheet something a CSV file cannot hold, which is what the question is
    // about.
    run("goto 1,1; type 12; key Return; goto 1,1; key Ctrl+B");
    QTemporaryDir folder;
    const QString path = folder.filePath("sheet.csv");
    bool asked = false;
    Click("CsvLosesBox", "", &asked);  // Cancel
    // A cancelled save returns false, and it must stop before the file is created.
    QVERIFY(!m_form->SaveFile(path));
    QVERIFY(asked);
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(tst_Styles)
#include "tst_Styles.moc"
