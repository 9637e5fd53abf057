#include <QApplication>

#include "CommandLine.h"
#include "app/persistence/ReadAhead.h"
#include "app/window/Unit1.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = CommandLine::answerBeforeWindow(argc, argv)) {
        return *status;
    }
    // The file is read while the window is made; what is read is used only
    // if it is the file opened.
    TReadAhead ahead(CommandLine::fileBeforeWindow(argc, argv), TForm1::kGridSize - 1,
                     TForm1::kGridSize - 1);
    QApplication application(argc, argv);
    if (const std::optional<int> status = CommandLine::rejectUnexpected(application.arguments())) {
        return *status;
    }
    TForm1 form;
    form.show();
    form.OpenAtStart(CommandLine::fileToOpen(application.arguments()), &ahead);
    return application.exec();
}
