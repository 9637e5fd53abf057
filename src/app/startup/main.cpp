#include <QApplication>

#include "CommandLine.h"
#include "app/window/Unit1.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = CommandLine::answerBeforeWindow(argc, argv)) {
        return *status;
    }
    QApplication application(argc, argv);
    if (const std::optional<int> status = CommandLine::rejectUnexpected(application.arguments())) {
        return *status;
    }
    TForm1 form;
    form.show();
    form.OpenAtStart(CommandLine::fileToOpen(application.arguments()));
    return application.exec();
}
