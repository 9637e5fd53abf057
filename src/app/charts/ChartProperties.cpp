/*
 * Lets a chart be edited in widgets filled from a copy of it, and builds a changed chart from them
 * on request. The constructor loads the copy into two combo boxes, three line edits and a table
 * with one row per series; from then on the widgets hold the edits and the copy stays as it was.
 * OK runs every series row through the checks and closes the dialog only when none objects, after
 * which the caller can read the result with Chart(). In the table the text is what counts: a
 * colour cell's background is derived from its text whenever that changes.
 */
#include "ChartProperties.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// The order is shared with the header labels and with the array of texts in AddSeriesRow, so all
// three must change together. kColumns is the number of columns and has to stay last.
enum TColumn { kName, kValues, kCategories, kColour, kColumns };

// "stacked column" -> "Stacked column", as the menus name it.
QString Named(std::string_view name) {
    // The size is passed along because a string_view need not end in a null character.
    const QString text = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    return text.left(1).toUpper() + text.mid(1);
}

// A table cell can be without an item, which reads here as empty text.
QString Trimmed(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

}  // namespace

TChartProperties::TChartProperties(const TChart& chart, TRangeCheck check, QWidget* parent)
    : QDialog(parent), m_chart(chart), m_check(std::move(check)) {
    setObjectName("ChartPropertiesDialog");
    setWindowTitle(tr("Chart Properties"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName("chartKind");
    for (const TChartKind kind : kChartKinds) {
        // The enum value travels as the entry's data, so selecting the current kind and reading it
        // back in Chart() depend neither on the entry's position nor on its label.
        m_kind->addItem(Named(ChartKindName(kind)), static_cast<int>(kind));
    }
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(chart.Kind)));
    const auto line = [this](const std::string& text, const char* name) {
        auto* edit = new QLineEdit(QString::fromStdString(text), this);
        edit->setObjectName(name);
        return edit;
    };
    m_title = line(chart.Title, "chartTitle");
    m_xTitle = line(chart.XTitle, "chartXTitle");
    m_yTitle = line(chart.YTitle, "chartYTitle");
    m_legend = new QComboBox(this);
    m_legend->setObjectName("chartLegend");
    for (const TChartLegend legend : kChartLegends) {
        m_legend->addItem(Named(ChartLegendName(legend)), static_cast<int>(legend));
    }
    m_legend->setCurrentIndex(m_legend->findData(static_cast<int>(chart.Legend)));

    auto* form = new QFormLayout;
    form->addRow(tr("&Kind:"), m_kind);
    form->addRow(tr("&Title:"), m_title);
    form->addRow(tr("&Category axis title:"), m_xTitle);
    form->addRow(tr("&Value axis title:"), m_yTitle);
    form->addRow(tr("&Legend:"), m_legend);

    m_series = new QTableWidget(0, kColumns, this);
    m_series->setObjectName("chartSeries");
    m_series->setHorizontalHeaderLabels(
        {tr("Name cell"), tr("Values"), tr("Categories"), tr("Colour")});
    m_series->horizontalHeader()->setStretchLastSection(true);
    m_series->verticalHeader()->hide();
    for (const TChartSeries& series : chart.Series) {
        AddSeriesRow(series);
    }
    // Catches both a colour typed into the cell and one set by PickColour. It is connected after
    // the first rows are in, which loses nothing, as AddSeriesRow paints its own row.
    connect(m_series, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == kColour) {
            ShowColour(item->row());
        }
    });
    auto* add = new QPushButton(tr("&Add Series"), this);
    add->setObjectName("chartAddSeries");
    connect(add, &QPushButton::clicked, this, [this] {
        AddSeriesRow({});
        // The new row starts at its values, the one cell Problem() insists on.
        m_series->setCurrentCell(m_series->rowCount() - 1, kValues);
    });
    auto* remove = new QPushButton(tr("&Remove Series"), this);
    remove->setObjectName("chartRemoveSeries");
    connect(remove, &QPushButton::clicked, this, [this] {
        // The current row is -1 while no cell is current, and then there is nothing to remove.
        if (m_series->currentRow() >= 0) {
            m_series->removeRow(m_series->currentRow());
        }
    });
    auto* colour = new QPushButton(tr("C&olour..."), this);
    colour->setObjectName("chartSeriesColour");
    connect(colour, &QPushButton::clicked, this, [this] { PickColour(); });
    auto* seriesButtons = new QHBoxLayout;
    seriesButtons->addWidget(add);
    seriesButtons->addWidget(remove);
    seriesButtons->addWidget(colour);
    seriesButtons->addStretch();

    m_problem = new QLabel(this);
    m_problem->setObjectName("chartProblem");
    m_problem->setStyleSheet("color: #b00020");
    m_problem->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChartProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TChartProperties::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Series:"), this));
    layout->addWidget(m_series);
    layout->addLayout(seriesButtons);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    resize(620, 420);
}

// Appends a row and gives each of its cells an item, even for an empty series; PickColour relies
// on the colour item being there.
void TChartProperties::AddSeriesRow(const TChartSeries& series) {
    const int row = m_series->rowCount();
    m_series->insertRow(row);
    const std::string* texts[] = {&series.Name, &series.Values, &series.Categories, &series.Colour};
    // Keeps the itemChanged handler from running while the row is only partly filled; ShowColour
    // is called once at the end instead.
    const QSignalBlocker quiet(m_series);
    for (int column = 0; column < kColumns; ++column) {
        m_series->setItem(row, column,
                          new QTableWidgetItem(QString::fromStdString(*texts[column])));
    }
    ShowColour(row);
}

void TChartProperties::ShowColour(int row) {
    QTableWidgetItem* item = m_series->item(row, kColour);
    if (item == nullptr) {
        return;
    }
    // Setting the background or tooltip changes the item, so without the block itemChanged would
    // call this method again and again. Only the table's own signals are held back; its model
    // still has the view repaint. Under AddSeriesRow's block this one nests, and leaves signals
    // blocked when it ends.
    const QSignalBlocker quiet(m_series);
    const std::string text = item->text().trimmed().toStdString();
    item->setBackground(IsChartColour(text) ? QBrush(QColor(QString::fromStdString(text)))
                                            : QBrush());
    if (text.empty()) {
        item->setToolTip(tr("Automatic"));
    }
}

void TChartProperties::PickColour() {
    const int row = m_series->currentRow();
    if (row < 0) {
        return;
    }
    const QString now = Trimmed(*m_series, row, kColour);
    const QColor picked = QColorDialog::getColor(
        IsChartColour(now.toStdString()) ? QColor(now) : QColor(Qt::blue), this, tr("Colour"));
    // A cancelled colour dialog returns an invalid colour, and the cell keeps its text. Otherwise
    // name() gives the #rrggbb form, and setting it triggers the repaint through itemChanged.
    if (picked.isValid()) {
        m_series->item(row, kColour)->setText(picked.name());
    }
}

TChart TChartProperties::Chart() const {
    // Starting from the copy carries over whatever the chart holds that the dialog has no widget
    // for.
    TChart chart = m_chart;
    chart.Kind = static_cast<TChartKind>(m_kind->currentData().toInt());
    chart.Title = m_title->text().toStdString();
    chart.XTitle = m_xTitle->text().toStdString();
    chart.YTitle = m_yTitle->text().toStdString();
    chart.Legend = static_cast<TChartLegend>(m_legend->currentData().toInt());
    // The series are rebuilt from the rows in table order, so added and removed rows take effect
    // here. Nothing is checked at this point; a colour is only lowered, #1F77B4 becoming #1f77b4.
    chart.Series.clear();
    for (int row = 0; row < m_series->rowCount(); ++row) {
        chart.Series.emplace_back(Trimmed(*m_series, row, kName).toStdString(),
                                  Trimmed(*m_series, row, kValues).toStdString(),
                                  Trimmed(*m_series, row, kCategories).toStdString(),
                                  Trimmed(*m_series, row, kColour).toLower().toStdString());
    }
    return chart;
}

// Goes through the rows from the top and returns the first objection, so a person sees one problem
// at a time. Rows are counted from 1 in the message: row 0 is "Series 1". m_check must hold a
// callable, since calling an empty std::function throws.
QString TChartProperties::Problem() const {
    if (m_series->rowCount() == 0) {
        return tr("A chart needs a series: add one with its values.");
    }
    for (int row = 0; row < m_series->rowCount(); ++row) {
        const QString series = tr("Series %1: ").arg(row + 1);
        if (Trimmed(*m_series, row, kValues).isEmpty()) {
            return series + tr("give the cells of its values, such as $B$2:$B$13.");
        }
        for (const int column : {kName, kValues, kCategories}) {
            const QString range = Trimmed(*m_series, row, column);
            // Empty values were turned down above, so this lets only an empty name or empty
            // categories pass.
            if (!range.isEmpty()) {
                if (const QString why = m_check(range); !why.isEmpty()) {
                    return series + why;
                }
            }
        }
        const QString colour = Trimmed(*m_series, row, kColour);
        if (!colour.isEmpty() && !IsChartColour(colour.toStdString())) {
            return series + tr("%1 is no colour: write one as #1f77b4, or leave it empty for "
                               "the chart's own.")
                                .arg(colour);
        }
    }
    return {};
}

void TChartProperties::accept() {
    const QString problem = Problem();
    // Set before the test, so that a message left by an earlier attempt is cleared or replaced.
    m_problem->setText(problem);
    if (problem.isEmpty()) {
        QDialog::accept();
    }
}
