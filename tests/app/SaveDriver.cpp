// A gridcalc window that saves when told, for the tests that kill a save: it
// opens SOURCE, with EDIT given writes that text into A1 as a paste does (a
// change its journal holds once "ready" is printed), and prints "ready";
// then each line on standard input saves the sheet as TARGET through the
// window's own Save As path and prints "saved N", N the microseconds the
// save took, or "error: message".
//
// Usage: save_driver SOURCE TARGET [EDIT]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "DriverLines.h"
#include "app/persistence/SheetJournal.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "sheet/TextBlock.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: save_driver SOURCE TARGET [EDIT]\n");
        return 2;
    }
    ReportErrorsAsLines();
    TForm1 form;
    form.show();
    if (!form.OpenFile(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (argc == 4) {
        TTextBlock edit(1, 1);
        edit.Push(argv[3]);
        (void)form.Document->Change(edit, 1, 1, "Paste");
        form.Journal->WaitFlushed();
    }
    PrintLine("ready");
    for (std::string line; std::getline(std::cin, line);) {
        QElapsedTimer timer;
        timer.start();
        if (form.SaveFile(target)) {
            PrintLine("saved " + std::to_string(timer.nsecsElapsed() / 1000));
        }
    }
    return 0;
}
