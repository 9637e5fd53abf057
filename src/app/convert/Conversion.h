// Files converted with no window, for scripts: `gridcalc --convert-to`. Each
// file is read as File > Open reads it, every formula worked out, and
// written as Save As writes it (a PDF as Export PDF does), through the same
// whole-or-nothing save.
#pragma once

#include "app/startup/CommandLine.h"

// Converts conversion's files in turn. Prints nothing for a file converted,
// one line on standard error naming a file that is not and why (the words
// the window's message would say); gives 0 when every file was converted, 1
// otherwise. Needs a QCoreApplication, a QGuiApplication for PDF.
int ConvertFiles(const CommandLine::TConversion& conversion);

// main's conversion: reads the arguments, makes the application object the
// format needs (neither opens a window or needs a display) and converts;
// 2, with the usage on standard error, for a wrong command line.
int RunConversion(int argc, char* argv[]);
