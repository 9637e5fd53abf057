#include "GraphicalDisplay.h"

#include <xcb/xcb.h>

namespace {

// The value after OPTION in ARGUMENTS, given as Qt takes it: "-option value"
// or "--option value"; nullopt when absent.
std::optional<QString> optionValue(const QStringList& arguments, const QString& option) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-" + option || arguments[i] == "--" + option) {
            return arguments[i + 1];
        }
    }
    return std::nullopt;
}

}  // namespace

bool reachesXServer(const QString& display) {
    // The connection Qt's xcb platform would make, with the same library:
    // it fails where Qt's would, for a missing server as for a refused one.
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

std::optional<QString> missingDisplay(const QStringList& arguments,
                                      const QProcessEnvironment& environment,
                                      bool (*reaches)(const QString&)) {
    const QString xDisplay =
        optionValue(arguments, "display").value_or(environment.value("DISPLAY"));
    const bool x11 = !xDisplay.isEmpty();
    const bool wayland = !environment.value("WAYLAND_DISPLAY").isEmpty();

    // Qt takes the platform from -platform, else from QT_QPA_PLATFORM; either
    // may list several to try in turn, "wayland;xcb", each with its own
    // settings after a colon, "xcb:nograb". Unset, Qt chooses xcb, or wayland
    // in a Wayland session.
    const std::optional<QString> platformArgument = optionValue(arguments, "platform");
    QStringList platforms =
        (platformArgument ? *platformArgument : environment.value("QT_QPA_PLATFORM"))
            .split(';', Qt::SkipEmptyParts);
    if (platforms.isEmpty()) {
        platforms = {"xcb", "wayland"};
    }
    QStringList unset;
    QString unreachable;
    for (const QString& platform : platforms) {
        const QString name = platform.section(':', 0, 0);
        if (name == "xcb") {
            if (x11 && reaches(xDisplay)) {
                return std::nullopt;
            }
            if (x11) {
                unreachable = xDisplay;
            } else {
                unset << "DISPLAY";
            }
        } else if (name.startsWith("wayland")) {
            if (wayland) {
                return std::nullopt;
            }
            unset << "WAYLAND_DISPLAY";
        } else {
            return std::nullopt;
        }
    }
    unset.removeDuplicates();
    QStringList reasons;
    if (!unreachable.isEmpty()) {
        reasons << "no X server answers at " + unreachable;
    }
    if (unset.size() == 1) {
        reasons << unset[0] + " is not set";
    } else if (unset.size() > 1) {
        reasons << "neither " + unset.join(" nor ") + " is set";
    }
    return "gridcalc: needs a graphical display, but " + reasons.join(" and ") +
           "; start it in a desktop session or under Xvfb";
}
