/*
 * Measures and draws one line of cell text along two paths. The constructor fills a table of glyph
 * numbers and advances for printable ASCII; FromTable then decides for each text whether Width and
 * Draw may use that table or must hand the text to Qt's own metrics and painter. PartLength gives
 * the byte length of the start worth passing on, and reads the same advances.
 */
#include "CellText.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "QtText.h"

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

bool IsPrintableAscii(unsigned char c) {
    return c >= kFirstPrintable && c <= kLastPrintable;
}

}  // namespace

TCellText::TCellText(const QFont& font)
    : m_font(font), m_metrics(font), m_raw(QRawFont::fromFont(font)) {
    // At least 2, even for a font that reports no widest character.
    m_slack = 2 * std::max(m_metrics.maxWidth(), 1);
    // Leaving early keeps m_tableUsable false and the advances at 0, so Width and Draw take the Qt
    // path.
    if (!m_raw.isValid()) {
        return;
    }
    QString printable;
    for (int c = kFirstPrintable; c <= kLastPrintable; ++c) {
        printable += QChar(c);
    }
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(printable);
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    if (glyphs.size() != printable.size() || advances.size() != glyphs.size()) {
        return;
    }
    m_tableUsable = true;
    for (int i = 0; i < glyphs.size(); ++i) {
        // A character the font lacks would come from a fallback font.
        m_tableUsable = m_tableUsable && glyphs[i] != 0;
        m_glyphs[kFirstPrintable + i] = glyphs[i];
        m_advances[kFirstPrintable + i] = advances[i].x();
    }
}

// A line break or a tab is below 0x20 and sends the whole text to the Qt path, where line breaks
// get their marks; the empty text passes.
bool TCellText::FromTable(std::string_view text) const {
    return m_tableUsable && std::all_of(text.begin(), text.end(), [](char c) {
               return IsPrintableAscii(static_cast<unsigned char>(c));
           });
}

std::size_t TCellText::PartLength(std::string_view text, int width) const {
    // Characters beyond ASCII add nothing to covered, so this cap is what ends the loop on a long
    // run of them. With width 100, slack 20 and advances of 7, ASCII text stops after 18
    // characters (126 > 120), far below the cap of 404 bytes.
    const std::size_t byteCap = 4 * static_cast<std::size_t>(std::max(width, 0) + 1);
    const qreal enough = static_cast<qreal>(std::max(width, 0) + m_slack);
    qreal covered = 0;
    std::size_t end = 0;
    // Step over whole characters until their advances cover the width with
    // room to spare; a continuation byte is never a place to stop.
    while (end < text.size() && end < byteCap && covered <= enough) {
        const auto byte = static_cast<unsigned char>(text[end]);
        if (byte < 0x80) {
            covered += IsPrintableAscii(byte) ? m_advances[byte] : 0;
        }
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return end;
}

int TCellText::Width(std::string_view text) const {
    if (!FromTable(text)) {
        return m_metrics.horizontalAdvance(WithLineBreakMarks(ToQString(text)));
    }
    qreal width = 0;
    for (char c : text) {
        width += m_advances[static_cast<unsigned char>(c)];
    }
    // Rounded once, after the sum: three advances of 7.2 give 21.6, so 22.
    return static_cast<int>(std::ceil(width));
}

void TCellText::Draw(QPainter& painter, int x, int top, std::string_view text, int visibleLeft,
                     int visibleRight) const {
    const int baseline = top + m_metrics.ascent();
    if (!FromTable(text)) {
        painter.setFont(m_font);
        painter.drawText(QPoint(x, baseline), WithLineBreakMarks(ToQString(text)));
        return;
    }
    // A glyph may stand out of its advance by a little: the slack keeps it.
    const qreal from = visibleLeft - x - m_slack;
    // Both limits are relative to x, as pen is. With x -200, visible columns 0 to 100 and slack
    // 20, glyphs are kept from 180 to 320.
    const qreal to = visibleRight - x + m_slack;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal pen = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (pen > to) {
            break;
        }
        if (pen + m_advances[byte] >= from) {
            glyphs.append(m_glyphs[byte]);
            positions.append(QPointF(pen, 0));
        }
        pen += m_advances[byte];
    }
    if (glyphs.isEmpty()) {
        return;
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // A glyph run carries only glyphs and positions, so the font's lines have to be asked for
    // here.
    run.setUnderline(m_font.underline());
    run.setStrikeOut(m_font.strikeOut());
    painter.drawGlyphRun(QPointF(x, baseline), run);
}
