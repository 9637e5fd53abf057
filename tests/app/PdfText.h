// A PDF's text read back with pdftotext, for the tests of what prints.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// The PDF's text, page by page (pdftotext parts pages with form feeds).
inline QStringList PdfPages(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        return {"pdftotext is missing"};
    }
    QProcess process;
    process.start(tool, {"-layout", pdf, "-"});
    process.waitForFinished();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}
