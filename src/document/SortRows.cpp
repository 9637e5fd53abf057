/*
 * Reads the key columns' shown texts into typed values, sorts row numbers rather than rows, and
 * then copies the block's stored texts in the resulting order. The sort looks only at what cells
 * show, while the result is built only from what they store. Row numbers count from the block's
 * top throughout and become sheet rows only where the sheet is read or a formula rewritten. The
 * sheet itself is not changed; the caller receives the new texts and the order.
 */
#include "SortRows.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <numeric>
#include <string>

#include "sheet/FormulaStore.h"

namespace {

// What a key cell sorts by: its kind first, then its number or its text.
struct TSortValue {
    // The order of the enumerators is the sort rank: compare puts the lower Kind first.
    enum Kind { Number, Text, Empty } Kind = Empty;
    uniFonksiyon::Extended Value = 0;
    QString Words;
};

TSortValue ValueOf(std::string_view shown, char decimalSeparator) {
    TSortValue value;
    if (shown.empty()) {
        return value;
    }
    if (uniFonksiyon::IsNumberText(shown, decimalSeparator)) {
        std::string number(shown);
        // TextToNumber is handed a point whatever the separator: with ',' the text "3,5" becomes
        // "3.5".
        std::replace(number.begin(), number.end(), decimalSeparator, '.');
        try {
            value.Value = uniFonksiyon::TextToNumber(number);
            value.Kind = TSortValue::Number;
            return value;
        } catch (const uniFonksiyon::FormulaError&) {
            // Too large to be a number: it sorts as the text it is.
        }
    }
    value.Kind = TSortValue::Text;
    value.Words = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    return value;
}

}  // namespace

TSortedRows SortedRows(const TSheet& sheet, uniFonksiyon::CellBlock block,
                       const std::vector<TSortKey>& keys, bool headerRow, const QLocale& locale,
                       char decimalSeparator) {
    const int width = block.Right - block.Left + 1;
    const int height = block.Bottom - block.Top + 1;
    // With a header, row 0 gets no values and stays out of the sorted range, so the comparator
    // never indexes its empty list.
    const int first = headerRow ? 1 : 0;
    // 1. Each row's key values, read once.
    std::vector<std::vector<TSortValue>> values(static_cast<std::size_t>(height));
    for (int row = first; row < height; ++row) {
        for (const TSortKey& key : keys) {
            values[row].push_back(
                ValueOf(sheet.Shown(key.Column, block.Top + row), decimalSeparator));
        }
    }
    // 2. The rows' order: stable, so that ties keep theirs.
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    const auto compare = [&](const TSortValue& a, const TSortValue& b) {
        if (a.Kind != b.Kind) {
            return a.Kind < b.Kind ? -1 : 1;
        }
        if (a.Kind == TSortValue::Number) {
            return a.Value < b.Value ? -1 : (b.Value < a.Value ? 1 : 0);
        }
        return a.Kind == TSortValue::Text ? collator.compare(a.Words, b.Words) : 0;
    };
    std::vector<int> order(static_cast<std::size_t>(height));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + first, order.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const TSortValue& x = values[a][k];
            const TSortValue& y = values[b][k];
            // Empty cells stay last in either direction.
            const bool descending =
                keys[k].Descending && x.Kind != TSortValue::Empty && y.Kind != TSortValue::Empty;
            // Descending flips the sign: for 5 against 3 compare gives 1, which becomes -1 and
            // puts 5 first. Texts then also come before numbers.
            const int sign = compare(x, y) * (descending ? -1 : 1);
            if (sign != 0) {
                return sign < 0;
            }
        }
        // Equal rows must give false both ways, as stable_sort requires of its ordering.
        return false;
    });
    // 3. The texts in their new rows; a formula's references to its own row
    // follow it there.
    TTextBlock sorted(width, height);
    for (int to = 0; to < height; ++to) {
        // With Top 5 and order {2, 0, 1}, row 5 is filled from row 7, and ownRow turns 7 into 5
        // and leaves other rows alone.
        const int fromRow = block.Top + order[to];
        const int toRow = block.Top + to;
        const std::function<int(int)> ownRow = [&](int row) {
            return row == fromRow ? toRow : row;
        };
        for (int col = 0; col < width; ++col) {
            const std::string_view text = sheet.Stored(block.Left + col, fromRow);
            if (BeginsWithEquals(text) && fromRow != toRow) {
                sorted.Push(
                    uniFonksiyon::FormulaWithRowsMapped(text, ownRow, sheet, decimalSeparator));
            } else {
                sorted.Push(text);
            }
        }
    }
    return {std::move(sorted), std::move(order)};
}
