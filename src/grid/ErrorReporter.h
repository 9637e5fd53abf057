// The one place where errors that escape an event handler are shown. The
// grid catches them where it raises the event, so none unwinds through Qt's
// event loop, and hands them here.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

// Shows one error's message; the default is ShowErrorBox.
using TErrorReporter = std::function<void(const std::string& message)>;

// Reports error through the current reporter. A std::exception reports its
// what(); anything else reports "Unknown error".
void ReportError(std::exception_ptr error);
// Reports message as an error through the current reporter; nothing for the
// empty message.
void ReportMessage(const std::string& message);
// Installs reporter and returns the one it replaces; an empty reporter puts
// back the message box.
TErrorReporter SetErrorReporter(TErrorReporter reporter);

// Reports message, a note that only informs (a file read in part, a guessed
// encoding), through the current note reporter; nothing for the empty one.
void ReportNote(const std::string& message);
// Installs reporter for notes and returns the one it replaces; an empty one
// puts back ShowNoteBox.
TErrorReporter SetNoteReporter(TErrorReporter reporter);
// A modal box with the information icon, as ShowErrorBox otherwise.
void ShowNoteBox(const std::string& message);

// A modal box with the error icon, one OK button, the message with its full
// stop and the application's title as caption.
void ShowErrorBox(const std::string& message);

// message with "." appended, unless it is empty or already ends in "." or in
// a character that sorts below it (a blank, for one).
std::string MessageWithFullStop(std::string_view message);
// The caption of error boxes: the executable's file name without its folder,
// cut before its first ".", every character after the first in lower case.
QString ApplicationTitle(const QString& executablePath);
