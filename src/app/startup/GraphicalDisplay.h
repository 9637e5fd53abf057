// Whether the window could open a display, decided before any Qt application
// object exists: QGuiApplication aborts the process when its platform plugin
// finds no display, so gridcalc asks first and says so plainly.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// The one line to print when the platform Qt would choose for ARGUMENTS (the
// program's name first) and ENVIRONMENT has no display to open; nullopt when
// it has one, or when the platform needs none (offscreen, minimal, eglfs...).
std::optional<QString> missingDisplay(const QStringList& arguments,
                                      const QProcessEnvironment& environment);
