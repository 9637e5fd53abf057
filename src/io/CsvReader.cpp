// The reader: the grammar of RFC 4180 with its usual extensions (any of
// CRLF, LF and CR ends a record; rows may differ in length; a byte order mark
// may lead). A first pass checks the encoding, the quotes and the size, so a
// bad file reaches no caller; a second hands each field over, unquoted into a
// reused buffer only when it holds a doubled quote.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Csv.h"
#include "Encodings.h"
#include "Utf8.h"

namespace csv {
namespace {

// How much input passes between two progress reports.
constexpr std::size_t kProgressStep = std::size_t{1} << 20;

// 2000 -> "2,000".
std::string WithThousands(std::size_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

// The line, from 1, holding bytes[offset]; CRLF, LF and CR each end a line.
std::size_t LineAt(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

class TParser {
public:
    TParser(std::string_view bytes, std::size_t start, const TReadOptions& options)
        : m_bytes(bytes), m_start(start), m_options(options) {
        m_stops.fill(false);
        m_stops[static_cast<unsigned char>(options.Separator)] = true;
        m_stops['\r'] = true;
        m_stops['\n'] = true;
    }

    // One pass over the records. The checking pass (kVisit false) measures
    // the sheet and finds an unclosed quote; the visiting pass calls visit
    // for the fields of columns [firstCol, endCol). progressBase is the work
    // done before this pass.
    template <bool kVisit>
    TReadStatus Run(const TVisitField* visit, std::size_t progressBase, std::size_t firstCol = 0,
                    std::size_t endCol = 0);

    // The error of a failed pass.
    const std::string& Error() const { return m_error; }
    // After the checking pass: up to the last record, and the last field of
    // the widest record, holding a text.
    std::size_t Rows() const { return m_rows; }
    std::size_t Columns() const { return m_columns; }

private:
    // non-escaped = *TEXTDATA
    // A quote inside is kept as it stands, as other spreadsheets do.
    std::string_view ReadPlain(const char*& p) const {
        const char* from = p;
        while (p < m_end && !m_stops[static_cast<unsigned char>(*p)]) {
            ++p;
        }
        return {from, static_cast<std::size_t>(p - from)};
    }

    // The same from a quote that stands as a character.
    std::string_view ReadPlainFrom(const char*& p) const {
        const char* from = p++;
        ReadPlain(p);
        return {from, static_cast<std::size_t>(p - from)};
    }

    // escaped = DQUOTE *(TEXTDATA / separator / CR / LF / 2DQUOTE) DQUOTE
    // p is on the opening quote. Text after the closing quote, up to the
    // separator or the line end, is kept as it stands. False when the quote
    // never closes.
    template <bool kVisit>
    bool ReadEscaped(const char*& p, std::string_view& text);

    std::string_view m_bytes;
    std::size_t m_start;  // past the byte order mark
    const char* m_end = nullptr;
    const TReadOptions& m_options;
    std::array<bool, 256> m_stops;
    std::string m_buffer;  // a field with a doubled quote, unquoted
    std::string m_error;
    std::size_t m_rows = 0;
    std::size_t m_columns = 0;
};

template <bool kVisit>
bool TParser::ReadEscaped(const char*& p, std::string_view& text) {
    const char* open = p;
    ++p;
    bool copied = false;
    if constexpr (kVisit) {
        m_buffer.clear();
    }
    for (;;) {
        const char* quote =
            static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(m_end - p)));
        if (quote == nullptr && m_options.Lenient) {
            // Not a quoted field after all: the quote is a character.
            p = open;
            text = ReadPlainFrom(p);
            return true;
        }
        if (quote == nullptr) {
            const std::size_t line =
                LineAt(m_bytes, static_cast<std::size_t>(open - m_bytes.data()));
            m_error = m_options.FileName + ": the quote opened on line " + WithThousands(line) +
                      " is never closed";
            return false;
        }
        if (quote + 1 < m_end && quote[1] == '"') {
            // 2DQUOTE: one quote in the text.
            if constexpr (kVisit) {
                m_buffer.append(p, static_cast<std::size_t>(quote + 1 - p));
            }
            copied = true;
            p = quote + 2;
            continue;
        }
        text = {p, static_cast<std::size_t>(quote - p)};
        p = quote + 1;
        break;
    }
    const std::string_view rest = ReadPlain(p);
    if (!copied && rest.empty()) {
        return true;
    }
    if constexpr (kVisit) {
        m_buffer.append(text).append(rest);
        text = m_buffer;
    } else {
        // Only whether the field is empty matters when checking.
        text = copied ? std::string_view("\"") : rest;
    }
    return true;
}

template <bool kVisit>
TReadStatus TParser::Run(const TVisitField* visit, std::size_t progressBase, std::size_t firstCol,
                         std::size_t endCol) {
    const char* const begin = m_bytes.data() + m_start;
    m_end = m_bytes.data() + m_bytes.size();
    const std::size_t total = 2 * (m_bytes.size() - m_start);
    const char* nextReport = begin + kProgressStep;
    const char separator = m_options.Separator;
    const char* p = begin;
    // Counted in size_t: a record may hold more separators than an int counts.
    std::size_t row = 0;
    // file = record *(line-break record) [line-break]
    while (p < m_end) {
        // record = field *(separator field)
        for (std::size_t col = 0;; ++col) {
            // field = escaped / non-escaped
            std::string_view text;
            if (p < m_end && *p == '"') {
                if (!ReadEscaped<kVisit>(p, text)) {
                    return TReadStatus::Failed;
                }
            } else {
                text = ReadPlain(p);
            }
            if constexpr (kVisit) {
                if (!text.empty() && col >= firstCol && col < endCol) {
                    (*visit)(static_cast<int>(col), static_cast<int>(row), text);
                }
            }
            if constexpr (!kVisit) {
                if (!text.empty() || m_options.Lenient) {
                    m_rows = row + 1;
                    m_columns = std::max(m_columns, col + 1);
                }
            }
            if (p >= nextReport && m_options.Progress) {
                nextReport = p + kProgressStep;
                if (!m_options.Progress(progressBase + static_cast<std::size_t>(p - begin),
                                        total)) {
                    return TReadStatus::Cancelled;
                }
            }
            if (p < m_end && *p == separator) {
                ++p;
                continue;
            }
            break;
        }
        // line-break = CRLF / LF / CR; the field ended on one of them or at the end.
        if (p < m_end && *p++ == '\r' && p < m_end && *p == '\n') {
            ++p;
        }
        ++row;
    }
    return TReadStatus::Read;
}

}  // namespace

TCheckedCsv CheckCsv(std::string_view bytes, const TReadOptions& options) {
    const char separator = options.Separator;
    if (separator == '"' || separator == '\r' || separator == '\n' || separator == '\0' ||
        static_cast<unsigned char>(separator) >= 0x80) {
        throw std::invalid_argument("CSV separator must be a plain character");
    }
    TCheckedCsv checked;
    checked.m_bytes = bytes;
    TReadResult& result = checked.Result;
    const auto fail = [&](std::string error) {
        result.Status = TReadStatus::Failed;
        result.Error = std::move(error);
        return checked;
    };
    if (options.Lenient) {
        // A pasted text is taken as it stands, every byte a character.
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        result.Encoding = bytes.starts_with(kUtf16LeMark) ? TEncoding::Utf16LE : TEncoding::Utf16BE;
        TUtf16Result decoded =
            Utf16ToUtf8(bytes.substr(kUtf16LeMark.size()), result.Encoding == TEncoding::Utf16BE);
        if (!decoded.Ok) {
            return fail(options.FileName + " is not valid UTF-16 (line " +
                        WithThousands(LineAt(decoded.Text, decoded.BadUnit)) + ")");
        }
        checked.m_text = std::move(decoded.Text);
        checked.m_transcoded = true;
        if (const std::size_t nul = checked.m_text.find('\0'); nul != std::string::npos) {
            return fail(options.FileName + " holds a NUL character (line " +
                        WithThousands(LineAt(checked.m_text, nul)) + ")");
        }
    } else if (const std::optional<TBadByte> bad = FindBadByte(bytes)) {
        const std::size_t nul = bad->Nul ? bad->Offset : bytes.find('\0', bad->Offset);
        if (nul != std::string_view::npos) {
            return fail(options.FileName + " holds a NUL byte (line " +
                        WithThousands(LineAt(bytes, nul)) + ")");
        }
        // A UTF-8 byte order mark says the file means to be UTF-8.
        if (bytes.starts_with(kByteOrderMark)) {
            return fail(options.FileName + " is not valid UTF-8 (line " +
                        WithThousands(LineAt(bytes, bad->Offset)) + ")");
        }
        result.Encoding = TEncoding::Windows1252;
        checked.m_text = Windows1252ToUtf8(bytes);
        checked.m_transcoded = true;
    } else {
        checked.m_start = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    }
    TParser parser(checked.Text(), checked.m_start, options);
    result.Status = parser.Run<false>(nullptr, 0);
    if (result.Status != TReadStatus::Read) {
        result.Error = parser.Error();
        return checked;
    }
    const auto tooMany = [&](std::size_t count, int limit, const char* what) {
        return options.FileName + " has " + WithThousands(count) + " " + what +
               "; gridcalc holds " + WithThousands(static_cast<std::size_t>(std::max(limit, 0)));
    };
    if (parser.Rows() > static_cast<std::size_t>(std::max(options.MaxRows, 0))) {
        return fail(tooMany(parser.Rows(), options.MaxRows, "rows"));
    }
    if (parser.Columns() > static_cast<std::size_t>(std::max(options.MaxColumns, 0))) {
        return fail(tooMany(parser.Columns(), options.MaxColumns, "columns"));
    }
    result.Rows = static_cast<int>(parser.Rows());
    result.Columns = static_cast<int>(parser.Columns());
    return checked;
}

TReadStatus VisitCsv(const TCheckedCsv& checked, const TReadOptions& options,
                     const TVisitField& visit, int firstCol, int endCol) {
    const std::string_view text = checked.Text();
    TParser parser(text, checked.Start(), options);
    return parser.Run<true>(&visit, text.size() - checked.Start(),
                            static_cast<std::size_t>(std::max(firstCol, 0)),
                            static_cast<std::size_t>(std::max(endCol, 0)));
}

TReadResult ReadCsv(std::string_view bytes, const TReadOptions& options, const TVisitField& visit) {
    TCheckedCsv checked = CheckCsv(bytes, options);
    if (checked.Result.Status == TReadStatus::Read) {
        const TReadStatus visited = VisitCsv(checked, options, visit);
        if (visited != TReadStatus::Read) {
            return {visited, {}, 0, 0, checked.Result.Encoding};
        }
    } else {
        checked.Result.Rows = 0;
        checked.Result.Columns = 0;
    }
    return checked.Result;
}

std::string_view EncodingName(TEncoding encoding) {
    switch (encoding) {
        case TEncoding::Windows1252:
            return "Western (Windows-1252)";
        case TEncoding::Utf16LE:
            return "UTF-16 (little-endian)";
        case TEncoding::Utf16BE:
            return "UTF-16 (big-endian)";
        case TEncoding::Utf8:
            break;
    }
    return "UTF-8";
}

}  // namespace csv
