/*
 * Shows one chart and turns mouse and keyboard input into signals, without changing the chart's
 * data itself. A left press records where the drag began, moves shift or resize the frame as a
 * preview, and the release asks for the result with MoveAsked or ResizeAsked. Being selected is
 * the same as having the focus, so the focus events alone switch the frame's look after
 * construction.
 */
#include "ChartFrame.h"

#include <QApplication>
#include <QChart>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "ChartDrawing.h"

TChartFrame::TChartFrame(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName("ChartFrame");
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::Box);
    ShowSelected(false);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    // The corner's cursor shows before a button goes down.
    viewport()->setMouseTracking(true);
}

TChartFrame::~TChartFrame() {
    emit Leaving(this);
}

void TChartFrame::Draw(const TDrawnChart& drawn) {
    auto* fresh = new QChart;
    fresh->setMargins(QMargins(4, 4, 4, 4));
    DrawChart(drawn, *fresh);
    QChart* old = chart();
    // setChart gives the previous chart back to the caller, so it is deleted here, once the view
    // has let go of it.
    setChart(fresh);
    delete old;
}

bool TChartFrame::OnCorner(QPoint at) const {
    constexpr int kCorner = 10;  // pixels from the bottom right corner
    const QSize size = viewport()->size();
    // In a viewport of 200 by 100 the corner starts at x = 190 and y = 90.
    return at.x() >= size.width() - kCorner && at.y() >= size.height() - kCorner;
}

bool TChartFrame::event(QEvent* event) {
    // Delete on a selected chart is the chart's, not the window's action.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt send the key as an ordinary press, which keyPressEvent
        // turns into DeleteAsked.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QChartView::event(event);
}

void TChartFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit DeleteAsked(this);
        return;
    }
    QChartView::keyPressEvent(event);
}

void TChartFrame::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    ShowSelected(true);
}

void TChartFrame::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    ShowSelected(false);
}

void TChartFrame::mousePressEvent(QMouseEvent* event) {
    QChartView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_resizing = OnCorner(event->position().toPoint());
        // Measured on the screen because the frame moves under the pointer: positions relative to
        // it would shift with every move.
        m_pressAt = event->globalPosition().toPoint();
        m_startedAt = pos();
        m_startedSize = size();
    }
}

void TChartFrame::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const QPoint moved = event->globalPosition().toPoint() - m_pressAt;
    if (m_pressed && m_resizing) {
        resize(std::max(16, m_startedSize.width() + moved.x()),
               std::max(16, m_startedSize.height() + moved.y()));
    } else if (m_pressed) {
        move(m_startedAt + moved);
    } else {
        viewport()->setCursor(OnCorner(event->position().toPoint()) ? Qt::SizeFDiagCursor
                                                                    : Qt::ArrowCursor);
    }
}

void TChartFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    QChartView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        // The release that ends a double click then finds no press and asks for no move.
        m_pressed = false;
        emit PropertiesAsked(this);
    }
}

void TChartFrame::mouseReleaseEvent(QMouseEvent* event) {
    QChartView::mouseReleaseEvent(event);
    if (!m_pressed || event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = false;
    const QPoint moved = event->globalPosition().toPoint() - m_pressAt;
    // Too short for a drag, so it was a click: the frame goes back to where it stood, undoing the
    // few pixels the move events may have shifted it.
    if (moved.manhattanLength() < QApplication::startDragDistance()) {
        setGeometry(QRect(m_startedAt, m_startedSize));
    } else if (m_resizing) {
        emit ResizeAsked(this, geometry().bottomRight());
    } else {
        emit MoveAsked(this, m_startedAt + moved);
    }
}

void TChartFrame::ShowSelected(bool selected) {
    setLineWidth(selected ? 2 : 1);
    QPalette look = palette();
    look.setColor(QPalette::WindowText,
                  selected ? QColor(0x1a, 0x73, 0xe8) : QColor(0xa0, 0xa0, 0xa0));
    setPalette(look);
}
