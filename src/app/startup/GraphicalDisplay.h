// Whether the window could open a display, decided before any Qt application
// object exists: QGuiApplication aborts the process when its platform plugin
// finds no display, so gridcalc asks first and says so plainly.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Whether the X server named DISPLAY (":0", "host:1.0") accepts a connection.
bool reachesXServer(const QString& display);

// The one line to print when the platform Qt would choose for ARGUMENTS (the
// program's name first) and ENVIRONMENT has no display to open, or an X
// display that REACHES says no server answers; nullopt when it has one, or
// when the platform needs none (offscreen, minimal, eglfs...).
std::optional<QString> missingDisplay(const QStringList& arguments,
                                      const QProcessEnvironment& environment,
                                      bool (*reaches)(const QString&) = reachesXServer);
