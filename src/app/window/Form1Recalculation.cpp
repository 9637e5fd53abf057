// What the window shows of results out of date: their count on the status
// line, a mark on their cells, the Recalculate Automatically setting (kept
// across starts) and a way to stop a recalculation that takes long.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QProgressDialog>
#include <QStatusBar>
#include <memory>

#include "Settings.h"
#include "SheetActions.h"
#include "Unit1.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/CellNames.h"

namespace {

constexpr const char* kAutoRecalcKey = "recalculation/automatic";
// A recalculation shows its progress, and a way to stop it, past this; it
// tells at least every TRecalcProgress::kInterval, so the box is up within
// half a second of the work's start.
constexpr int kQuietMilliseconds = 450;
constexpr int kMarkPixels = 6;

QString OutOfDateText(std::size_t count) {
    if (count == 0) {
        return {};
    }
    return QString::fromStdString(GroupedNumber(static_cast<long long>(count))) +
           (count == 1 ? QObject::tr(" result out of date: F9 recalculates")
                       : QObject::tr(" results out of date: F9 recalculates"));
}

}  // namespace

void TForm1::bindRecalculation() {
    lbOutOfDate = new QLabel(this);
    lbOutOfDate->setObjectName("lbOutOfDate");
    lbOutOfDate->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(lbOutOfDate);
    // The marks follow the count: cells put out of date keep their texts,
    // so nothing else repaints them.
    connect(Document, &TSheetDocument::OutOfDateChanged, this, [this](std::size_t count) {
        lbOutOfDate->setText(OutOfDateText(count));
        ExcelGrid->DrawCellHandlerDraws = count > 0;
        ExcelGrid->viewport()->update();
    });

    // Automatic unless chosen off: results left out of date look right and are not.
    Actions->AutoRecalc->setChecked(GridcalcSettings()->value(kAutoRecalcKey, true).toBool());
    Document->SetAutoRecalc(Actions->AutoRecalc->isChecked());
    connect(Actions->AutoRecalc, &QAction::toggled, this, [this](bool on) {
        GridcalcSettings()->setValue(kAutoRecalcKey, on);
        ExcelGrid->CommitEditor();
        Document->SetAutoRecalc(on);
    });

    // The dialog comes only once a pass has run past the quiet time; Stop
    // ends the pass between two formulas.
    auto timer = std::make_shared<QElapsedTimer>();
    auto dialog = std::make_shared<std::unique_ptr<QProgressDialog>>();
    Document->SetProgress([this, timer, dialog](std::size_t done, std::size_t total) {
        if (done == 0) {
            timer->start();
            return true;
        }
        if (done >= total) {
            dialog->reset();
            return true;
        }
        if (!*dialog && timer->elapsed() >= kQuietMilliseconds) {
            *dialog = std::make_unique<QProgressDialog>(tr("Working out formulas..."), tr("Stop"),
                                                        0, 1000, this);
            (*dialog)->setObjectName("RecalcProgress");
            (*dialog)->setWindowModality(Qt::WindowModal);
            (*dialog)->setMinimumDuration(0);
        }
        if (!*dialog) {
            return true;
        }
        (*dialog)->setValue(static_cast<int>(done * 1000 / total));
        // setValue lets the events through only when the value moves; a long
        // formula asks again at the same count, and Stop must answer then too.
        QCoreApplication::processEvents();
        return !(*dialog)->wasCanceled();
    });
}

void TForm1::DrawOutOfDate(QPainter& painter, int ACol, int ARow, const QRect& rect) const {
    if (!Document->IsOutOfDate(ACol, ARow)) {
        return;
    }
    // A veil greys the old result, and a corner mark shows it to one who
    // cannot tell greys apart.
    painter.fillRect(rect, QColor(255, 255, 255, 140));
    const QPoint corner = rect.topLeft();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128));
    painter.drawPolygon(
        QPolygon({corner, corner + QPoint(kMarkPixels, 0), corner + QPoint(0, kMarkPixels)}));
}
