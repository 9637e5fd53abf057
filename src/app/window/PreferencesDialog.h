// Edit > Preferences: a box of the preferences, each a check box.
#pragma once

#include <QDialog>

#include "Preferences.h"

class QCheckBox;

class TPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    TPreferencesDialog(const TPreferences& preferences, QWidget* parent);
    // The preferences as the boxes are checked now.
    TPreferences Chosen() const;

private:
    QCheckBox* m_enterKeepsCell;
    QCheckBox* m_tabLeavesGrid;
};
