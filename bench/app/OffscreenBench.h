// A window benchmark's window: on the offscreen platform, with a folder of
// its own for the journals the window keeps, never the user's; shown.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "app/window/Unit1.h"

class TOffscreenBench {
    struct TEnvironment {
        explicit TEnvironment(const QTemporaryDir& data) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("XDG_DATA_HOME", data.path().toUtf8());
        }
    };

public:
    TOffscreenBench(int& argc, char* argv[]) : m_environment(m_data), m_application(argc, argv) {
        Form = std::make_unique<TForm1>();
        Form->show();
        QApplication::processEvents();
    }

private:
    // Before the application: its platform is chosen as it is made.
    QTemporaryDir m_data;
    TEnvironment m_environment;
    QApplication m_application;

public:
    std::unique_ptr<TForm1> Form;
};

// The runs asked for as the first argument, 3 when none.
inline int RunsAsked(int argc, char* argv[]) {
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
}
