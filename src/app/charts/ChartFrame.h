// One chart on the sheet: Qt Charts' view of it, a child of the grid's
// viewport. A click selects it (it takes the focus, and shows a frame
// while it has it); Delete then asks for it to go, ahead of the window's
// Delete, which would empty the cells under it.
#pragma once

#include <QChartView>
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

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowSelected(bool selected);
};
