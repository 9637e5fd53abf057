#include "FindText.h"

namespace {

Qt::CaseSensitivity CaseOf(const TFindOptions& options) {
    return options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool TextMatches(std::string_view text, const QString& what, const TFindOptions& options) {
    if (what.isEmpty() || text.empty()) {
        return false;
    }
    const QString words = Text(text);
    return options.WholeCell ? words.compare(what, CaseOf(options)) == 0
                             : words.contains(what, CaseOf(options));
}

bool FindNextCell(const TSheet& sheet, const QString& what, const TFindOptions& options,
                  uniFonksiyon::CellBlock within, int& col, int& row) {
    const long long width = within.Right - within.Left + 1;
    const long long count = width * (within.Bottom - within.Top + 1);
    // Reading order as one count, from the cell after the start, around.
    const long long start =
        within.Contains({col, row}) ? (row - within.Top) * width + (col - within.Left) : -1;
    for (long long step = 1; step <= count; ++step) {
        const long long i = (start + step) % count;
        const int c = within.Left + static_cast<int>(i % width);
        const int r = within.Top + static_cast<int>(i / width);
        const std::string_view text = options.StoredTexts ? sheet.Stored(c, r) : sheet.Shown(c, r);
        if (TextMatches(text, what, options)) {
            col = c;
            row = r;
            return true;
        }
    }
    return false;
}

std::string ReplacedText(std::string_view stored, const QString& what, const QString& with,
                         const TFindOptions& options) {
    if (!TextMatches(stored, what, options)) {
        return std::string(stored);
    }
    if (options.WholeCell) {
        return with.toStdString();
    }
    return Text(stored).replace(what, with, CaseOf(options)).toStdString();
}
