// The writer: the same grammar as the reader, in the strict form RFC 4180
// writes (CRLF after every record, a field quoted only when it must be).
#include <algorithm>
#include <array>
#include <vector>

#include "Csv.h"
#include "Utf8.h"

namespace csv {
namespace {

// How many cells pass between two progress reports.
constexpr std::size_t kProgressStep = std::size_t{1} << 16;

// Gathers the bytes in a buffer through a cursor and hands them to the
// sink a chunk at a time, so a short field costs a copy and no call.
class TOutput {
public:
    explicit TOutput(const TWriteChunk& sink) : m_sink(sink) {}

    // Room for at least count more bytes; returns where they go. The buffer
    // grows up to a chunk, so a small sheet takes a small one.
    char* Reserve(std::size_t count) {
        if (m_used + count > m_bytes.size()) {
            if (m_bytes.size() >= kChunk) {
                Flush();
            }
            const std::size_t grown = std::min(2 * m_bytes.size() + 4096, kChunk);
            m_bytes.resize(std::max({m_bytes.size(), grown, m_used + count}));
        }
        return m_bytes.data() + m_used;
    }
    void Commit(char* end) { m_used = static_cast<std::size_t>(end - m_bytes.data()); }
    bool AtFileStart() const { return m_flushed == 0 && m_used == 0; }
    // Hands over what is gathered; false once the sink has refused.
    bool Flush() {
        if (m_used > 0 && m_accepted) {
            m_accepted = m_sink(std::string_view(m_bytes.data(), m_used));
            m_flushed += m_used;
        }
        m_used = 0;
        return m_accepted;
    }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << 20;
    const TWriteChunk& m_sink;
    std::vector<char> m_bytes;
    std::size_t m_used = 0;
    std::size_t m_flushed = 0;
    bool m_accepted = true;
};

class TFieldWriter {
public:
    explicit TFieldWriter(char separator) : m_separator(separator) {
        m_special.fill(false);
        for (const char c : {separator, '"', '\r', '\n'}) {
            m_special[static_cast<unsigned char>(c)] = true;
        }
        // A reader takes a first record with semicolons and no comma as
        // semicolon-separated; a quoted semicolon keeps the file a comma file.
        if (separator == ',') {
            m_special[static_cast<unsigned char>(';')] = true;
        }
    }

    // count separators, then the field.
    // field = escaped / non-escaped: escaped when the text holds the
    // separator, a quote, CR or LF (or, in a comma file, a semicolon), with
    // each quote doubled; also when it
    // opens the file with a byte order mark, which a reader would drop.
    void Append(TOutput& out, std::size_t separators, std::string_view text) const {
        bool escaped = out.AtFileStart() && text.starts_with(kByteOrderMark);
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

bool WriteCsv(int columns, int rows, const TCellText& cell, char separator,
              const TWriteChunk& write, const TProgress& progress) {
    const TFieldWriter fields(separator);
    TOutput out(write);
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
                return false;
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
    return out.Flush();
}

std::optional<std::string> WriteCsv(int columns, int rows, const TCellText& cell, char separator,
                                    const TProgress& progress) {
    // Joined once at the end: growing one string would copy it again and again.
    std::vector<std::string> chunks;
    std::size_t size = 0;
    const auto keep = [&](std::string_view chunk) {
        chunks.emplace_back(chunk);
        size += chunk.size();
        return true;
    };
    if (!WriteCsv(columns, rows, cell, separator, keep, progress)) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& chunk : chunks) {
        bytes += chunk;
    }
    return bytes;
}

}  // namespace csv
