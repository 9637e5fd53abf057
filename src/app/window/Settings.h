// gridcalc's one settings file, ~/.config/gridcalc/gridcalc.ini (under
// $XDG_CONFIG_HOME when set), whatever names the application has: the
// preferences and the recalculation choice live in it together.
#pragma once

#include <QSettings>
#include <memory>

std::unique_ptr<QSettings> GridcalcSettings();
