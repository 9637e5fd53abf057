/*
 * Lets the user pick up to three sort columns with a direction each, and turns the choices into
 * sort keys. Every column item carries its sheet column number as data, with 0 for "(none)", so
 * the shown names can change without touching what a choice means. Toggling the header box runs
 * NameColumns, which refills the three column boxes. Keys and HeaderRow read the widgets directly,
 * so they give whatever the boxes hold when called.
 */
#include "SortDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TSortDialog::TSortDialog(int firstColumn, const QStringList& columns, const QStringList& headers,
                         int currentColumn, QWidget* parent)
    : QDialog(parent), m_firstColumn(firstColumn), m_columns(columns), m_headers(headers) {
    setObjectName("SortDialog");
    setWindowTitle(tr("Sort"));
    auto* form = new QFormLayout;
    const QString captions[3] = {tr("Sort &by"), tr("&Then by"), tr("Then b&y")};
    for (int i = 0; i < 3; ++i) {
        m_key[i] = new QComboBox(this);
        m_key[i]->setObjectName(QString("cbKey%1").arg(i + 1));
        m_order[i] = new QComboBox(this);
        m_order[i]->setObjectName(QString("cbOrder%1").arg(i + 1));
        m_order[i]->addItems({tr("Ascending"), tr("Descending")});
        auto* row = new QHBoxLayout;
        row->addWidget(m_key[i], 1);
        row->addWidget(m_order[i]);
        // A caption of its own, so that its key goes to the column's box.
        auto* caption = new QLabel(captions[i], this);
        caption->setBuddy(m_key[i]);
        form->addRow(caption, row);
    }
    m_headerRow = new QCheckBox(tr("The first row is a &header"), this);
    m_headerRow->setObjectName("chkHeaderRow");
    connect(m_headerRow, &QCheckBox::toggled, this, &TSortDialog::NameColumns);
    // The check box starts unchecked and has sent no signal yet, so the first filling is done by
    // hand. It must come after m_headerRow is made, because NameColumns reads it.
    NameColumns();
    // The first box has no "(none)" item, so its index is the offset in the block: with
    // firstColumn 3 and currentColumn 5 it is 2.
    m_key[0]->setCurrentIndex(currentColumn - firstColumn);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_headerRow);
    layout->addWidget(buttons);
}

void TSortDialog::NameColumns() {
    for (int i = 0; i < 3; ++i) {
        // clear() loses the choice, so its index is kept and set again below. This works because
        // each refill has the same items in the same order. On the first call the box is empty and
        // gives -1, which becomes 0.
        const int chosen = m_key[i]->currentIndex();
        m_key[i]->clear();
        // The first key is always a column; the others may be none.
        if (i > 0) {
            m_key[i]->addItem(tr("(none)"), 0);
        }
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            // value() gives an empty string past the end of the list, so a missing header falls
            // back to the column's name just as an empty one does.
            const QString header = m_headers.value(c);
            const QString name = m_headerRow->isChecked() && !header.isEmpty()
                                     ? header
                                     : tr("Column %1").arg(m_columns[c]);
            m_key[i]->addItem(name, m_firstColumn + static_cast<int>(c));
        }
        m_key[i]->setCurrentIndex(std::max(chosen, 0));
    }
}

// Stops at the first box whose data is 0: with column 2, "(none)" and column 4 chosen, just the
// key for column 2 is returned. The same column chosen twice gives two keys.
std::vector<TSortKey> TSortDialog::Keys() const {
    std::vector<TSortKey> keys;
    for (int i = 0; i < 3; ++i) {
        const int column = m_key[i]->currentData().toInt();
        if (column == 0) {
            break;
        }
        keys.push_back({column, m_order[i]->currentIndex() == 1});
    }
    return keys;
}

// A real change of state emits toggled, which runs NameColumns; setting the state it already has
// does nothing.
void TSortDialog::SetHeaderRow(bool header) {
    m_headerRow->setChecked(header);
}

bool TSortDialog::HeaderRow() const {
    return m_headerRow->isChecked();
}
