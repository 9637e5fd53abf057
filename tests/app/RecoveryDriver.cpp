// A gridcalc window driven from outside, for the recovery tests: it opens
// FILE ("-" for none), then runs each line of standard input as a script of
// user steps (see GridDriver.h) and answers "done N" once the changes are in
// its journal, N counting the changes committed so far. Errors come out as
// "error: message". It stops only when killed or when its input ends; then
// it leaves its journal in place, as a killed gridcalc does.
//
// Usage: recovery_driver FILE
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <string>

#include "GridDriver.h"
#include "app/persistence/SheetJournal.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/ErrorReporter.h"
#include "grid/StringGrid.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: recovery_driver FILE\n");
        return 2;
    }
    SetErrorReporter([](const std::string& message) {
        std::printf("error: %s\n", message.c_str());
        std::fflush(stdout);
    });
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::printf("error: the window did not become active\n");
        return 1;
    }
    if (std::string(argv[1]) != "-" && !form.OpenFile(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    int committed = 0;
    QObject::connect(form.Document, &TSheetDocument::Committed, [&committed] { ++committed; });
    std::printf("ready\n");
    std::fflush(stdout);
    TGridDriver driver(*form.ExcelGrid);
    for (std::string line; std::getline(std::cin, line);) {
        QString error;
        if (!driver.Run(QString::fromStdString(line), &error)) {
            std::printf("error: %s\n", qPrintable(error));
        }
        form.Journal->WaitFlushed();
        std::printf("done %d\n", committed);
        std::fflush(stdout);
    }
    return 0;
}
