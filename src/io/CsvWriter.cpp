// The writer: the same grammar as the reader, in the strict form RFC 4180
// writes (CRLF after every record, a field quoted only when it must be).
#include <algorithm>
#include <array>
#include <memory>

#include "Csv.h"
#include "Utf8.h"

namespace csv {
namespace {

// How many cells pass between two progress reports.
constexpr std::size_t kProgressStep = std::size_t{1} << 16;

// Appends through a cursor into a buffer that grows in large steps without
// clearing, so a short field costs a copy and no call.
class TOutput {
public:
    // Room for at least count more bytes; returns where they go.
    char* Reserve(std::size_t count) {
        if (m_used + count > m_capacity) {
            const std::size_t capacity = std::max(2 * m_capacity, m_used + count + 65536);
            std::unique_ptr<char[]> bigger(new char[capacity]);
            std::copy_n(m_bytes.get(), m_used, bigger.get());
            m_bytes = std::move(bigger);
            m_capacity = capacity;
        }
        return m_bytes.get() + m_used;
    }
    void Commit(char* end) { m_used = static_cast<std::size_t>(end - m_bytes.get()); }
    bool Empty() const { return m_used == 0; }
    std::string Take() const { return std::string(m_bytes.get(), m_used); }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

class TFieldWriter {
public:
    explicit TFieldWriter(char separator) : m_separator(separator) {
        m_special.fill(false);
        for (const char c : {separator, '"', '\r', '\n'}) {
            m_special[static_cast<unsigned char>(c)] = true;
        }
    }

    // count separators, then the field.
    // field = escaped / non-escaped: escaped when the text holds the
    // separator, a quote, CR or LF, with each quote doubled; also when it
    // opens the file with a byte order mark, which a reader would drop.
    void Append(TOutput& out, std::size_t separators, std::string_view text) const {
        bool escaped = out.Empty() && text.starts_with(kByteOrderMark);
        for (const char c : text) {
            escaped |= m_special[static_cast<unsigned char>(c)];
        }
        char* p = out.Reserve(separators + (escaped ? 2 * text.size() + 2 : text.size()));
        p = std::fill_n(p, separators, m_separator);
        if (!escaped) {
            out.Commit(std::copy(text.begin(), text.end(), p));
            return;
        }
        *p++ = '"';
        for (const char c : text) {
            *p++ = c;
            if (c == '"') {
                *p++ = '"';
            }
        }
        *p++ = '"';
        out.Commit(p);
    }

private:
    char m_separator;
    std::array<bool, 256> m_special;
};

void AppendLineBreaks(TOutput& out, int count) {
    char* p = out.Reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        *p++ = '\r';
        *p++ = '\n';
    }
    out.Commit(p);
}

}  // namespace

std::optional<std::string> WriteCsv(int columns, int rows, const TCellText& cell, char separator,
                                    const TProgress& progress) {
    const TFieldWriter fields(separator);
    TOutput out;
    const std::size_t total = static_cast<std::size_t>(std::max(columns, 0)) *
                              static_cast<std::size_t>(std::max(rows, 0));
    std::size_t nextReport = kProgressStep;
    // Empty records and fields are written only once a text follows them,
    // so trailing ones never are.
    int emptyRows = 0;
    for (int row = 0; row < rows; ++row) {
        const std::size_t done = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
        if (progress && done >= nextReport) {
            nextReport = done + kProgressStep;
            if (!progress(done, total)) {
                return std::nullopt;
            }
        }
        int written = -1;  // the last column written in this row
        for (int col = 0; col < columns; ++col) {
            const std::string_view text = cell(col, row);
            if (text.empty()) {
                continue;
            }
            if (written < 0) {
                AppendLineBreaks(out, emptyRows);
                emptyRows = 0;
            }
            fields.Append(out, static_cast<std::size_t>(col - std::max(written, 0)), text);
            written = col;
        }
        if (written < 0) {
            ++emptyRows;
        } else {
            AppendLineBreaks(out, 1);
        }
    }
    return out.Take();
}

}  // namespace csv
