// Rows that grow to show their texts: a row holding a wrapped text, a text
// in a larger font, or a turned one takes the height its tallest such cell
// needs, unless its height was set by hand or by a file; taking the style
// away gives the row back its default height. Followed as the user changes
// styles and texts; a view's height, not the sheet's: nothing is saved.
#pragma once

#include <QObject>
#include <set>

class TSheetDocument;
class TStringGrid;

class TRowHeightFit : public QObject {
    Q_OBJECT
public:
    TRowHeightFit(TSheetDocument& document, TStringGrid& grid, QObject* parent);

    // Fits rows first..last to their cells.
    void Fit(int first, int last);

private:
    // The height in pixels row's cells need; 0 when none needs more than
    // the default.
    int Needed(int row) const;

    TSheetDocument& m_document;
    TStringGrid& m_grid;
    std::set<int> m_grown;  // rows this has made taller than the default
};
