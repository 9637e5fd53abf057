/*
 * Shows the key preferences as check boxes and reads them back as a new TPreferences; it saves
 * nothing itself, so the caller must take Chosen after OK.
 */
#include "PreferencesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

TPreferencesDialog::TPreferencesDialog(const TPreferences& preferences, QWidget* parent)
    : QDialog(parent) {
    setObjectName("PreferencesDialog");
    setWindowTitle(tr("Preferences"));

    auto* keys = new QGroupBox(tr("Keys"), this);
    // Unchecked, Enter moves down and Tab right, as people expect; each box
    // keeps the other way.
    m_enterKeepsCell = new QCheckBox(tr("&Enter keeps the cell current"), keys);
    m_enterKeepsCell->setObjectName("cbEnterKeepsCell");
    // The box says the opposite of the field: EnterMovesDown true leaves it unchecked. Chosen
    // turns it round again, so both places must change together.
    m_enterKeepsCell->setChecked(!preferences.EnterMovesDown);
    m_tabLeavesGrid = new QCheckBox(tr("&Tab leaves the grid for the boxes"), keys);
    m_tabLeavesGrid->setObjectName("cbTabLeavesGrid");
    m_tabLeavesGrid->setChecked(!preferences.TabMovesRight);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->addWidget(m_enterKeepsCell);
    keysLayout->addWidget(m_tabLeavesGrid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keys);
    layout->addWidget(buttons);
}

TPreferences TPreferencesDialog::Chosen() const {
    // Starts from the struct's defaults, not from the preferences the dialog was given, so a field
    // without a box here would come back as its default.
    TPreferences preferences;
    preferences.EnterMovesDown = !m_enterKeepsCell->isChecked();
    preferences.TabMovesRight = !m_tabLeavesGrid->isChecked();
    return preferences;
}
