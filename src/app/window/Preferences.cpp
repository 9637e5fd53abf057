/*
 * Reads and writes two editing switches in a per-user INI file; Load and Save name the same file
 * and the same keys, so what one writes the other finds.
 */
#include "Preferences.h"

#include <QSettings>

namespace {

constexpr auto kEnterMovesDown = "editing/enterMovesDown";
constexpr auto kTabMovesRight = "editing/tabMovesRight";

// gridcalc's own file under the user's configuration
// (~/.config/gridcalc/gridcalc.conf), whatever names the application has.
constexpr auto kOrganization = "gridcalc";
constexpr auto kApplication = "gridcalc";

}  // namespace

TPreferences TPreferences::Load() {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganization,
                             kApplication);
    TPreferences preferences;
    // A missing key yields false, the same default that the struct's fields have.
    preferences.EnterMovesDown = settings.value(kEnterMovesDown, false).toBool();
    preferences.TabMovesRight = settings.value(kTabMovesRight, false).toBool();
    return preferences;
}

void TPreferences::Save() const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganization, kApplication);
    settings.setValue(kEnterMovesDown, EnterMovesDown);
    settings.setValue(kTabMovesRight, TabMovesRight);
}
