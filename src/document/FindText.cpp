/*
 * Tests, finds and replaces text in a sheet's cells. FindNextCell and ReplaceAllIn each keep one
 * TTextMatcher for a walk over the filled cells; it compares bytes where it can and falls back on
 * Unicode strings. FindNextCell keeps just the closest match of its walk, while ReplaceAllIn first
 * measures the block around the matches, then builds that block's new texts and returns them
 * without writing to the sheet.
 */
#include "FindText.h"

#include <algorithm>

namespace {

Qt::CaseSensitivity CaseOf(const TFindOptions& options) {
    return options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TTextMatcher::TTextMatcher(const QString& what, const TFindOptions& options)
    : m_what(what), m_options(options) {
    // An empty what counts as ASCII here and leaves m_bytes empty; Matches turns it away before
    // reading m_bytes[0].
    m_asciiWhat = std::all_of(what.begin(), what.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (m_asciiWhat) {
        m_bytes = what.toStdString();
        if (!options.MatchCase) {
            std::transform(m_bytes.begin(), m_bytes.end(), m_bytes.begin(), AsciiLower);
        }
    }
}

bool TTextMatcher::Matches(std::string_view text) const {
    if (m_what.isEmpty() || text.empty()) {
        return false;
    }
    // Between ASCII texts, Unicode's case folding is ASCII's; a text beyond
    // ASCII is judged by Unicode's rules unless its bytes match already.
    if (m_asciiWhat) {
        const std::size_t size = m_bytes.size();
        const bool cased = m_options.MatchCase;
        bool ascii = true;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if ((c & 0x80) != 0) {
                ascii = false;
                break;
            }
            // A whole-cell match can start only at byte 0 of a text of equal length. The loop
            // still runs on, because a later byte beyond ASCII sends the text to the Unicode
            // comparison.
            if (m_options.WholeCell && (i > 0 || text.size() != size)) {
                continue;
            }
            // The length test comes first and keeps text[i + k] below in range.
            if (i + size > text.size() || (cased ? c : AsciiLower(c)) != m_bytes[0]) {
                continue;
            }
            std::size_t k = 1;
            while (k < size && (cased ? text[i + k] : AsciiLower(text[i + k])) == m_bytes[k]) {
                ++k;
            }
            if (k == size) {
                return true;
            }
        }
        // Pure ASCII without a match is final. Otherwise Unicode folding may still match: the
        // Kelvin sign equals k when case is ignored.
        if (ascii) {
            return false;
        }
    }
    const QString words = Text(text);
    return m_options.WholeCell ? words.compare(m_what, CaseOf(m_options)) == 0
                               : words.contains(m_what, CaseOf(m_options));
}

bool TextMatches(std::string_view text, const QString& what, const TFindOptions& options) {
    return TTextMatcher(what, options).Matches(text);
}

bool FindNextCell(const TSheet& sheet, const QString& what, const TFindOptions& options,
                  uniFonksiyon::CellBlock within, int& col, int& row) {
    const TTextMatcher matcher(what, options);
    // One pass over the filled cells in the order the tables keep them,
    // which reads them straight through; the match nearest after the start
    // in reading order, around to the start cell itself, wins.
    const long long width = within.Right - within.Left + 1;
    const long long count = width * (within.Bottom - within.Top + 1);
    // A start outside the block becomes -1, so the search begins at the block's first cell.
    const long long start =
        within.Contains({col, row}) ? (row - within.Top) * width + (col - within.Left) : -1;
    long long nearest = count;
    int foundCol = col;
    int foundRow = row;
    const auto visit = [&](int c, int r, std::string_view text) {
        if (!within.Contains({c, r}) || !matcher.Matches(text)) {
            return;
        }
        const long long at = (r - within.Top) * width + (c - within.Left);
        // Steps from the cell after the start, wrapping round. With count 6 and start 4, cell 5
        // gives 0, cell 0 gives 1 and the start itself 5, the farthest. Adding count before the
        // second % is needed because C++ keeps the minus sign of a remainder.
        const long long distance = ((at - start - 1) % count + count) % count;
        if (distance < nearest) {
            nearest = distance;
            foundCol = c;
            foundRow = r;
        }
    };
    if (options.StoredTexts) {
        sheet.Texts().ForEachStored(visit);
    } else {
        sheet.Texts().ForEachShown(visit);
    }
    // Distances end at count - 1, so count still standing means no match.
    if (nearest == count) {
        return false;
    }
    col = foundCol;
    row = foundRow;
    return true;
}

std::string ReplacedText(std::string_view stored, const QString& what, const QString& with,
                         const TFindOptions& options) {
    // Returning early keeps the exact bytes; a trip through QString would alter invalid UTF-8.
    if (!TextMatches(stored, what, options)) {
        return std::string(stored);
    }
    if (options.WholeCell) {
        return with.toStdString();
    }
    // Inserted text is not searched again: replacing a with aa turns aba into aabaa.
    return Text(stored).replace(what, with, CaseOf(options)).toStdString();
}

TReplacement ReplaceAllIn(const TSheet& sheet, const QString& what, const QString& with,
                          TFindOptions options, uniFonksiyon::CellBlock within) {
    options.StoredTexts = true;
    const TTextMatcher matcher(what, options);
    // Starts inside out, so that the first match sets all four sides: for columns 1 to 4 and rows
    // 1 to 9 it is {5, 10, 0, 0}, and a match at (2, 3) makes it {2, 3, 2, 3}.
    uniFonksiyon::CellBlock reach{within.Right + 1, within.Bottom + 1, 0, 0};
    TReplacement replacement;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (within.Contains({col, row}) && matcher.Matches(text)) {
            reach = {std::min(reach.Left, col), std::min(reach.Top, row),
                     std::max(reach.Right, col), std::max(reach.Bottom, row)};
            ++replacement.Count;
        }
    });
    if (replacement.Count == 0) {
        return replacement;
    }
    replacement.Left = reach.Left;
    replacement.Top = reach.Top;
    replacement.Texts = TTextBlock(reach.Right - reach.Left + 1, reach.Bottom - reach.Top + 1);
    // The reach lies inside within, so no cell here needs the Contains test again. Each cell
    // pushes exactly one text, matching or not, to keep the later ones in their places.
    for (int row = reach.Top; row <= reach.Bottom; ++row) {
        for (int col = reach.Left; col <= reach.Right; ++col) {
            const std::string_view stored = sheet.Stored(col, row);
            if (matcher.Matches(stored)) {
                replacement.Texts.Push(ReplacedText(stored, what, with, options));
            } else {
                replacement.Texts.Push(stored);
            }
        }
    }
    return replacement;
}
