// What a new user meets in the first minutes, on a fresh configuration:
// every key reaches one action whichever menus were shown, the right-click
// menu acts on the clicked cell, a line break shows, the name box names A1
// from the start, a failed open's message stands alone, Enter moves down and
// Tab right (the other ways one preference away), results follow their cells,
// and a failing formula takes none of the keys typed after it.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTextBrowser>
#include <QTimer>

#include "WindowFixture.h"
#include "app/window/Preferences.h"
#include "app/window/SheetActions.h"

class tst_FirstSteps : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(TKeys::Fresh); }
    void cleanup() { CloseWindow(); }

    void nameBoxNamesTheFirstCell();
    void everyKeyReachesOneActionAfterTheContextMenu_data();
    void everyKeyReachesOneActionAfterTheContextMenu();
    void rightClickActsOnTheClickedCell_data();
    void rightClickActsOnTheClickedCell();
    void aLineBreakShows();
    void aFailedOpenSaysSoAfterTheProgressBoxIsGone();
    void aFreshConfigurationChoosesNothing();
    void keyHabits_data();
    void keyHabits();
    void theBoxesAreReachedByKeys_data();
    void theBoxesAreReachedByKeys();
    void resultsFollowTheirCells();
    void aFailingFormulaTakesNoKeys();
    void oneSettingsFile();
    void helpShowsTheGuideAndTheVersion();
    void boxesOfErrorsAndOfNotes_data();
    void boxesOfErrorsAndOfNotes();

private:
    void OpenContextMenu() {
        QTimer::singleShot(0, this, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menu->close();
            }
        });
        QWidget* viewport = m_form->ExcelGrid->viewport();
        const QPoint at = m_form->ExcelGrid->CellRect(3, 3).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        BackToTheGrid();
    }
    // Sets the preferences through Edit > Preferences, checking the boxes as
    // asked and pressing OK.
    void Choose(bool enterKeepsCell, bool tabLeavesGrid) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->objectName() != "PreferencesDialog") {
                return;
            }
            seen = true;
            dialog->findChild<QCheckBox*>("cbEnterKeepsCell")->setChecked(enterKeepsCell);
            dialog->findChild<QCheckBox*>("cbTabLeavesGrid")->setChecked(tabLeavesGrid);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        m_form->findChild<QAction*>("actPreferences")->trigger();
        QVERIFY(seen);
        BackToTheGrid();
    }
    // The grid's viewport as drawn with cell A1 holding text.
    QImage GridWith(const std::string& text) {
        m_form->ExcelGrid->SetCells(1, 1, text);
        return m_form->ExcelGrid->viewport()->grab().toImage();
    }
    QImage FormulaBoxWith(const QString& text) {
        m_form->edFormul->setText(text);
        return m_form->edFormul->grab().toImage();
    }
};

void tst_FirstSteps::nameBoxNamesTheFirstCell() {
    QCOMPARE(m_form->edHucre->text(), QString("A1"));
}

void tst_FirstSteps::everyKeyReachesOneActionAfterTheContextMenu_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");  // what A3 and C1 show
    QTest::newRow("Ctrl+D fills down") << "goto 1,1; key Shift+Down; key Shift+Down; key Ctrl+D"
                                       << "5|";
    QTest::newRow("Ctrl+R fills right") << "goto 1,1; key Shift+Right; key Shift+Right; key Ctrl+R"
                                        << "|5";
}

void tst_FirstSteps::everyKeyReachesOneActionAfterTheContextMenu() {
    QFETCH(QString, script);
    QFETCH(QString, expected);
    OpenContextMenu();
    // No key is any two actions' of the window.
    QHash<QKeySequence, QString> owner;
    for (QAction* action : m_form->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            QVERIFY2(!owner.contains(key) || owner.value(key) == action->objectName(),
                     qPrintable(key.toString() + " is " + owner.value(key) + "'s and " +
                                action->objectName() + "'s"));
            owner.insert(key, action->objectName());
        }
    }
    run("goto 1,1; type 5; key Return; " + script);
    QCOMPARE(Shown(1, 3) + "|" + Shown(3, 1), expected);
}

void tst_FirstSteps::rightClickActsOnTheClickedCell_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("selection");  // left,top,right,bottom
    QTest::newRow("outside the selection: the clicked cell")
        << "goto 1,1; key Shift+Down; rclick 4,5"
        << "D5"
        << "4,5,4,5";
    QTest::newRow("inside the selection: kept")
        << "goto 1,1; key Shift+Down; key Shift+Right; rclick 1,2"
        << "B2"
        << "1,1,2,2";
}

void tst_FirstSteps::rightClickActsOnTheClickedCell() {
    QFETCH(QString, script);
    QFETCH(QString, current);
    QFETCH(QString, selection);
    // The menu that opens is closed at once.
    QTimer::singleShot(0, this, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->close();
        }
    });
    run(script);
    QCOMPARE(m_form->edHucre->text(), current);
    const uniFonksiyon::CellBlock block = m_form->ExcelGrid->Selection();
    QCOMPARE(
        QString("%1,%2,%3,%4").arg(block.Left).arg(block.Top).arg(block.Right).arg(block.Bottom),
        selection);
}

void tst_FirstSteps::aLineBreakShows() {
    // Drawn as a mark between the lines: as the mark itself draws, and unlike
    // the two lines run together.
    const QImage broken = GridWith("two\nlines");
    QCOMPARE(broken, GridWith("two\u21b5lines"));
    QVERIFY(broken != GridWith("twolines"));
    const QImage box = FormulaBoxWith("two\nlines");
    QCOMPARE(box, FormulaBoxWith(QString("two") + QChar(0x21B5) + "lines"));
    QVERIFY(box != FormulaBoxWith("twolines"));
}

void tst_FirstSteps::aFailedOpenSaysSoAfterTheProgressBoxIsGone() {
    // The message is shown as the user sees it: a box, in front of the
    // window, with no progress box left over.
    bool progressLeft = true;
    QWidget* parent = nullptr;
    SetErrorReporter([&](const std::string& message) {
        progressLeft = m_form->findChild<QProgressDialog*>() != nullptr;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                parent = box->parentWidget();
                box->accept();
            }
        });
        ShowErrorBox(message);
    });
    QTemporaryDir folder;
    QVERIFY(!m_form->OpenFile(folder.filePath("missing.csv")));
    QVERIFY(!progressLeft);
    QCOMPARE(parent, m_form.get());
}

void tst_FirstSteps::aFreshConfigurationChoosesNothing() {
    bool checked = true;
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        checked = dialog->findChild<QCheckBox*>("cbEnterKeepsCell")->isChecked() ||
                  dialog->findChild<QCheckBox*>("cbTabLeavesGrid")->isChecked();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    m_form->findChild<QAction*>("actPreferences")->trigger();
    QVERIFY(!checked);
    QVERIFY(m_form->Actions->AutoRecalc->isChecked());
    // Nothing is written until something is chosen.
    QVERIFY(GridcalcSettings()->allKeys().isEmpty());
}

void tst_FirstSteps::keyHabits_data() {
    QTest::addColumn<bool>("enterKeepsCell");
    QTest::addColumn<bool>("tabLeavesGrid");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");  // A1..A3 | B1 | C1 | B2 as shown
    QTest::addColumn<QString>("current");
    // A new user's first minutes, which lost data with the other keys.
    QTest::newRow("a row of headings: Tab across, Enter to the next row")
        << false << false
        << "type Date; key Tab; type Category; key Tab; type Amount; key Return; type 1"
        << "Date,1,|Category|Amount|"
        << "A2";
    QTest::newRow("a column of values: Enter moves down")
        << false << false << "type 10; key Return; type 20; key Return; type 30; key Return"
        << "10,20,30|||"
        << "A4";
    QTest::newRow("Enter after a row begun in B goes under B")
        << false << false << "goto 2,1; type b; key Tab; type c; key Return; type d; key Return"
        << ",,|b|c|d"
        << "B3";
    QTest::newRow("a move between ends the row: Enter goes straight down")
        << false << false << "type a; key Tab; type c; key Down; key Up; key Return"
        << "a,,|c||"
        << "B2";
    QTest::newRow("Shift+Enter moves up, Shift+Tab left")
        << false << false << "goto 2,3; type 3; key Shift+Return; type 2; key Shift+Tab; type 1"
        << ",1,|||2"
        << "A2";
    QTest::newRow("Enter moves down from a cell not being edited")
        << false << false << "key Return; key Return"
        << ",,|||"
        << "A3";
    // The other ways, each one preference away.
    QTest::newRow("Enter keeps the cell: the last value is kept")
        << true << false << "type 10; key Return; type 20; key Return; type 30; key Return"
        << "30,,|||"
        << "A1";
    QTest::newRow("Tab leaves the grid for the name box") << false << true << "type Item; key Tab"
                                                          << "Item,,|||"
                                                          << "A1";
    QTest::newRow("both kept: Tab leaves, Enter stays")
        << true << true << "goto 2,2; type 5; key Return; type 6; key Tab"
        << ",,|||6"
        << "B2";
}

void tst_FirstSteps::keyHabits() {
    QFETCH(bool, enterKeepsCell);
    QFETCH(bool, tabLeavesGrid);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(QString, current);
    if (enterKeepsCell || tabLeavesGrid) {
        Choose(enterKeepsCell, tabLeavesGrid);
    }
    run(script);
    // A last typed key is taken as the editor closes on leaving the grid.
    m_form->ExcelGrid->CommitEditor();
    QCOMPARE(QStringList({Shown(1, 1), Shown(1, 2), Shown(1, 3)}).join(",") + "|" + Shown(2, 1) +
                 "|" + Shown(3, 1) + "|" + Shown(2, 2),
             expected);
    QCOMPARE(m_form->edHucre->text(), current);
    // Tab leaves the grid for the name box only when so chosen.
    const bool inNameBox = QApplication::focusWidget() == static_cast<QWidget*>(m_form->edHucre);
    QCOMPARE(inNameBox, script.contains("Tab") && tabLeavesGrid);
    // Kept for the next start.
    QCOMPARE(TPreferences::Load().EnterMovesDown, !enterKeepsCell);
    QCOMPARE(TPreferences::Load().TabMovesRight, !tabLeavesGrid);
}

void tst_FirstSteps::theBoxesAreReachedByKeys_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("a1");  // what A1 shows after
    QTest::newRow("Ctrl+Tab from the grid: the name box") << "key Ctrl+Tab"
                                                          << "edHucre"
                                                          << "";
    QTest::newRow("Ctrl+Tab from the editor keeps the edit") << "type 4; key Ctrl+Tab"
                                                             << "edHucre"
                                                             << "4";
    QTest::newRow("Ctrl+Shift+Tab: the formula box") << "key Ctrl+Shift+Tab"
                                                     << "edFormul"
                                                     << "";
    QTest::newRow("Ctrl+Shift+F5: the name box") << "type 5; key Ctrl+Shift+F5"
                                                 << "edHucre"
                                                 << "5";
    QTest::newRow("Ctrl+Shift+F2: the formula box") << "key Ctrl+Shift+F2"
                                                    << "edFormul"
                                                    << "";
}

void tst_FirstSteps::theBoxesAreReachedByKeys() {
    QFETCH(QString, script);
    QFETCH(QString, focused);
    QFETCH(QString, a1);
    run(script);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(!m_form->ExcelGrid->EditorMode());
    QCOMPARE(Shown(1, 1), a1);
    // From the name box Tab goes on to the formula box, as the boxes' order has it.
    if (focused == "edHucre") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("edFormul"));
    }
}

void tst_FirstSteps::resultsFollowTheirCells() {
    // A total over amounts, then an amount changed: the total follows, with
    // nothing marked out of date.
    run("type 10; key Return; type 20; key Return; type =SUM(A1:A2); key Return; goto 1,1; "
        "type 15; key Return");
    QCOMPARE(Shown(1, 3), QString("35"));
    QVERIFY(m_form->lbOutOfDate->text().isEmpty());
    // Kept across starts once chosen off.
    m_form->Actions->AutoRecalc->trigger();
    CloseWindow();
    OpenWindow(TKeys::AsLeft);
    QVERIFY(!m_form->Actions->AutoRecalc->isChecked());
    QCOMPARE(GridcalcSettings()->value("recalculation/automatic").toBool(), false);
}

void tst_FirstSteps::aFailingFormulaTakesNoKeys() {
    // Formulas that fail typed across a row: each shows its marker, the keys
    // after it reach the next cells, and no box opens.
    run("type =1/0; key Tab; type =A1500; key Tab; type =A1*2; key Tab; type 7; key Tab");
    QCOMPARE(QStringList({Shown(1, 1), Shown(2, 1), Shown(3, 1), Shown(4, 1)}).join(","),
             QString("#DIV/0!,#REF!,#DIV/0!,7"));
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(", ")));
    QCOMPARE(m_form->edHucre->text(), QString("E1"));
    // Going back to one, the status line says why.
    run("key Shift+Tab; key Shift+Tab; key Shift+Tab");
    QCOMPARE(m_form->lbStatus->text(), QString("Invalid cell reference: A1500"));
    // The edit committed by Tab is named while the next cell is current.
    run("key Tab; key Tab; key Tab; type =2/0; key Tab");
    QCOMPARE(m_form->lbStatus->text(), QString("E1: Floating point division by zero"));
    // Until the next move.
    run("key Tab");
    QVERIFY(m_form->lbStatus->text().isEmpty());
    QVERIFY(m_reports.isEmpty());
}

void tst_FirstSteps::oneSettingsFile() {
    Choose(true, false);
    m_form->Actions->AutoRecalc->trigger();
    const QDir folder(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/gridcalc");
    QCOMPARE(folder.entryList(QDir::Files), QStringList{"gridcalc.ini"});
    QFile file(folder.filePath("gridcalc.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* line : {"enterMovesDown=false", "tabMovesRight=true", "automatic=false"}) {
        QVERIFY2(text.contains(line), line);
    }
}

void tst_FirstSteps::helpShowsTheGuideAndTheVersion() {
    // F1 opens the guide built into the program: the README's own section.
    run("key F1");
    auto* guide = m_form->findChild<QDialog*>("UserGuide");
    QVERIFY(guide != nullptr && guide->isVisible());
    const QString text = guide->findChild<QTextBrowser*>("GuideText")->toPlainText();
    QVERIFY2(text.startsWith("Using gridcalc"), qPrintable(text.left(80)));
    QVERIFY(text.contains("A reference names a cell by its column letters and its row number"));
    QVERIFY(!text.contains("## Layout"));
    // The keys still reach the sheet once it is closed.
    guide->hide();
    BackToTheGrid();
    run("type 7; key Return");
    QCOMPARE(Shown(1, 1), QString("7"));
    // About names the version and the licence.
    QString about;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            about = box->text();
            box->accept();
        }
    });
    m_form->findChild<QAction*>("actAbout")->trigger();
    QVERIFY2(about.contains("gridcalc " GRIDCALC_VERSION) && about.contains("MIT licence"),
             qPrintable(about));
}

void tst_FirstSteps::boxesOfErrorsAndOfNotes_data() {
    QTest::addColumn<bool>("note");
    QTest::addColumn<int>("icon");
    QTest::newRow("a failed command: the error icon") << false << int(QMessageBox::Critical);
    QTest::newRow("a note that informs: the information icon")
        << true << int(QMessageBox::Information);
}

void tst_FirstSteps::boxesOfErrorsAndOfNotes() {
    QFETCH(bool, note);
    QFETCH(int, icon);
    int shown = -1;
    QString text;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->icon();
            text = box->text();
            box->accept();
        }
    });
    if (note) {
        ShowNoteBox("book.xlsx: gridcalc shows its first sheet");
    } else {
        ShowErrorBox("book.xlsx cannot be saved");
    }
    QCOMPARE(shown, icon);
    QVERIFY2(text.endsWith('.'), qPrintable(text));
}

QTEST_MAIN(tst_FirstSteps)
#include "tst_FirstSteps.moc"
