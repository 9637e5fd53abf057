/*
 * Listens to the document's style and cell commits, picks out the rows whose height may be
 * affected, and has Fit set them in the view. Fit asks Needed for the tallest cell and compares it
 * with the default height. m_grown remembers the rows made taller here, so that only those are put
 * back later. Rows and columns count from 1 here and in the sheet, but from 0 in the view's height
 * and width calls.
 */
#include "RowHeightFit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <utility>
#include <vector>

#include "document/SheetDocument.h"
#include "grid/GridSizes.h"
#include "grid/QtText.h"
#include "grid/StringGrid.h"
#include "grid/StyleLooks.h"

namespace {

// A style that may make its row taller than the default.
bool MayGrow(const TCellStyle& style) {
    // Errs towards yes: a set font size smaller than the default passes too, and Fit then finds
    // that the row needs no more height.
    return style.Wrap || style.FontSize > 0 || style.Rotation != 0;
}

// The tallest row a text grows: 409 points at 96 pixels an inch.
constexpr int kMostPixels = 545;
// Only what a cell can show is measured.
constexpr qsizetype kMostMeasured = 4096;

}  // namespace

TRowHeightFit::TRowHeightFit(TSheetDocument& document, TStringGrid& grid, QObject* parent)
    : QObject(parent), m_document(document), m_grid(grid) {
    connect(&document, &TSheetDocument::StylesCommitted, this,
            [this](const std::vector<TStyleSpan>& spans) {
                // Bold over the whole sheet grows nothing: only the rows of
                // a style that may grow, or grown before, are fitted, each
                // once.
                std::vector<std::pair<int, int>> rows;
                for (const TStyleSpan& span : spans) {
                    // The first grown row at or after the span's start: with rows 5 and 20 grown,
                    // a span of 6 to 10 finds 20, which lies past its end, so the span is left
                    // out.
                    const auto grown = m_grown.lower_bound(span.First);
                    if (MayGrow(span.Style) || (grown != m_grown.end() && *grown <= span.Last)) {
                        rows.emplace_back(span.First, span.Last);
                    }
                }
                // Sorted by first row, overlapping spans are cut to what is still to do: 1-10,
                // 5-20 and 8-12 become 1-10 and 11-20, and the third is dropped.
                std::sort(rows.begin(), rows.end());
                int fitted = 0;  // the rows up to it are fitted
                for (const auto& [first, last] : rows) {
                    if (last > fitted) {
                        Fit(std::max(first, fitted + 1), last);
                        fitted = last;
                    }
                }
            });
    connect(&document, &TSheetDocument::Committed, this,
            [this](const TCellChanges& changes, bool, uniFonksiyon::CellBlock) {
                const TCellStyles& styles = m_document.Sheet().Styles();
                std::set<int> rows;
                for (std::size_t i = 0; i < changes.Size(); ++i) {
                    const int row = changes.Row(i);
                    // A row grown before is fitted whatever the cell's style, since a shorter or
                    // removed text may let it shrink.
                    if (MayGrow(styles.At(changes.Col(i), row)) || m_grown.count(row) != 0) {
                        rows.insert(row);
                    }
                }
                for (const int row : rows) {
                    Fit(row, row);
                }
            });
}

void TRowHeightFit::Fit(int first, int last) {
    const TSheetLayout& layout = m_document.Sheet().Layout();
    // A span may reach past the grid's last row; one that lies wholly beyond it leaves the loop
    // nothing to do.
    last = std::min(last, m_grid.RowCount() - 1);
    for (int row = std::max(first, 1); row <= last; ++row) {
        if (layout.RowHeights.count(row) != 0) {
            continue;  // set by hand or by the file
        }
        const int needed = Needed(row);
        const int plain = m_grid.verticalHeader()->defaultSectionSize();
        if (needed > plain) {
            m_grown.insert(row);
            // A row that is not in m_grown and needs no more than the default is left alone,
            // whatever its height in the view.
            m_grid.setRowHeight(row - 1, needed);
        } else if (m_grown.erase(row) != 0) {
            m_grid.setRowHeight(row - 1, plain);
        }
    }
}

int TRowHeightFit::Needed(int row) const {
    const TCellStyles& styles = m_document.Sheet().Styles();
    int needed = 0;
    for (int col = 1; col < m_grid.ColCount(); ++col) {
        const TCellStyle& style = styles.At(col, row);
        if (!MayGrow(style)) {
            continue;
        }
        const std::string_view text = m_grid.Cells(col, row);
        if (text.empty()) {
            continue;
        }
        const QFontMetrics metrics(StyleFont(style, m_grid.font()));
        const QString shown = ToQString(text.substr(0, kMostMeasured));
        const int width = m_grid.columnWidth(col - 1) - 2 * kCellTextInset;
        int height = metrics.height();
        // Rotation wins over wrapping: a turned text is measured as one line, its full length
        // taken as the height whatever the angle.
        if (style.Rotation != 0) {
            height = metrics.horizontalAdvance(shown);
        } else if (style.Wrap && width > 0) {
            height = metrics.boundingRect(QRect(0, 0, width, kMostPixels), Qt::TextWordWrap, shown)
                         .height();
        }
        // The cap covers the insets too, so the result never passes 545, which is 409 * 96 / 72
        // rounded down.
        needed = std::max(needed, std::min(height + 2 * kCellTextInset + 1, kMostPixels));
    }
    return needed;
}
