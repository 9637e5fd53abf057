// The bar of Find and Replace under the grid: what to find, what to put in
// its place, where and how to look, and the buttons. It only asks; the
// window finds and replaces.
#pragma once

#include <QWidget>

#include "document/FindText.h"

class QCheckBox;
class QLineEdit;

class TFindBar : public QWidget {
    Q_OBJECT
public:
    explicit TFindBar(QWidget* parent);

    QString What() const;
    QString With() const;
    TFindOptions Options() const;
    // Look in the block selected when the bar opened instead of the sheet.
    bool InSelection() const;
    // Shows the bar with the focus on the find box, or on the replace box.
    void Open(bool replace);

signals:
    void NextAsked();
    void ReplaceAsked();
    void ReplaceAllAsked();
    // Esc or the close button hid the bar.
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_what;
    QLineEdit* m_with;
    QCheckBox* m_stored;
    QCheckBox* m_wholeCell;
    QCheckBox* m_matchCase;
    QCheckBox* m_selection;
};
