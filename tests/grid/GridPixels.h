// What a grid's picture shows, for the drawing tests.
#pragma once

#include <QImage>
#include <QRect>
#include <utility>

// Where the text of a cell's picture lies: the first and last columns of
// pixels that differ from the background; -1, -1 when none does.
inline std::pair<int, int> InkColumns(const QImage& image, const QRect& rect, QRgb background) {
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (image.pixel(x, y) != background) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}
