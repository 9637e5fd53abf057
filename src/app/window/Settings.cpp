/*
 * Opens the user's INI settings; each call makes a separate QSettings that the caller owns.
 */
#include "Settings.h"

std::unique_ptr<QSettings> GridcalcSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("gridcalc"), QStringLiteral("gridcalc"));
}
