#include <QApplication>
#include <QLocale>
#include <memory>

#include "app/convert/Conversion.h"
#include "app/persistence/ReadAhead.h"
#include "app/startup/CommandLine.h"
#include "app/window/Unit1.h"
#include "document/SheetDocument.h"
#include "grid/NumberFormsOf.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = CommandLine::answerBeforeWindow(argc, argv)) {
        return *status;
    }
    // A conversion makes no window, and needs no display.
    if (CommandLine::asksToConvert(argc, argv)) {
        return RunConversion(argc, argv);
    }
    // The file is read while the window is made; what is read is used only
    // if it is the file opened.
    auto ahead = std::make_unique<TReadAhead>(CommandLine::fileBeforeWindow(argc, argv),
                                              kOpenColumns, kOpenRows, NumberFormsOf(QLocale()));
    QApplication application(argc, argv);
    if (const std::optional<int> status = CommandLine::rejectUnexpected(application.arguments())) {
        return *status;
    }
    TForm1 form;
    form.show();
    form.OpenAtStart(CommandLine::fileToOpen(application.arguments()), ahead.get());
    // What was read of another file, or of one a recovery kept from opening.
    ahead.reset();
    return application.exec();
}
