#include "Preferences.h"

#include "Settings.h"

namespace {

// The keys keep their names, and a file written when both were off by
// default still reads as it was.
constexpr auto kEnterMovesDown = "editing/enterMovesDown";
constexpr auto kTabMovesRight = "editing/tabMovesRight";

}  // namespace

TPreferences TPreferences::Load() {
    const auto settings = GridcalcSettings();
    const TPreferences defaults;
    TPreferences preferences;
    preferences.EnterMovesDown = settings->value(kEnterMovesDown, defaults.EnterMovesDown).toBool();
    preferences.TabMovesRight = settings->value(kTabMovesRight, defaults.TabMovesRight).toBool();
    return preferences;
}

void TPreferences::Save() const {
    const auto settings = GridcalcSettings();
    settings->setValue(kEnterMovesDown, EnterMovesDown);
    settings->setValue(kTabMovesRight, TabMovesRight);
}
