// The display check that runs before any Qt application object exists: it
// must refuse exactly where Qt's platform plugin would find no display, and
// step aside for the platforms that need none.
#include <QTest>

#include "app/startup/GraphicalDisplay.h"

// Each data row holds a command line, an environment and the text expected in the refusal; the
// test body turns these into the arguments of missingDisplay and checks the optional message it
// returns.
class tst_GraphicalDisplay : public QObject {
    Q_OBJECT

private slots:
    void decidesAsQtChoosesItsPlatform_data();
    void decidesAsQtChoosesItsPlatform();
};

void tst_GraphicalDisplay::decidesAsQtChoosesItsPlatform_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    // Empty when the window may open; else what the line says is unset.
    QTest::addColumn<QString>("unset");

    // The program name comes first, as in a real argument list, so options start at index 1.
    const QStringList none{"gridcalc"};
    QTest::newRow("nothing set: no display")
        << none << QStringList{} << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    QTest::newRow("an empty DISPLAY is no display")
        << none << QStringList{"DISPLAY="} << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    QTest::newRow("default platform, X display") << none << QStringList{"DISPLAY=:0"} << "";
    QTest::newRow("default platform, Wayland display")
        << none << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "";
    QTest::newRow("xcb needs DISPLAY, not WAYLAND_DISPLAY")
        << none << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"}
        << "DISPLAY is not set";
    QTest::newRow("wayland needs WAYLAND_DISPLAY, not DISPLAY")
        << none << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"}
        << "WAYLAND_DISPLAY is not set";
    QTest::newRow("wayland-egl is a wayland platform")
        << none << QStringList{"QT_QPA_PLATFORM=wayland-egl"} << "WAYLAND_DISPLAY is not set";
    QTest::newRow("offscreen needs no display")
        << none << QStringList{"QT_QPA_PLATFORM=offscreen"} << "";
    QTest::newRow("settings after a colon name the same platform")
        << none << QStringList{"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"} << "";
    // wayland comes first but has no WAYLAND_DISPLAY; xcb after it has DISPLAY, and one usable
    // entry is enough.
    QTest::newRow("a list of platforms: the one that has its display")
        << none << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << "";
    // The message names the variables in the list's order, so WAYLAND_DISPLAY comes first here,
    // unlike in the default platform's message.
    QTest::newRow("a list of platforms, none with its display")
        << none << QStringList{"QT_QPA_PLATFORM=wayland;xcb"}
        << "neither WAYLAND_DISPLAY nor DISPLAY is set";
    // DISPLAY is unset, so taking xcb from the environment would give a refusal.
    QTest::newRow("-platform goes before QT_QPA_PLATFORM")
        << QStringList{"gridcalc", "-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << "";
    QTest::newRow("--platform as well")
        << QStringList{"gridcalc", "--platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"}
        << "DISPLAY is not set";
    QTest::newRow("-display names the X display")
        << QStringList{"gridcalc", "-display", ":1"} << QStringList{} << "";
    // The dangling option is passed over and offscreen from the environment still counts; the
    // default platform would be refused here.
    QTest::newRow("-platform without its value is no platform")
        << QStringList{"gridcalc", "-platform"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << "";
}

void tst_GraphicalDisplay::decidesAsQtChoosesItsPlatform() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, unset);

    // Starts empty rather than from systemEnvironment(), so a DISPLAY set on the machine running
    // the test does not get into a row.
    QProcessEnvironment variables;
    for (const QString& variable : environment) {
        // The value is everything after the first '=': "DISPLAY=" inserts DISPLAY with an empty
        // value, which differs from leaving it out.
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    const std::optional<QString> missing = missingDisplay(arguments, variables);
    if (unset.isEmpty()) {
        QVERIFY2(!missing, qPrintable(missing.value_or("")));
    } else {
        // QVERIFY returns from the test on failure, so the dereferences below always have a
        // message.
        QVERIFY(missing);
        QVERIFY2(missing->contains(unset), qPrintable(*missing));
        QVERIFY2(!missing->contains('\n'), "the message is one line");
    }
}

// This main creates no application object, which keeps the check under its startup condition.
QTEST_APPLESS_MAIN(tst_GraphicalDisplay)
#include "tst_GraphicalDisplay.moc"
