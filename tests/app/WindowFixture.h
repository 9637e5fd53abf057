// A fresh spreadsheet window for each test: errors are collected instead of
// shown in boxes, the window is created, shown and made active, and a script
// of user steps (see GridDriver.h) drives it. A tst_ class derives from it,
// calls OpenWindow() in init() and CloseWindow() in cleanup().
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "GridDriver.h"
#include "app/window/Preferences.h"
#include "app/window/Settings.h"
#include "app/window/Unit1.h"
#include "grid/ErrorReporter.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "grid/TextLine.h"

// Answers the next Save / Discard / Cancel question with answer, and notes
// that it was asked.
inline void Answer(QMessageBox::StandardButton answer, bool* asked) {
    QTimer::singleShot(0, [answer, asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() != "SaveChangesBox") {
            return;
        }
        *asked = true;
        box->button(answer)->click();
    });
}

// Clicks the button named button in the next message box named box, and
// notes that the box showed; empty button: the box's Cancel.
inline void Click(const QString& box, const QString& button, bool* asked, int tries = 500) {
    QTimer::singleShot(10, [=] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (shown == nullptr || shown->objectName() != box) {
            if (tries > 0) {
                Click(box, button, asked, tries - 1);
            } else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                other->reject();
            }
            return;
        }
        *asked = true;
        QAbstractButton* target = button.isEmpty() ? shown->button(QMessageBox::Cancel)
                                                   : shown->findChild<QPushButton*>(button);
        if (target != nullptr) {
            target->click();
        } else {
            shown->reject();
        }
    });
}

class TWindowFixture {
protected:
    // Every cell that shows or stores a text, outside the headers unless
    // withHeaders: (column, row) -> (shown, stored).
    using TSnapshot = std::map<std::pair<int, int>, std::pair<std::string, std::string>>;
    TSnapshot Snapshot(bool withHeaders = false) const {
        TSnapshot sheet;
        const auto counts = [withHeaders](int col, int row) {
            return withHeaders || (col > 0 && row > 0);
        };
        m_form->ExcelGrid->ForEachFilled([&](int col, int row, std::string_view text) {
            if (counts(col, row)) {
                sheet[{col, row}].first = text;
            }
        });
        Formulas.ForEachFilled([&](int col, int row, std::string_view text) {
            if (counts(col, row)) {
                sheet[{col, row}].second = text;
            }
        });
        return sheet;
    }

    // The settings the window starts with. Kept: Enter keeping the cell
    // current and Tab leaving the grid for the boxes, chosen as most tests
    // drive the window, the rest as a fresh configuration's. Fresh: a new
    // user's, none chosen. AsLeft: as the windows before left them, a restart.
    enum class TKeys { Kept, Fresh, AsLeft };

    void OpenWindow(TKeys keys = TKeys::Kept) {
        // The journals of unsaved changes the windows leave behind go to a
        // folder of this test's own, never to the user's.
        static QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // Nor do the settings, nor what the file dialogs remember, go to the
        // user's; each window starts from settings of its own.
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        if (keys != TKeys::AsLeft) {
            GridcalcSettings()->clear();
        }
        if (keys == TKeys::Kept) {
            TPreferences kept;
            kept.EnterMovesDown = false;
            kept.TabMovesRight = false;
            kept.Save();
        }
        m_reports.clear();
        m_notes.clear();
        m_previousReporter = SetErrorReporter(
            [this](const std::string& message) { m_reports << QString::fromStdString(message); });
        m_previousNoteReporter = SetNoteReporter(
            [this](const std::string& message) { m_notes << QString::fromStdString(message); });
        m_form = std::make_unique<TForm1>();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void CloseWindow() {
        m_form.reset();
        SetErrorReporter(m_previousReporter);
        SetNoteReporter(m_previousNoteReporter);
    }

    // Runs script's steps on the window's grid; a failure names the step.
    // "action actInsertRows" triggers the window's action of that name.
    void run(const QString& script) {
        TGridDriver driver(*m_form->ExcelGrid);
        QString error;
        if (!script.contains("action ")) {
            QVERIFY2(driver.Run(script, &error), qPrintable(error));
            return;
        }
        for (const QString& step : script.split(';')) {
            if (step.trimmed().startsWith("action ")) {
                QAction* action = m_form->findChild<QAction*>(step.trimmed().mid(7));
                QVERIFY2(action != nullptr, qPrintable(step));
                action->trigger();
            } else {
                QVERIFY2(driver.Run(step, &error), qPrintable(error));
            }
        }
    }

    // Writes rows of cells, "|" between cells and ";" between rows, from A1,
    // typed as a user types them; an empty part is left as it is.
    void TypeRows(const QString& rows) {
        const QStringList lines = rows.split(';');
        for (int row = 0; row < lines.size(); ++row) {
            const QStringList cells = lines[row].split('|');
            for (int col = 0; col < cells.size(); ++col) {
                if (!cells[col].isEmpty()) {
                    m_form->ExcelGrid->MoveTo(col + 1, row + 1);
                    run("type " + cells[col] + "; key Return");
                }
            }
        }
    }

    // After a box or a menu closes, the window is active again and the grid
    // has the focus, as a window manager leaves them; the offscreen platform
    // has none.
    void BackToTheGrid() {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->ExcelGrid->setFocus();
        QTRY_VERIFY(m_form->ExcelGrid->hasFocus());
    }

    // What cell (col, row) shows, and the text stored for it.
    QString Shown(int col, int row) const { return ToQString(m_form->ExcelGrid->Cells(col, row)); }
    static QString Stored(int col, int row) { return ToQString(Formulas[col][row].View()); }

    std::unique_ptr<TForm1> m_form;
    // Every error reported since the window opened, oldest first.
    QStringList m_reports;
    // Every note that only informs, oldest first.
    QStringList m_notes;

private:
    TErrorReporter m_previousReporter;
    TErrorReporter m_previousNoteReporter;
};
