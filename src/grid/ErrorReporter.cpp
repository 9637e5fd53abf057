/*
 * Passes errors and notes to two replaceable reporters, which by default show a modal message box.
 * An error arrives as an exception or as plain text, is reduced to its message and goes to the
 * current error reporter; notes take a shorter path to their own. Exceptions from a reporter are
 * swallowed.
 */
#include "ErrorReporter.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <stdexcept>
#include <utility>

namespace {

// Returned by reference so that SetErrorReporter can replace the reporter in place; the default is
// set on the first call.
TErrorReporter& CurrentReporter() {
    static TErrorReporter reporter = ShowErrorBox;
    return reporter;
}

TErrorReporter& CurrentNoteReporter() {
    static TErrorReporter reporter = ShowNoteBox;
    return reporter;
}

// Rethrowing is the only way to look inside an exception_ptr; error must not be null here.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// The window a message belongs to, so that it stands in front of it: the
// active one, or while none is (a box just closed), the first shown main
// window.
QWidget* MessageParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Asked by class name, which also matches classes derived from QMainWindow.
        if (widget->isVisible() && widget->inherits("QMainWindow")) {
            return widget;
        }
    }
    return nullptr;
}

void ShowBox(QMessageBox::Icon icon, const std::string& message) {
    QMessageBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    QString::fromStdString(MessageWithFullStop(message)), QMessageBox::Ok,
                    MessageParent());
    // Without this Qt may take a message containing tags for rich text and hide them.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ReportError(std::exception_ptr error) {
    if (!error) {
        return;
    }
    const std::string message = MessageOf(error);
    // The reporter itself must not throw into the event loop either.
    try {
        CurrentReporter()(message);
    } catch (...) {
    }
}

// Wrapped in an exception so that texts and caught errors share one path; an empty message reports
// nothing.
void ReportMessage(const std::string& message) {
    if (!message.empty()) {
        ReportError(std::make_exception_ptr(std::runtime_error(message)));
    }
}

// Returns the reporter it replaces, so a caller can put it back later. An empty reporter restores
// the message box, which keeps the current one callable.
TErrorReporter SetErrorReporter(TErrorReporter reporter) {
    TErrorReporter previous = std::exchange(CurrentReporter(), std::move(reporter));
    if (!CurrentReporter()) {
        CurrentReporter() = ShowErrorBox;
    }
    return previous;
}

void ReportNote(const std::string& message) {
    if (message.empty()) {
        return;
    }
    try {
        CurrentNoteReporter()(message);
    } catch (...) {
    }
}

TErrorReporter SetNoteReporter(TErrorReporter reporter) {
    TErrorReporter previous = std::exchange(CurrentNoteReporter(), std::move(reporter));
    if (!CurrentNoteReporter()) {
        CurrentNoteReporter() = ShowNoteBox;
    }
    return previous;
}

void ShowErrorBox(const std::string& message) {
    ShowBox(QMessageBox::Critical, message);
}

void ShowNoteBox(const std::string& message) {
    ShowBox(QMessageBox::Information, message);
}

std::string MessageWithFullStop(std::string_view message) {
    std::string text(message);
    // Compares byte values: "Unknown error" gains a full stop, while a text ending in "." or "!"
    // stays as it is. The cast makes the last byte of a character beyond ASCII count as above ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

// Cuts at the first dot and lowers all but the first character, which keeps its case:
// "/opt/GridCalc.bin" gives "Gridcalc".
QString ApplicationTitle(const QString& executablePath) {
    QString title = QFileInfo(executablePath).fileName();
    const qsizetype dot = title.indexOf(u'.');
    if (dot >= 0) {
        title.truncate(dot);
    }
    return title.left(1) + title.mid(1).toLower();
}
