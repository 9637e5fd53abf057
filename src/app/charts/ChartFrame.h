// One chart on the sheet: Qt Charts' view of it, a child of the grid's
// viewport. A click selects it (it takes the focus, and shows a frame
// while it has it); Delete then asks for it to go, ahead of the window's
// Delete, which would empty the cells under it.
#pragma once

#include <QChartView>
#include <QPoint>
#include <cstdint>
#include <vector>

class TChartFrame : public QChartView {
    Q_OBJECT
public:
    explicit TChartFrame(QWidget* parent);

    bool IsSelected() const { return hasFocus(); }
    // The cells' revisions this frame last drew from; the layer redraws it
    // when they differ.
    std::vector<std::uint64_t> DrawnRevisions;

signals:
    void DeleteAsked(TChartFrame* frame);
    // Let go after a drag: its top left corner is at topLeft in its parent.
    void MoveAsked(TChartFrame* frame, QPoint topLeft);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowSelected(bool selected);

    // While the left button is down: where it went down, on the screen, and
    // where the frame stood then.
    bool m_pressed = false;
    QPoint m_pressAt;
    QPoint m_startedAt;
};
