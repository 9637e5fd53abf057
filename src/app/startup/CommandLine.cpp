/*
 * Reads the command line with one set of options, described once in describe and parsed afresh by
 * each function that needs it. For a window, answerBeforeWindow runs ahead of the QApplication and
 * must pass over options it does not know, while rejectUnexpected and fileToOpen work on what the
 * QApplication left. For a conversion, asksToConvert picks the path and readConversion checks the
 * request, giving either the conversion or a sentence that conversionUsage wraps. An empty
 * optional means carry on; a number is the exit code.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>

#include "GraphicalDisplay.h"

namespace {

const QCommandLineOption helpOption({"h", "help"}, "Show this help and exit.");
const QCommandLineOption versionOption({"v", "version"}, "Show the version and exit.");
const QCommandLineOption convertOption(
    "convert-to",
    "Open no window: convert each FILE to FORMAT (csv, xlsx, ods or pdf), every formula worked "
    "out, into DIR/<name>.<FORMAT>.",
    "FORMAT");
const QCommandLineOption outdirOption(
    "outdir",
    "With --convert-to: the folder to write into (the current one unless given; made when "
    "missing); - writes a CSV to standard output.",
    "DIR");
const QCommandLineOption sheetOption(
    "sheet",
    "With --convert-to csv or pdf: the sheet to write (the first unless given); '*' writes one "
    "file per sheet, <name>-<sheet>.<FORMAT>.",
    "NAME");
const QCommandLineOption formulasOption(
    "formulas", "With --convert-to csv: write the formulas as stored, not their results.");
// Shared by the help text and conversionUsage, so both show the same syntax.
const QString kConversionSyntax =
    "gridcalc --convert-to csv|xlsx|ods|pdf [--outdir DIR] [--sheet NAME|'*'] [--formulas] "
    "FILE...";

void print(std::FILE* stream, const QString& text) {
    // Encodes for the user's locale, the reverse of the fromLocal8Bit that reads the arguments.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Qt's options come as single-dash words, "-platform offscreen", so every
// single-dash word is read as a long option rather than as letters.
void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "A small, fast desktop spreadsheet: one window with a grid of cells, a cell-name box\n"
        "and a formula box. It also takes Qt's options, such as -platform NAME.\n"
        "Without a window, for scripts (no display needed):\n  " +
        kConversionSyntax +
        "\nprints nothing and exits 0 when every file is converted, one line for each file that\n"
        "is not and 1, and 2 with the usage for a wrong option.");
    // Without this, -platform would be read as the letters p, l, a and so on; -h and -v still
    // work, since they match as whole names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addOption(convertOption);
    parser.addOption(outdirOption);
    parser.addOption(sheetOption);
    parser.addOption(formulasOption);
    parser.addPositionalArgument(
        "FILE",
        "The file to open (CSV, .xlsx or .ods); with --convert-to, the files to convert, - for "
        "a CSV on standard input.",
        "[FILE]");
}

}  // namespace

namespace CommandLine {

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

std::optional<int> answerBeforeWindow(int argc, char* argv[]) {
    const QStringList arguments = argumentsOf(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    // Qt's options are unknown to this parser; rejectUnexpected judges what
    // is left of the arguments once the QApplication took its own.
    parser.parse(arguments);
    // Help is tested first, so --help --version prints the help alone, and both are answered
    // without a display.
    if (parser.isSet(helpOption)) {
        const QString usage = "Usage: " + arguments.value(0, "gridcalc");
        // No QApplication exists yet to give the parser the program's name, so the first word
        // after "Usage: " is replaced with the name the program was called by.
        print(stdout, parser.helpText().replace(QRegularExpression("^Usage: \\S+"), usage));
        return 0;
    }
    if (parser.isSet(versionOption)) {
        print(stdout, QStringLiteral("gridcalc " GRIDCALC_VERSION "\n"));
        return 0;
    }
    // A conversion opens no window, so it must leave before the display is looked for, or scripts
    // without one would fail here.
    if (parser.isSet(convertOption)) {
        return std::nullopt;
    }
    if (const std::optional<QString> missing =
            missingDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
        print(stderr, *missing + "\n");
        return 1;
    }
    return std::nullopt;
}

std::optional<int> rejectUnexpected(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    QString problem;
    if (!parser.parse(arguments)) {
        // The cases are tried in order and the first problem found is the only one printed.
        problem = parser.errorText();
    } else if (const QStringList names = parser.optionNames();
               names.contains(outdirOption.names().constFirst()) ||
               names.contains(sheetOption.names().constFirst()) ||
               names.contains(formulasOption.names().constFirst())) {
        problem = "--outdir, --sheet and --formulas go with --convert-to.";
    } else if (parser.positionalArguments().size() > 1) {
        problem = "unexpected argument '" + parser.positionalArguments().at(1) +
                  "': gridcalc opens one file.";
    } else {
        // The only way out without a message: what follows the chain prints the problem and gives
        // 1.
        return std::nullopt;
    }
    print(stderr, "gridcalc: " + problem + "\nTry 'gridcalc --help'.\n");
    return 1;
}

QString fileBeforeWindow(int argc, char* argv[]) {
    QString last;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // The first "--" ends the options, so a later word counts even when it starts with a dash,
        // a second "--" included.
        if (options && argument == "--") {
            options = false;
        } else if (!options || !argument.startsWith('-')) {
            last = argument;
        }
    }
    return last;
}

QString fileToOpen(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    parser.parse(arguments);
    // value(0) gives an empty text when there is no file, where at(0) would need one to exist.
    return parser.positionalArguments().value(0);
}

bool asksToConvert(int argc, char* argv[]) {
    QCommandLineParser parser;
    describe(parser);
    // Only whether --convert-to was given matters here; errors in the rest are left for
    // readConversion to report.
    parser.parse(argumentsOf(argc, argv));
    return parser.isSet(convertOption);
}

std::variant<TConversion, QString> readConversion(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        return parser.errorText();
    }
    TConversion conversion;
    // Lowered so that PDF and pdf are the same format; the message below quotes the word as typed.
    conversion.Format = parser.value(convertOption).toLower();
    // The default is filled in only when the option is absent, so an empty OutDir further down
    // means that --outdir was given an empty value.
    conversion.OutDir = parser.isSet(outdirOption) ? parser.value(outdirOption) : ".";
    conversion.Sheet = parser.value(sheetOption);
    conversion.Formulas = parser.isSet(formulasOption);
    conversion.Files = parser.positionalArguments();
    const QStringList formats = {"csv", "xlsx", "ods", "pdf"};
    const bool csv = conversion.Format == "csv";
    // Checked before the rules that depend on the format, so those can rely on it being one of the
    // four.
    if (!formats.contains(conversion.Format)) {
        return "'" + parser.value(convertOption) + "' is no format gridcalc writes.";
    }
    if (conversion.Files.isEmpty()) {
        return QStringLiteral("--convert-to needs a file to convert.");
    }
    if (conversion.OutDir.isEmpty()) {
        return QStringLiteral("--outdir needs a folder.");
    }
    // For example, --convert-to xlsx --outdir - stops here, while csv goes on.
    if (conversion.OutDir == "-" && !csv) {
        return QStringLiteral("--outdir - writes CSV only.");
    }
    if (conversion.Formulas && !csv) {
        return QStringLiteral("--formulas goes with --convert-to csv.");
    }
    // isSet tells an empty --sheet value, which is refused, from no --sheet at all, which leaves
    // Sheet empty for the first sheet. The empty name is reported ahead of a format that takes no
    // sheet.
    if (parser.isSet(sheetOption) &&
        (conversion.Sheet.isEmpty() || (!csv && conversion.Format != "pdf"))) {
        return conversion.Sheet.isEmpty()
                   ? QStringLiteral("--sheet needs a sheet's name, or '*'.")
                   : QStringLiteral("--sheet goes with csv or pdf: xlsx and ods keep every sheet.");
    }
    // The first reader would use up standard input and leave nothing for a second "-".
    if (conversion.Files.count("-") > 1) {
        return QStringLiteral("standard input (-) can be read once.");
    }
    return conversion;
}

QString conversionUsage(const QString& problem) {
    return "gridcalc: " + problem + "\nUsage: " + kConversionSyntax + "\nTry 'gridcalc --help'.\n";
}

}  // namespace CommandLine
