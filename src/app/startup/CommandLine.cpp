/*
 * Turns gridcalc's arguments into an exit status, a file name or leave to go on, keeping nothing
 * between calls. The functions that need a parser build their own and pass it to describe, so they
 * agree on the options and on what counts as a file. fileToOpen ignores parse errors, so
 * rejectUnexpected has to judge the same list before it.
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

// fputs adds no newline, so callers end their text with one. The temporary byte array lives until
// the call returns, which keeps constData valid.
void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Qt's options come as single-dash words, "-platform offscreen", so every
// single-dash word is read as a long option rather than as letters.
void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "A small, fast desktop spreadsheet: one window with a grid of cells, a cell-name box\n"
        "and a formula box. It also takes Qt's options, such as -platform NAME.");
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addPositionalArgument("FILE", "The CSV file to open.", "[FILE]");
}

}  // namespace

namespace CommandLine {

std::optional<int> answerBeforeWindow(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    describe(parser);
    // Qt's options are unknown to this parser; rejectUnexpected judges what
    // is left of the arguments once the QApplication took its own.
    parser.parse(arguments);
    // Help and version are answered before the display is looked for, so both work in a session
    // without one.
    if (parser.isSet(helpOption)) {
        const QString usage = "Usage: " + arguments.value(0, "gridcalc");
        // With no application object yet, the parser has no program name to show, so the word
        // after "Usage:" is swapped for the one the program was started by.
        print(stdout, parser.helpText().replace(QRegularExpression("^Usage: \\S+"), usage));
        return 0;
    }
    if (parser.isSet(versionOption)) {
        print(stdout, QStringLiteral("gridcalc " GRIDCALC_VERSION "\n"));
        return 0;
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
        problem = parser.errorText();
    } else if (parser.positionalArguments().size() > 1) {
        problem = "unexpected argument '" + parser.positionalArguments().at(1) +
                  "': gridcalc opens one file.";
    } else {
        return std::nullopt;
    }
    print(stderr, "gridcalc: " + problem + "\nTry 'gridcalc --help'.\n");
    return 1;
}

// Words starting with a dash are skipped and the last other word wins: "a.csv -platform offscreen"
// gives "offscreen", "-platform offscreen a.csv" gives "a.csv". After "--" a name such as "-x.csv"
// counts too.
QString fileBeforeWindow(int argc, char* argv[]) {
    QString last;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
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
    return parser.positionalArguments().value(0);
}

}  // namespace CommandLine
