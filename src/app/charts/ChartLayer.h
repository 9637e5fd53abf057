// The document's charts on the grid: one TChartFrame each, a child of the
// grid's viewport, standing on its anchor cell and as large as its cells,
// so it scrolls with the sheet and follows widths and heights. A change of
// the cells a chart reads (an edit, a recalculated result, lines moved)
// redraws that chart once the change is done; others are left alone. A
// chart's own menu draws it as another kind; a chart dragged stands on the
// cell its corner is let go over.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

#include "sheet/Chart.h"

class QMimeData;
class TChartFrame;
class TSheetDocument;
class TStringGrid;

class TChartLayer : public QObject {
    Q_OBJECT
public:
    TChartLayer(TSheetDocument& document, TStringGrid& grid, QObject* parent);

    // A chart of the grid's selection, as the guess reads its series, put
    // right of it as one undo step; why not, in a person's words, when the
    // selection holds no number to draw.
    QString InsertOfSelection();
    // The frame of each chart, in the document's order.
    const std::vector<TChartFrame*>& Frames() const { return m_frames; }
    // The selected chart's frame; nullptr when none is selected.
    TChartFrame* Selected() const;
    // The properties dialog of frame's chart; OK changes it as one undo step.
    void EditProperties(TChartFrame* frame);
    // The selected chart onto the clipboard, as gridcalc's chart and as a
    // picture for other programs; false when no chart is selected. Cut takes
    // it away too, one undo step.
    bool CopySelected();
    bool CutSelected();
    // A chart data holds (copied in gridcalc) standing on the cell (col,
    // row), its size and ranges as copied, one undo step; false when data
    // holds none.
    bool Paste(const QMimeData& data, int col, int row);
    // frame's chart as it shows, as a PNG picture at path, written whole or
    // not at all; why not, in a person's words, empty when it was written.
    static QString SaveImage(TChartFrame& frame, const QString& path);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowCharts();
    void Place();
    void ScheduleRefresh();
    void Refresh();
    void Delete(TChartFrame* frame);
    // The chart of frame anchored on the cell under topLeft, a point of the
    // viewport; back where it stood when that is no cell.
    void MoveTo(TChartFrame* frame, QPoint topLeft);
    // The chart of frame as large as the cells from its anchor to the one
    // under bottomRight, a point of the viewport; as it was when that is no
    // cell.
    void ResizeTo(TChartFrame* frame, QPoint bottomRight);
    // The frame's menu: the kinds, each drawing the chart as that kind, its
    // properties, and Save as PNG.
    void AddKindActions(TChartFrame& frame);
    // The chart of frame changed by change, as one undo step named label.
    void ChangeChart(TChartFrame* frame, const std::function<void(TChart&)>& change,
                     const QString& label);

    TSheetDocument& m_document;
    TStringGrid& m_grid;
    // The grid's viewport, compared with and never called through: its events
    // still come while the grid is being destroyed.
    QObject* const m_viewport;
    std::vector<TChartFrame*> m_frames;
    bool m_refreshPending = false;
};
