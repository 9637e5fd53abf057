// Edit > Preferences: the box, and the preferences put into effect.
#include <QAction>

#include "PreferencesDialog.h"
#include "SheetActions.h"
#include "Unit1.h"
#include "grid/StringGrid.h"

// Puts the saved preferences on the grid, then does so again whenever the dialog is accepted,
// after saving the choice. The dialog starts from the saved preferences, not the grid's, and
// cancelling it leaves both as they were.
void TForm1::bindPreferences() {
    ApplyPreferences(TPreferences::Load());
    connect(Actions->Preferences, &QAction::triggered, this, &TForm1::ShowPreferences);
}

void TForm1::ApplyPreferences(const TPreferences& preferences) {
    ExcelGrid->EnterMovesDown = preferences.EnterMovesDown;
    ExcelGrid->TabMovesAcross = preferences.TabMovesRight;
}

void TForm1::ShowPreferences() {
    ExcelGrid->CommitEditor();
    TPreferencesDialog dialog(TPreferences::Load(), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const TPreferences chosen = dialog.Chosen();
    chosen.Save();
    ApplyPreferences(chosen);
}
