// Each text is found once through the store (a sparse sheet costs its texts,
// not its area); the block's cells are then written in reading order.
// Coordinates along the change are "lines" (rows or columns), across it
// "places".
#include "LineChangeBlock.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "CellNames.h"
#include "FormulaStore.h"

namespace {

struct TMovedText {
    int Line;
    int Place;
    std::string Text;
};

std::string LineWord(bool columns, long long count) {
    return std::string(columns ? "column" : "row") + (count == 1 ? "" : "s");
}

}  // namespace

TLineChangeBlock BlockAfterLineChange(const TSheet& sheet, const uniFonksiyon::LineChange& change,
                                      char decimalSeparator) {
    TLineChangeBlock result;
    const bool columns = change.Columns;
    const int lastLine = (columns ? sheet.ColCount() : sheet.RowCount()) - 1;
    const int lastPlace = (columns ? sheet.RowCount() : sheet.ColCount()) - 1;
    const int count = change.Count;
    const int lastDeleted = change.At - count - 1;
    if (count == 0 || change.At < 1 || change.At > lastLine || lastDeleted > lastLine) {
        result.Refusal = "There is no such " + LineWord(columns, 1) + " to change";
        return result;
    }
    // 1. Every stored text in its new place: a text from the change on moves
    // by its count, one on a deleted line goes; a formula anywhere is
    // rewritten, and counts as changed where its text changes.
    std::vector<TMovedText> moved;
    std::vector<std::pair<int, int>> staying;  // (line, place)
    int firstLine = change.At;
    int firstPlace = lastPlace + 1;
    int lastUsedPlace = 0;
    int pushedOff = 0;
    sheet.Texts().ForEachStored([&](int col, int row, std::string_view text) {
        if (col == 0 || row == 0) {
            return;
        }
        const int line = columns ? col : row;
        const int place = columns ? row : col;
        if (count > 0 && line > lastLine - count) {
            pushedOff = std::max(pushedOff, line);
        }
        const bool deleted = count < 0 && line >= change.At && line <= lastDeleted;
        std::string after(text);
        if (BeginsWithEquals(text)) {
            after = uniFonksiyon::FormulaAfterLineChange(text, change, sheet, decimalSeparator);
        }
        if (line < change.At && after == text) {
            // Neither moves nor changes, but the block may reach over it.
            staying.emplace_back(line, place);
            return;
        }
        firstLine = std::min(firstLine, line);
        firstPlace = std::min(firstPlace, place);
        lastUsedPlace = std::max(lastUsedPlace, place);
        if (!deleted) {
            moved.push_back({line >= change.At ? line + count : line, place, std::move(after)});
        }
    });
    if (pushedOff > 0) {
        result.Refusal =
            "Inserting " + GroupedNumber(count) + " " + LineWord(columns, count) +
            " would push the texts of " + LineWord(columns, 1) + " " +
            (columns ? std::string(sheet.Cells(pushedOff, 0)) : GroupedNumber(pushedOff)) +
            " past the last " + LineWord(columns, 1) + "; nothing was changed";
        return result;
    }
    if (lastUsedPlace == 0) {
        return result;
    }
    for (const auto& [line, place] : staying) {
        if (line >= firstLine && place >= firstPlace && place <= lastUsedPlace) {
            moved.push_back(
                {line, place,
                 std::string(columns ? sheet.Stored(line, place) : sheet.Stored(place, line))});
        }
    }
    // 2. The block from the first line that changes to the last line, across
    // the places that held a text, each cell's new text by its index.
    const int lines = lastLine - firstLine + 1;
    const int places = lastUsedPlace - firstPlace + 1;
    std::vector<std::int32_t> at(static_cast<std::size_t>(lines) * static_cast<std::size_t>(places),
                                 -1);
    const auto cell = [&](int line, int place) {
        return static_cast<std::size_t>(line - firstLine) * static_cast<std::size_t>(places) +
               static_cast<std::size_t>(place - firstPlace);
    };
    for (std::size_t i = 0; i < moved.size(); ++i) {
        at[cell(moved[i].Line, moved[i].Place)] = static_cast<std::int32_t>(i);
    }
    const int width = columns ? lines : places;
    const int height = columns ? places : lines;
    result.Texts = TTextBlock(width, height);
    result.Left = columns ? firstLine : firstPlace;
    result.Top = columns ? firstPlace : firstLine;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const std::int32_t i = columns ? at[cell(firstLine + col, firstPlace + row)]
                                           : at[cell(firstLine + row, firstPlace + col)];
            result.Texts.Push(i < 0 ? std::string_view() : std::string_view(moved[i].Text));
        }
    }
    return result;
}
