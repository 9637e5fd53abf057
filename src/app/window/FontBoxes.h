// The formatting tool bar's font family and size boxes: choosing a family
// or a size (typed or picked) sets it on the selected block as one undo
// step; the boxes show the current cell's font, the sheet's where the cell
// names none.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "sheet/CellStyle.h"

class QComboBox;
class QFontComboBox;
class QToolBar;
class TStringGrid;

class TFontBoxes : public QObject {
    Q_OBJECT
public:
    // Makes edit to the style of every selected cell as one step named label.
    using TEdit = std::function<void(const QString& label, std::function<void(TCellStyle&)> edit)>;

    // The boxes on toolBar; grid's font is the sheet's.
    TFontBoxes(QToolBar& toolBar, const TStringGrid& grid, TEdit edit);

    // The boxes say style's font.
    void Show(const TCellStyle& style);

private:
    void SizeChosen(const QString& text);

    const TStringGrid& m_grid;
    TEdit m_edit;
    QFontComboBox* m_family;
    QComboBox* m_size;
};
