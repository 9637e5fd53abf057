// Drives a TStringGrid as a user does, from a short script of steps
// separated by ";":
//   type 42            keys for each character, to the focused widget
//   key Shift+Return   one key with its modifiers, to the focused widget
//   click 2,3          left press and release on cell (2, 3); rclick, dclick,
//                      shiftclick likewise
//   goto 2,3           moves the current cell as a key would
//   write 2,3 text     the program writes a cell (no text empties it)
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

#include "grid/StringGrid.h"

class TGridDriver {
public:
    explicit TGridDriver(TStringGrid& grid) : m_grid(grid) {}

    // Runs every step; false, with the step in error, when one is unknown.
    bool Run(const QString& script, QString* error = nullptr) {
        for (const QString& raw : script.split(u';', Qt::SkipEmptyParts)) {
            const QString step = raw.trimmed();
            if (!Step(step)) {
                if (error != nullptr) {
                    *error = "unknown step: " + step;
                }
                return false;
            }
        }
        return true;
    }

    static QString KeyName(int key) { return QKeySequence(key).toString(); }

private:
    // Keys go where the platform sends them: to the focus widget, or to the
    // grid's window while, between two windows, no widget has the focus yet.
    QWidget* Focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : m_grid.window();
    }

    bool Step(const QString& step) {
        const qsizetype space = step.indexOf(u' ');
        const QString verb = step.left(space);
        const QString rest = space < 0 ? QString() : step.mid(space + 1);
        if (verb == "type") {
            QTest::keyClicks(Focused(), rest);
            return true;
        }
        if (verb == "key") {
            const QKeyCombination combination = QKeySequence::fromString(rest)[0];
            QTest::keyClick(Focused(), combination.key(), combination.keyboardModifiers());
            return true;
        }
        int col = 0;
        int row = 0;
        QString text;
        if (!ParseCell(rest, col, row, text)) {
            return false;
        }
        QPoint at;
        QWidget* target = PlaceOf(col, row, at);
        if (verb == "click") {
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
        } else if (verb == "rclick") {
            QTest::mouseClick(target, Qt::RightButton, {}, at);
        } else if (verb == "shiftclick") {
            QTest::mouseClick(target, Qt::LeftButton, Qt::ShiftModifier, at);
        } else if (verb == "dclick") {
            // As Qt delivers a double click: the second press comes as a
            // double-click event alone.
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            QTest::mouseDClick(target, Qt::LeftButton, {}, at);
            QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        } else if (verb == "goto") {
            m_grid.MoveTo(col, row);
        } else if (verb == "write") {
            m_grid.SetCells(col, row, text.toStdString());
        } else {
            return false;
        }
        return true;
    }

    // The widget that shows cell (col, row) and the cell's centre in it; a
    // header cell is a section of a header view.
    QWidget* PlaceOf(int col, int row, QPoint& at) const {
        if (row == 0 && col > 0) {
            QHeaderView* header = m_grid.horizontalHeader();
            at = QPoint(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2,
                        header->height() / 2);
            return header->viewport();
        }
        if (col == 0 && row > 0) {
            QHeaderView* header = m_grid.verticalHeader();
            at = QPoint(header->width() / 2, header->sectionViewportPosition(row - 1) +
                                                 header->sectionSize(row - 1) / 2);
            return header->viewport();
        }
        at = m_grid.CellRect(col, row).center();
        return m_grid.viewport();
    }

    static bool ParseCell(const QString& text, int& col, int& row, QString& rest) {
        static const QRegularExpression pattern(R"(^(\d+),(\d+)(?: (.*))?$)");
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch()) {
            return false;
        }
        col = match.captured(1).toInt();
        row = match.captured(2).toInt();
        rest = match.captured(3);
        return true;
    }

    TStringGrid& m_grid;
};
