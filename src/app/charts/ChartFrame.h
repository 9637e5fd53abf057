// One chart on the sheet: Qt Charts' view of it, a child of the grid's
// viewport. A click selects it (it takes the focus, and shows a frame
// while it has it); Delete then asks for it to go, ahead of the window's
// Delete, which would empty the cells under it. A drag moves it; a drag
// of its bottom right corner resizes it; a double click asks for its
// properties.
#pragma once

#include <QChartView>
#include <QPoint>
#include <cstdint>
#include <vector>

struct TDrawnChart;

class TChartFrame : public QChartView {
    Q_OBJECT
public:
    explicit TChartFrame(QWidget* parent);
    ~TChartFrame() override;

    bool IsSelected() const { return hasFocus(); }
    // Draws drawn afresh, on a chart of its own: the old one goes whole, as
    // axes taken off a chart can leave their labels on it.
    void Draw(const TDrawnChart& drawn);
    // The cells' revisions this frame last drew from; the layer redraws it
    // when they differ.
    std::vector<std::uint64_t> DrawnRevisions;

signals:
    void DeleteAsked(TChartFrame* frame);
    // Let go after a drag: its top left corner is at topLeft in its parent.
    void MoveAsked(TChartFrame* frame, QPoint topLeft);
    // Let go after a drag of its corner: that corner is at bottomRight in
    // its parent.
    void ResizeAsked(TChartFrame* frame, QPoint bottomRight);
    void PropertiesAsked(TChartFrame* frame);
    // From the destructor, while the frame is still one: the focus leaving
    // the widgets being destroyed asks the layer which frame is selected.
    void Leaving(TChartFrame* frame);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ShowSelected(bool selected);
    // Whether at (in the viewport) is on the corner that resizes the frame.
    bool OnCorner(QPoint at) const;

    // While the left button is down: where it went down, on the screen, and
    // where the frame stood then.
    bool m_pressed = false;
    bool m_resizing = false;  // the press was on the corner
    QPoint m_pressAt;
    QPoint m_startedAt;
    QSize m_startedSize;
};
