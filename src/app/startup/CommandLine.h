// gridcalc's command line: `gridcalc [--help | --version] [FILE]`, read in two
// passes around the QApplication, which takes Qt's own options (-platform,
// -style...) out of the arguments as it starts; and `gridcalc --convert-to
// FORMAT [--outdir DIR] [--sheet NAME] [--formulas] FILE...`, read once, with
// no window and no display.
#pragma once

#include <QStringList>
#include <optional>
#include <variant>

namespace CommandLine {

// What --convert-to asks for.
struct TConversion {
    QString Format;         // csv, xlsx, ods or pdf
    QString OutDir;         // "-": standard output
    QString Sheet;          // empty: the first sheet; "*": every sheet
    bool Formulas = false;  // CSV of stored texts rather than shown ones
    QStringList Files;      // "-": CSV from standard input
};

// main's ARGC and ARGV as texts, the program's name first.
QStringList argumentsOf(int argc, char* argv[]);

// Whether main's ARGC and ARGV ask for a conversion rather than a window.
bool asksToConvert(int argc, char* argv[]);
// The conversion ARGUMENTS (the program's name first) ask for, or why they
// are wrong, in a sentence.
std::variant<TConversion, QString> readConversion(const QStringList& arguments);
// The lines printed on standard error, ending with the usage, for a wrong
// conversion's problem; exit with 2 after them.
QString conversionUsage(const QString& problem);

// The first pass, before any window or display exists. Prints the help or the
// version on standard output and gives 0, or the missing display on standard
// error and gives 1; nullopt when the window should open. Qt's options
// among main's ARGC and ARGV are passed over.
std::optional<int> answerBeforeWindow(int argc, char* argv[]);

// The second pass, over the arguments the QApplication left. An unknown
// option or more than one file prints why on standard error and gives 1;
// nullopt when the window should open.
std::optional<int> rejectUnexpected(const QStringList& arguments);

// Before the QApplication: the last argument that is not an option, which
// may be a Qt option's value rather than the file to open (a guess to read
// ahead, no more); empty when there is none.
QString fileBeforeWindow(int argc, char* argv[]);

// The file to open at start, from the arguments the QApplication left; empty
// when none is named.
QString fileToOpen(const QStringList& arguments);

}  // namespace CommandLine
