// The display check that runs before any Qt application object exists: it
// must refuse exactly where Qt's platform plugin would find no display, or
// an X display where no server answers, and step aside for the platforms
// that need none.
#include <QTest>

#include "app/startup/GraphicalDisplay.h"

class tst_GraphicalDisplay : public QObject {
    Q_OBJECT

private slots:
    void decidesAsQtChoosesItsPlatform_data();
    void decidesAsQtChoosesItsPlatform();
    void noServerAnswersWhereNoneListens();
};

namespace {

// The X displays the rows' servers answer at; the real check asks a server.
const QStringList kAnswering{":0", ":1", "host:0.0"};

bool answers(const QString& display) {
    return kAnswering.contains(display);
}

}  // namespace

void tst_GraphicalDisplay::decidesAsQtChoosesItsPlatform_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    // Empty when the window may open; else what the line says is unset.
    QTest::addColumn<QString>("unset");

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
    QTest::newRow("a list of platforms: the one that has its display")
        << none << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << "";
    QTest::newRow("a list of platforms, none with its display")
        << none << QStringList{"QT_QPA_PLATFORM=wayland;xcb"}
        << "neither WAYLAND_DISPLAY nor DISPLAY is set";
    QTest::newRow("-platform goes before QT_QPA_PLATFORM")
        << QStringList{"gridcalc", "-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << "";
    QTest::newRow("--platform as well")
        << QStringList{"gridcalc", "--platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"}
        << "DISPLAY is not set";
    QTest::newRow("-display names the X display")
        << QStringList{"gridcalc", "-display", ":1"} << QStringList{} << "";
    QTest::newRow("-platform without its value is no platform")
        << QStringList{"gridcalc", "-platform"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << "";
    QTest::newRow("a remote X display that answers")
        << none << QStringList{"DISPLAY=host:0.0"} << "";
    QTest::newRow("DISPLAY naming no server")
        << none << QStringList{"DISPLAY=:5"} << "no X server answers at :5";
    QTest::newRow("-display is asked, not DISPLAY")
        << QStringList{"gridcalc", "-display", ":7"} << QStringList{"DISPLAY=:0"}
        << "no X server answers at :7";
    QTest::newRow("no X server, but a Wayland display after it")
        << none << QStringList{"QT_QPA_PLATFORM=xcb;wayland", "DISPLAY=:5", "WAYLAND_DISPLAY=w"}
        << "";
    QTest::newRow("no X server and no Wayland display")
        << none << QStringList{"DISPLAY=:5"}
        << "no X server answers at :5 and WAYLAND_DISPLAY is not set";
}

void tst_GraphicalDisplay::decidesAsQtChoosesItsPlatform() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, unset);

    QProcessEnvironment variables;
    for (const QString& variable : environment) {
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    const std::optional<QString> missing = missingDisplay(arguments, variables, answers);
    if (unset.isEmpty()) {
        QVERIFY2(!missing, qPrintable(missing.value_or("")));
    } else {
        QVERIFY(missing);
        QVERIFY2(missing->contains(unset), qPrintable(*missing));
        QVERIFY2(!missing->contains('\n'), "the message is one line");
    }
}

// The real check, at a display number no server of this machine uses.
void tst_GraphicalDisplay::noServerAnswersWhereNoneListens() {
    QVERIFY(!reachesXServer(":9173"));
    const std::optional<QString> missing = missingDisplay({"gridcalc"}, [] {
        QProcessEnvironment variables;
        variables.insert("DISPLAY", ":9173");
        variables.insert("QT_QPA_PLATFORM", "xcb");
        return variables;
    }());
    QVERIFY(missing);
    QCOMPARE(*missing,
             "gridcalc: needs a graphical display, but no X server answers at :9173; "
             "start it in a desktop session or under Xvfb");
}

QTEST_APPLESS_MAIN(tst_GraphicalDisplay)
#include "tst_GraphicalDisplay.moc"
