/*
 * Keeps one TChartFrame over the grid for each of the document's charts and turns what the user
 * does to a frame into a change of the document. The frame at an index of m_frames shows the chart
 * at the same index, and the edits find their chart that way. An edit copies the whole list,
 * alters the copy and passes it to ChangeCharts; the frames are matched to the list when the
 * document emits ChartsSet. Place sets where the frames stand, while Refresh redraws those whose
 * cells have changed.
 */
#include "ChartLayer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "ChartDrawing.h"
#include "ChartFrame.h"
#include "ChartProperties.h"
#include "document/SheetDocument.h"
#include "grid/StringGrid.h"
#include "sheet/ChartGuess.h"

namespace {

using uniFonksiyon::CellBlock;

// The cells' revisions of every range chart reads, and their blocks: what
// changes exactly when what the chart draws may.
std::vector<std::uint64_t> RevisionsOf(const TChart& chart, const TSheet& sheet) {
    // One entry per column of each range, in the order name, values, categories, and a 0 for a
    // range that names no cells. A one-cell name, values two columns wide and no categories give
    // four entries, the last of them 0.
    std::vector<std::uint64_t> revisions;
    for (const TChartSeries& series : chart.Series) {
        for (const std::string* range : {&series.Name, &series.Values, &series.Categories}) {
            CellBlock block;
            if (!RangeBlock(*range, sheet, block)) {
                revisions.push_back(0);
                continue;
            }
            for (int col = block.Left; col <= block.Right; ++col) {
                revisions.push_back(sheet.CellsRevision(col, block.Top, block.Bottom));
            }
        }
    }
    return revisions;
}

}  // namespace

TChartLayer::TChartLayer(TSheetDocument& document, TStringGrid& grid, QObject* parent)
    : QObject(parent), m_document(document), m_grid(grid), m_viewport(grid.viewport()) {
    connect(&document, &TSheetDocument::ChartsSet, this, [this] { FollowCharts(); });
    // A recalculation announces its end by the count of results out of date.
    connect(&document, &TSheetDocument::OutOfDateChanged, this, [this] { ScheduleRefresh(); });
    connect(&document, &TSheetDocument::Committed, this, [this] { ScheduleRefresh(); });
    connect(&document, &TSheetDocument::LinesCommitted, this, [this] { ScheduleRefresh(); });
    connect(&document, &TSheetDocument::LayoutCommitted, this, [this] { Place(); });
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(grid.verticalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    grid.viewport()->installEventFilter(this);
}

// Returns why no chart was made, or an empty string once it is inserted. Columns count from 1, so
// the last is ColCount() - 1: with a ColCount() of 27, a chart 8 wide is anchored at column 19 at
// most and ends at 26.
QString TChartLayer::InsertOfSelection() {
    const TSheet& sheet = m_document.Sheet();
    const CellBlock block = m_grid.Selection();
    TChart chart;
    chart.Series = GuessSeries(sheet, block);
    if (chart.Series.empty()) {
        return tr("A chart needs numbers: select a block that holds some, with its labels.");
    }
    // Right of the block, kept on the grid.
    chart.Anchor = {std::min(block.Right + 1, sheet.ColCount() - chart.Columns),
                    std::min(block.Top, sheet.RowCount() - chart.Rows)};
    TCharts charts = m_document.Charts();
    charts.push_back(std::move(chart));
    m_document.ChangeCharts(std::move(charts), tr("Insert Chart"));
    return {};
}

void TChartLayer::Delete(TChartFrame* frame) {
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (at == m_frames.end()) {
        return;
    }
    TCharts charts = m_document.Charts();
    charts.erase(charts.begin() + (at - m_frames.begin()));
    // Frames are dropped from the end of m_frames, so after the first of two charts is deleted its
    // frame stays and shows the second. Left with the focus, that frame would be selected, and
    // another Delete would take the second chart too.
    m_grid.setFocus();
    m_document.ChangeCharts(std::move(charts), tr("Delete Chart"));
}

// Applies change to a copy of the frame's chart and commits the list under label. A frame no
// longer in m_frames changes nothing.
void TChartLayer::ChangeChart(TChartFrame* frame, const std::function<void(TChart&)>& change,
                              const QString& label) {
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (at == m_frames.end()) {
        return;
    }
    TCharts charts = m_document.Charts();
    change(charts[static_cast<std::size_t>(at - m_frames.begin())]);
    m_document.ChangeCharts(std::move(charts), label);
}

void TChartLayer::MoveTo(TChartFrame* frame, QPoint topLeft) {
    // A corner let go left of or above the cells stands on the first one
    // shown.
    const int col = m_grid.columnAt(std::max(0, topLeft.x())) + 1;
    const int row = m_grid.rowAt(std::max(0, topLeft.y())) + 1;
    // columnAt and rowAt count from 0 and give -1 past the last cell, so after the + 1 a 0 means
    // the drop missed the cells and the chart stays where it was.
    if (col >= 1 && row >= 1) {
        ChangeChart(
            frame,
            [col, row](TChart& chart) {
                chart.Anchor = {col, row};
            },
            tr("Move Chart"));
    }
    // Where it stands now, on its cell (or back where it was).
    Place();
}

// Sizes are whole cells counted from the anchor: anchored at column 3 and let go over column 7,
// the chart becomes 5 columns wide. Let go left of the anchor, it keeps 1.
void TChartLayer::ResizeTo(TChartFrame* frame, QPoint bottomRight) {
    const int col = m_grid.columnAt(std::max(0, bottomRight.x())) + 1;
    const int row = m_grid.rowAt(std::max(0, bottomRight.y())) + 1;
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (col >= 1 && row >= 1 && at != m_frames.end()) {
        const TChart& chart = m_document.Charts()[static_cast<std::size_t>(at - m_frames.begin())];
        // The corner's cell ends the chart: at least its anchor cell.
        const int columns = std::max(1, col - chart.Anchor.column + 1);
        const int rows = std::max(1, row - chart.Anchor.row + 1);
        ChangeChart(
            frame,
            [columns, rows](TChart& changed) {
                changed.Columns = columns;
                changed.Rows = rows;
            },
            tr("Resize Chart"));
    }
    Place();
}

namespace {
// The clipboard's kind for charts copied in gridcalc: their journal code.
constexpr char kChartsMime[] = "application/x-gridcalc-charts";
}  // namespace

// Puts the chart on the clipboard twice: as code that Paste reads back into a chart, and as a
// picture for programs that take images. Returns false, with the clipboard untouched, if no chart
// is selected.
bool TChartLayer::CopySelected() {
    TChartFrame* frame = Selected();
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (frame == nullptr || at == m_frames.end()) {
        return false;
    }
    const TChart& chart = m_document.Charts()[static_cast<std::size_t>(at - m_frames.begin())];
    auto* data = new QMimeData;
    const std::string code = ChartsCode({chart});
    data->setData(kChartsMime, QByteArray(code.data(), static_cast<qsizetype>(code.size())));
    data->setImageData(frame->viewport()->grab().toImage());
    QApplication::clipboard()->setMimeData(data);
    return true;
}

bool TChartLayer::CutSelected() {
    TChartFrame* frame = Selected();
    if (!CopySelected()) {
        return false;
    }
    // CopySelected succeeded, so the frame is known to be in m_frames and at needs no check.
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    TCharts charts = m_document.Charts();
    charts.erase(charts.begin() + (at - m_frames.begin()));
    m_grid.setFocus();
    m_document.ChangeCharts(std::move(charts), tr("Cut Chart"));
    return true;
}

// Returns false, before anything changes, when the data holds no readable charts. The outer max
// keeps the anchor at 1 or more even for a chart larger than the grid.
bool TChartLayer::Paste(const QMimeData& data, int col, int row) {
    if (!data.hasFormat(kChartsMime)) {
        return false;
    }
    const QByteArray bytes = data.data(kChartsMime);
    const std::optional<TCharts> copied =
        ChartsFromCode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!copied || copied->empty()) {
        return false;
    }
    TCharts charts = m_document.Charts();
    for (TChart chart : *copied) {
        // Kept on the grid, as an inserted chart is.
        chart.Anchor = {std::max(1, std::min(col, m_grid.ColCount() - chart.Columns)),
                        std::max(1, std::min(row, m_grid.RowCount() - chart.Rows))};
        charts.push_back(std::move(chart));
    }
    m_document.ChangeCharts(std::move(charts), tr("Paste Chart"));
    return true;
}

QString TChartLayer::SaveImage(TChartFrame& frame, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return tr("%1 cannot be written: %2").arg(QFileInfo(path).fileName(), file.errorString());
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing picture as it was. The PNG is the frame's picture at its present
    // size on the screen.
    if (!frame.viewport()->grab().save(&file, "PNG") || !file.commit()) {
        return tr("%1 cannot be written: %2").arg(QFileInfo(path).fileName(), file.errorString());
    }
    return {};
}

TChartFrame* TChartLayer::Selected() const {
    // By the focus, never calling a frame: the focus moves while a closing
    // window's frames are being destroyed (UBSan found the call).
    const QWidget* focused = QApplication::focusWidget();
    for (TChartFrame* frame : m_frames) {
        if (focused != nullptr && focused == frame) {
            return frame;
        }
    }
    return nullptr;
}

void TChartLayer::EditProperties(TChartFrame* frame) {
    const auto at = std::find(m_frames.begin(), m_frames.end(), frame);
    if (at == m_frames.end()) {
        return;
    }
    // A copy, since the dialog runs its own event loop and the document's list may be replaced
    // meanwhile. ChangeChart looks the frame up again afterwards for the same reason.
    const TChart chart = m_document.Charts()[static_cast<std::size_t>(at - m_frames.begin())];
    TChartProperties dialog(
        chart,
        [this](const QString& range) {
            CellBlock block;
            return RangeBlock(range.toStdString(), m_document.Sheet(), block)
                       ? QString()
                       : tr("%1 names no cells of this sheet.").arg(range);
        },
        m_grid.window());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const TChart changed = dialog.Chart();
    ChangeChart(
        frame, [&changed](TChart& edited) { edited = changed; }, tr("Chart Properties"));
}

// Fills the frame's context menu, which lists its actions in the order they are added here: the
// kinds, a separator, the properties and the PNG export. The actions are children of the frame and
// go with it.
void TChartLayer::AddKindActions(TChartFrame& frame) {
    for (TChartKind kind : kChartKinds) {
        const QString name = QString::fromUtf8(ChartKindName(kind).data(),
                                               static_cast<int>(ChartKindName(kind).size()));
        auto* action = new QAction(name.left(1).toUpper() + name.mid(1), &frame);
        QString joined;  // "stacked column" -> StackedColumn
        for (const QString& word : name.split(' ')) {
            joined += word.left(1).toUpper() + word.mid(1);
        }
        action->setObjectName("actChartKind" + joined);
        // Captures the frame, not an index: which chart the frame shows can change when another is
        // deleted, so ChangeChart finds it at the time of the click.
        connect(action, &QAction::triggered, this, [this, frame = &frame, kind] {
            ChangeChart(
                frame, [kind](TChart& chart) { chart.Kind = kind; }, tr("Chart Kind"));
        });
        frame.addAction(action);
    }
    auto* separator = new QAction(&frame);
    separator->setSeparator(true);
    frame.addAction(separator);
    auto* properties = new QAction(tr("&Properties..."), &frame);
    properties->setObjectName("actChartProperties");
    connect(properties, &QAction::triggered, this,
            [this, frame = &frame] { EditProperties(frame); });
    frame.addAction(properties);
    auto* picture = new QAction(tr("Save as &PNG..."), &frame);
    picture->setObjectName("actChartSavePng");
    connect(picture, &QAction::triggered, this, [this, frame = &frame] {
        QString path = QFileDialog::getSaveFileName(m_grid.window(), tr("Save Chart as PNG"),
                                                    QString(), tr("PNG pictures (*.png)"), nullptr,
                                                    QFileDialog::DontUseNativeDialog);
        if (path.isEmpty()) {
            return;
        }
        // "sales" becomes "sales.png", while "SALES.PNG" is kept as typed.
        if (!path.endsWith(".png", Qt::CaseInsensitive)) {
            path += ".png";
        }
        if (const QString why = SaveImage(*frame, path); !why.isEmpty()) {
            QMessageBox::warning(m_grid.window(), tr("Save Chart as PNG"), why);
        }
    });
    frame.addAction(picture);
    frame.setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Matches the number of frames to the number of charts, adding or removing at the end only.
// Deleting the first of three charts therefore removes the third frame, and the other two take
// over the charts that moved up.
void TChartLayer::FollowCharts() {
    const TCharts& charts = m_document.Charts();
    while (m_frames.size() > charts.size()) {
        // The frame may be inside its own key event (Delete): it leaves the
        // grid now and goes once that event is over.
        TChartFrame* gone = m_frames.back();
        gone->hide();
        gone->setParent(nullptr);
        gone->deleteLater();
        m_frames.pop_back();
    }
    while (m_frames.size() < charts.size()) {
        auto* frame = new TChartFrame(m_grid.viewport());
        connect(frame, &TChartFrame::DeleteAsked, this,
                [this](TChartFrame* asked) { Delete(asked); });
        // Destroyed with the grid, before the layer: forgotten at once.
        connect(frame, &TChartFrame::Leaving, this,
                [this](TChartFrame* leaving) { std::erase(m_frames, leaving); });
        connect(frame, &TChartFrame::MoveAsked, this,
                [this](TChartFrame* asked, QPoint topLeft) { MoveTo(asked, topLeft); });
        connect(frame, &TChartFrame::ResizeAsked, this,
                [this](TChartFrame* asked, QPoint corner) { ResizeTo(asked, corner); });
        // After the double click's own events: the dialog's loop runs outside them.
        connect(
            frame, &TChartFrame::PropertiesAsked, this,
            [this](TChartFrame* asked) { EditProperties(asked); }, Qt::QueuedConnection);
        AddKindActions(*frame);
        frame->show();
        m_frames.push_back(frame);
    }
    // A chart changed may read other cells: every frame draws afresh.
    for (TChartFrame* frame : m_frames) {
        frame->DrawnRevisions.clear();
    }
    // Placed before they are drawn, so a new frame already has its size when its chart is made.
    Place();
    Refresh();
}

// Works out each position from the chart's cells, not from where the frame stood, so it can run
// any number of times and also puts back a frame that was dragged. A chart that reaches past the
// grid is cut at the last column and row.
void TChartLayer::Place() {
    const TCharts& charts = m_document.Charts();
    // Stops at the shorter list, as the frames and the charts may differ in number until ChartsSet
    // has been handled.
    for (std::size_t i = 0; i < m_frames.size() && i < charts.size(); ++i) {
        const TChart& chart = charts[i];
        const int right = std::min(chart.Anchor.column + chart.Columns - 1, m_grid.ColCount() - 1);
        const int bottom = std::min(chart.Anchor.row + chart.Rows - 1, m_grid.RowCount() - 1);
        const QRect from = m_grid.CellRect(chart.Anchor.column, chart.Anchor.row);
        const QRect to = m_grid.CellRect(right, bottom);
        m_frames[i]->setGeometry(QRect(from.topLeft(), to.bottomRight()));
    }
}

// Gathers the signals of one turn of the event loop into a single Refresh: a commit followed by a
// recalculation's end draws once if both come before the timer fires.
void TChartLayer::ScheduleRefresh() {
    if (m_refreshPending || m_frames.empty()) {
        return;
    }
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before Refresh, so a signal that arrives while drawing can schedule the next
        // one.
        m_refreshPending = false;
        Refresh();
    });
}

void TChartLayer::Refresh() {
    const TCharts& charts = m_document.Charts();
    const TSheet& sheet = m_document.Sheet();
    for (std::size_t i = 0; i < m_frames.size() && i < charts.size(); ++i) {
        std::vector<std::uint64_t> revisions = RevisionsOf(charts[i], sheet);
        // An empty list marks a frame that is new or that FollowCharts wants redrawn. Otherwise
        // equal revisions mean the picture still holds, and the cost of reading and laying out the
        // chart is spared.
        if (!m_frames[i]->DrawnRevisions.empty() && revisions == m_frames[i]->DrawnRevisions) {
            continue;
        }
        m_frames[i]->Draw(ReadChart(charts[i], sheet, m_document.DecimalSeparator()));
        m_frames[i]->DrawnRevisions = std::move(revisions);
    }
}

bool TChartLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport && event->type() == QEvent::Resize) {
        Place();
    }
    // The event is only observed: passing it on lets the viewport handle its resize as usual.
    return QObject::eventFilter(watched, event);
}
