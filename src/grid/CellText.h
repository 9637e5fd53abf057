// How a cell's text is measured and drawn. Only the start of a text that can
// show is ever measured or laid out, so a cell holding megabytes paints as
// quickly as one holding a word; and a text of printable ASCII characters,
// the common case, is drawn from a table of glyphs made once per font,
// without shaping it afresh in every cell of every repaint.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <array>
#include <cstddef>
#include <string_view>

class QPainter;

class TCellText {
public:
    explicit TCellText(const QFont& font);

    const QFont& Font() const { return m_font; }
    // The length in bytes of the start of UTF-8 text that covers at least
    // width pixels, or of all of text when it is narrower; never cut inside
    // a character. A character beyond ASCII counts as no wider than nothing
    // (it may be a combining mark), but at most 4 bytes a pixel are taken.
    std::size_t PartLength(std::string_view text, int width) const;
    // The height of a line of text in pixels.
    int Height() const { return m_metrics.height(); }
    // The width of text in pixels, rounded up.
    int Width(std::string_view text) const;
    // Draws text on one line, its top-left corner at (x, top), the painter
    // clipped to columns visibleLeft..visibleRight; characters wholly outside
    // them may be left out.
    void Draw(QPainter& painter, int x, int top, std::string_view text, int visibleLeft,
              int visibleRight) const;

private:
    bool FromTable(std::string_view text) const;

    QFont m_font;
    QFontMetrics m_metrics;
    QRawFont m_raw;
    bool m_tableUsable = false;
    std::array<quint32, 128> m_glyphs{};  // for printable ASCII
    std::array<qreal, 128> m_advances{};
    int m_slack = 0;  // the widest advance twice, for kerning and rounding
};
