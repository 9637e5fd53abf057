/*
 * Writes a table of cells as HTML and reads the first table of an HTML text back into rows of
 * strings. The writing functions append to one string and keep no state, so the caller must nest
 * them: table, rows, cells. Reading is a single forward scan that tolerates missing end tags: tags
 * move it between table, row and cell, and the text between them gathers raw in one buffer, which
 * is tidied when its cell ends.
 */
#include "HtmlTable.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "Utf8.h"

namespace html {

void AppendTableStart(std::string& out) {
    out += "<html><body><table>\n";
}

void AppendTableEnd(std::string& out) {
    out += "</table></body></html>\n";
}

void AppendRowStart(std::string& out) {
    out += "<tr>";
}

void AppendRowEnd(std::string& out) {
    out += "</tr>\n";
}

// Markup characters become references, so cell text cannot open a tag. A line feed becomes <br>
// and a carriage return is dropped, so CRLF gives one break.
void AppendCell(std::string& out, std::string_view text, bool number) {
    out += number ? "<td align=\"right\">" : "<td>";
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "<br>";
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    out += "</td>";
}

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters pass
// unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text at at begins with the lower-case word, in any case.
bool StartsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    // Precondition: at is not past the end of text, or this unsigned subtraction would wrap.
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// A no-break space is not among these, so a decoded &nbsp; survives the folding in Shown.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The tag starting at text[at] == '<': its name in lower case, whether it
// closes, and the tag's whole text; end is past its ">".
struct Tag {
    std::string name;
    bool closing = false;
    // A view into the scanned text, valid only as long as that text is.
    std::string_view whole;
};

Tag ReadTag(std::string_view text, std::size_t at, std::size_t& end) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // Stopping at a slash as well makes <br/> read as "br".
    while (i < text.size() && !IsBlank(text[i]) && text[i] != '>' && text[i] != '/') {
        tag.name += Lower(text[i]);
        ++i;
    }
    // Past the ">", minding quoted attribute values.
    char quote = 0;
    // In <td title="a>b"> the first ">" lies inside quotes and is passed over; the second ends the
    // tag.
    while (i < text.size() && (quote != 0 || text[i] != '>')) {
        if (quote != 0 && text[i] == quote) {
            quote = 0;
        } else if (quote == 0 && (text[i] == '"' || text[i] == '\'')) {
            quote = text[i];
        }
        ++i;
    }
    // A tag cut off by the end of the text has no ">", so end is held to the text's size.
    end = std::min(i + 1, text.size());
    tag.whole = text.substr(at, end - at);
    return tag;
}

// A tag's colspan, 1 when it has none or a bad one; at most a few thousand.
int ColumnSpan(std::string_view tag) {
    // The copy also gives strtol the terminating NUL that a view does not promise.
    std::string lower(tag);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    const std::size_t at = lower.find("colspan");
    if (at == std::string::npos) {
        return 1;
    }
    std::size_t i = at + 7;
    while (i < lower.size() &&
           (IsBlank(lower[i]) || lower[i] == '=' || lower[i] == '"' || lower[i] == '\'')) {
        ++i;
    }
    const long span = std::strtol(lower.c_str() + i, nullptr, 10);
    // A span above the limit counts as 1 and is not cut down to 4096, so a huge number cannot fill
    // a row with empty cells.
    return span >= 1 && span <= 4096 ? static_cast<int>(span) : 1;
}

// The character reference at text[at] == '&' decoded into out; end is past
// it. One that names nothing known stays as it stands.
void ReadReference(std::string_view text, std::size_t at, std::size_t& end, std::string& out) {
    const std::size_t semicolon = text.find(';', at);
    // A name has at most nine characters; with a semicolon further off, the "&" is plain text and
    // scanning resumes right after it.
    if (semicolon == std::string_view::npos || semicolon - at > 10) {
        out += '&';
        end = at + 1;
        return;
    }
    const std::string_view name = text.substr(at + 1, semicolon - at - 1);
    end = semicolon + 1;
    static constexpr struct {
        std::string_view name;
        std::string_view text;
    } kNamed[] = {{"amp", "&"},       {"lt", "<"},         {"gt", ">"},
                  {"quot", "\""},     {"apos", "'"},       {"nbsp", "\u00a0"},
                  {"euro", "\u20ac"}, {"pound", "\u00a3"}, {"yen", "\u00a5"}};
    for (const auto& named : kNamed) {
        if (name == named.name) {
            out += named.text;
            return;
        }
    }
    // For "&#x41;" the name is "#x41": hex is set, digits is "41", and the code 0x41 appends "A".
    if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        char* stop = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        // The whole of digits must be a number, and zero, surrogates and values past U+10FFFF are
        // refused, as they are no characters for a cell's text.
        if (!digits.empty() && stop != nullptr && *stop == '\0' && code > 0 && code <= 0x10FFFF &&
            (code < 0xD800 || code > 0xDFFF)) {
            csv::AppendUtf8(out, static_cast<std::uint32_t>(code));
            return;
        }
    }
    // Takes back the end set above: only the "&" is consumed, and the rest of the name is scanned
    // as ordinary text.
    out += '&';
    end = at + 1;
}

// What a <br> puts into a cell's raw text: a line break of the text, apart
// from the line ends of the HTML around it, which are blanks.
constexpr char kBreak = '\x1F';

// A cell's text as HTML shows it: blanks run together into one and a <br>
// a line break, with neither at the ends (an empty cell is often "<br>").
std::string Shown(std::string_view raw) {
    std::string shown;
    // A blank is held back until a character follows it, so none is written at the end. "  a
    // b<br> c<br>" becomes "a b", a line feed and "c".
    bool blank = false;
    for (const char c : raw) {
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        if (c == kBreak) {
            while (!shown.empty() && shown.back() == ' ') {
                shown.pop_back();
            }
            // Breaks before any text are dropped; those between texts are all kept, so two in a
            // row leave an empty line.
            if (!shown.empty()) {
                shown += '\n';
            }
            blank = false;
            continue;
        }
        if (blank && !shown.empty() && shown.back() != '\n') {
            shown += ' ';
        }
        blank = false;
        shown += c;
    }
    while (!shown.empty() && shown.back() == '\n') {
        shown.pop_back();
    }
    return shown;
}

}  // namespace

std::optional<std::vector<std::vector<std::string>>> ReadFirstTable(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    int innerTables = 0;
    bool inRow = false;
    bool inCell = false;
    int span = 1;
    std::string cell;  // raw: blanks as they come, <br> as kBreak
    // Stores the open cell, if there is one; calling it with none open does nothing, so start
    // tags, end tags and the end of the table can all use it.
    const auto endCell = [&] {
        if (!inCell) {
            return;
        }
        // A cell without a <tr> before it starts a row of its own accord.
        if (!inRow) {
            rows.emplace_back();
            inRow = true;
        }
        rows.back().push_back(Shown(cell));
        // A span of 3 adds two empty cells, which keeps later cells of the row in their columns.
        for (int i = 1; i < span; ++i) {
            rows.back().emplace_back();
        }
        cell.clear();
        inCell = false;
    };
    const auto endRow = [&] {
        // The cell must end while inRow still holds, or endCell would put it into a new row.
        endCell();
        inRow = false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Skipped whole, so tags inside a comment do not count; an unclosed comment runs to the
        // end of the text.
        if (c == '<' && StartsWithWord(text, i, "<!--")) {
            const std::size_t close = text.find("-->", i + 4);
            i = close == std::string_view::npos ? text.size() : close + 3;
            continue;
        }
        // A "<" before anything but a letter or a slash is text, as in "1 < 2".
        if (c == '<' && i + 1 < text.size() &&
            (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/')) {
            std::size_t end = i;
            const Tag tag = ReadTag(text, i, end);
            i = end;
            if (tag.name == "style" || tag.name == "script") {
                if (!tag.closing) {
                    // Their text is no cell's.
                    const std::string close = "</" + tag.name;
                    std::size_t at = i;
                    while (at < text.size() && !StartsWithWord(text, at, close)) {
                        ++at;
                    }
                    // Left on the closing tag, which the next turn reads and ignores; without one
                    // the scan ends here.
                    i = at;
                }
                continue;
            }
            if (tag.name == "table") {
                if (!inTable && !tag.closing) {
                    inTable = true;
                } else if (inTable && !tag.closing) {
                    // Counted so that the end tag of a nested table does not end the outer one.
                    ++innerTables;
                } else if (inTable && innerTables > 0) {
                    --innerTables;
                } else if (inTable) {
                    endRow();
                    break;
                }
                continue;
            }
            // Row and cell tags of a nested table are ignored, so its text joins the outer cell
            // that holds it.
            if (!inTable || innerTables > 0) {
                if (inCell && tag.name == "br") {
                    cell += kBreak;
                }
                continue;
            }
            if (tag.name == "tr") {
                // Ends the previous row on a start tag too, since its </tr> may be missing.
                endRow();
                if (!tag.closing) {
                    rows.emplace_back();
                    inRow = true;
                }
            } else if (tag.name == "td" || tag.name == "th") {
                endCell();
                if (!tag.closing) {
                    inCell = true;
                    span = ColumnSpan(tag.whole);
                }
            } else if (tag.name == "br" && inCell) {
                cell += kBreak;
            } else if ((tag.name == "p" || tag.name == "div") && tag.closing && inCell) {
                // Keeps the words of two paragraphs apart; Shown drops the blank when nothing
                // follows.
                cell += ' ';
            }
            continue;
        }
        if (inCell && c == '&') {
            std::size_t end = i;
            // The decoded text goes straight into the cell and is not scanned again, so
            // "&lt;b&gt;" stays text.
            ReadReference(text, i, end, cell);
            i = end;
            continue;
        }
        if (inCell) {
            cell += c;
        }
        ++i;
    }
    // No table at all gives nullopt, while a table without rows gives an empty list.
    if (!inTable) {
        return std::nullopt;
    }
    // Keeps the last cell when the text ends before </table>; after a proper end it changes
    // nothing.
    endRow();
    // A row begun and left empty ends a table as peers write it: dropped.
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

}  // namespace html
