/*
 * Shows a set of preferences as check boxes and hands back an edited copy. The constructor fills
 * the boxes from the values it is given, and Chosen builds a new TPreferences from their current
 * state; nothing is stored here.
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
    m_enterMovesDown = new QCheckBox(tr("&Enter moves down (Shift+Enter up)"), keys);
    m_enterMovesDown->setObjectName("cbEnterMovesDown");
    m_enterMovesDown->setChecked(preferences.EnterMovesDown);
    m_tabMovesRight = new QCheckBox(tr("&Tab moves right (Shift+Tab left)"), keys);
    m_tabMovesRight->setObjectName("cbTabMovesRight");
    m_tabMovesRight->setChecked(preferences.TabMovesRight);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->addWidget(m_enterMovesDown);
    keysLayout->addWidget(m_tabMovesRight);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK and Cancel only set the result that exec returns. Chosen reads the boxes either way, so
    // that result has to tell whether to use them.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keys);
    layout->addWidget(buttons);
}

TPreferences TPreferencesDialog::Chosen() const {
    TPreferences preferences;
    preferences.EnterMovesDown = m_enterMovesDown->isChecked();
    preferences.TabMovesRight = m_tabMovesRight->isChecked();
    return preferences;
}
