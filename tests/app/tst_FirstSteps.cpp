// What a new user meets in the first minutes: every key reaches one action
// whichever menus were shown, the right-click menu acts on the clicked cell,
// a line break shows, the name box names A1 from the start, a failed open's
// message stands alone, and Enter and Tab may move as in other spreadsheets.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

#include "WindowFixture.h"
#include "app/window/Preferences.h"

class tst_FirstSteps : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() {
        CloseWindow();
        TPreferences().Save();
    }

    void nameBoxNamesTheFirstCell();
    void everyKeyReachesOneActionAfterTheContextMenu_data();
    void everyKeyReachesOneActionAfterTheContextMenu();
    void rightClickActsOnTheClickedCell_data();
    void rightClickActsOnTheClickedCell();
    void aLineBreakShows();
    void aFailedOpenSaysSoAfterTheProgressBoxIsGone();
    void preferencesStartOff();
    void keyHabits_data();
    void keyHabits();

private:
    // After a box or a menu closes, the window is active again and the grid
    // has the focus, as a window manager leaves them.
    void BackToTheGrid() {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->ExcelGrid->setFocus();
        QTRY_VERIFY(m_form->ExcelGrid->hasFocus());
    }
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
    void Choose(bool enterMovesDown, bool tabMovesRight) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->objectName() != "PreferencesDialog") {
                return;
            }
            seen = true;
            dialog->findChild<QCheckBox*>("cbEnterMovesDown")->setChecked(enterMovesDown);
            dialog->findChild<QCheckBox*>("cbTabMovesRight")->setChecked(tabMovesRight);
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

void tst_FirstSteps::preferencesStartOff() {
    bool checked = true;
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        checked = dialog->findChild<QCheckBox*>("cbEnterMovesDown")->isChecked() ||
                  dialog->findChild<QCheckBox*>("cbTabMovesRight")->isChecked();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    m_form->findChild<QAction*>("actPreferences")->trigger();
    QVERIFY(!checked);
}

void tst_FirstSteps::keyHabits_data() {
    QTest::addColumn<bool>("enterMovesDown");
    QTest::addColumn<bool>("tabMovesRight");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");  // A1..A3 | B1 | C1 as shown
    QTest::addColumn<QString>("current");
    QTest::newRow("off: Enter stays, the last value is kept")
        << false << false << "type 10; key Return; type 20; key Return; type 30; key Return"
        << "30,,|,"
        << "A1";
    QTest::newRow("off: Tab goes to the name box") << false << false << "type Item; key Tab"
                                                   << "Item,,|,"
                                                   << "A1";
    QTest::newRow("Enter moves down: a column of values")
        << true << false << "type 10; key Return; type 20; key Return; type 30; key Return"
        << "10,20,30|,"
        << "A4";
    QTest::newRow("Enter moves down, Shift+Enter up")
        << true << false << "goto 1,3; type 3; key Shift+Return; type 2; key Return"
        << ",2,3|,"
        << "A3";
    QTest::newRow("Enter moves down from a cell not being edited")
        << true << false << "key Return; key Return"
        << ",,|,"
        << "A3";
    QTest::newRow("Tab moves right: a row of headings")
        << false << true << "type Item; key Tab; type Price; key Tab; type Qty; key Return"
        << "Item,,|Price,Qty"
        << "C1";
    QTest::newRow("Shift+Tab moves left")
        << false << true << "goto 2,1; type b; key Shift+Tab; type a; key Return"
        << "a,,|b,"
        << "A1";
    QTest::newRow("both: Tab across, Enter down")
        << true << true << "type Item; key Tab; type Price; key Return"
        << "Item,,|Price,"
        << "B2";
}

void tst_FirstSteps::keyHabits() {
    QFETCH(bool, enterMovesDown);
    QFETCH(bool, tabMovesRight);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(QString, current);
    Choose(enterMovesDown, tabMovesRight);
    run(script);
    QCOMPARE(QStringList({Shown(1, 1), Shown(1, 2), Shown(1, 3)}).join(",") + "|" + Shown(2, 1) +
                 "," + Shown(3, 1),
             expected);
    QCOMPARE(m_form->edHucre->text(), current);
    // Tab leaves the grid for the name box only as it did before.
    const bool inNameBox = QApplication::focusWidget() == static_cast<QWidget*>(m_form->edHucre);
    QCOMPARE(inNameBox, script.contains("Tab") && !tabMovesRight);
    // Kept for the next start.
    QCOMPARE(TPreferences::Load().EnterMovesDown, enterMovesDown);
    QCOMPARE(TPreferences::Load().TabMovesRight, tabMovesRight);
}

QTEST_MAIN(tst_FirstSteps)
#include "tst_FirstSteps.moc"
