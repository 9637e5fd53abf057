#include "ChartFrame.h"

#include <QApplication>
#include <QChart>
#include <QKeyEvent>
#include <QMouseEvent>

TChartFrame::TChartFrame(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName("ChartFrame");
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::Box);
    ShowSelected(false);
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

bool TChartFrame::event(QEvent* event) {
    // Delete on a selected chart is the chart's, not the window's action.
    if (event->type() == QEvent::ShortcutOverride) {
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
        m_pressAt = event->globalPosition().toPoint();
        m_startedAt = pos();
    }
}

void TChartFrame::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    if (m_pressed) {
        move(m_startedAt + event->globalPosition().toPoint() - m_pressAt);
    }
}

void TChartFrame::mouseReleaseEvent(QMouseEvent* event) {
    QChartView::mouseReleaseEvent(event);
    if (!m_pressed || event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = false;
    const QPoint moved = event->globalPosition().toPoint() - m_pressAt;
    if (moved.manhattanLength() >= QApplication::startDragDistance()) {
        emit MoveAsked(this, m_startedAt + moved);
    } else {
        move(m_startedAt);
    }
}

void TChartFrame::ShowSelected(bool selected) {
    setLineWidth(selected ? 2 : 1);
    QPalette look = palette();
    look.setColor(QPalette::WindowText,
                  selected ? QColor(0x1a, 0x73, 0xe8) : QColor(0xa0, 0xa0, 0xa0));
    setPalette(look);
}
