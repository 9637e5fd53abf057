#include "GraphicalDisplay.h"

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

std::optional<QString> missingDisplay(const QStringList& arguments,
                                      const QProcessEnvironment& environment) {
    const bool x11 = !environment.value("DISPLAY").isEmpty() || optionValue(arguments, "display");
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
    for (const QString& platform : platforms) {
        const QString name = platform.section(':', 0, 0);
        if (name == "xcb") {
            if (x11) {
                return std::nullopt;
            }
            unset << "DISPLAY";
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
    const QString what =
        unset.size() == 1 ? unset[0] + " is not set" : "neither " + unset.join(" nor ") + " is set";
    return "gridcalc: needs a graphical display, but " + what +
           "; start it in a desktop session or under Xvfb";
}
