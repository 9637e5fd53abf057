/*
 * Shows a column's values as check boxes in a popup and turns what is set there into a condition.
 * Row 0 of the list is "(Select All)" and row i holds m_values[i - 1], an offset that every loop
 * over the list relies on. A choice leaves through Chosen or SortAsked just before the popup
 * closes, and closing deletes it; Cancel emits neither. m_following marks check changes made by
 * the code, so that the itemChanged handler ignores them.
 */
#include "AutoFilterList.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The check box's caption names this number too, so the two must change together.
constexpr int kTopCount = 10;

}  // namespace

TAutoFilterList::TAutoFilterList(const std::vector<std::string>& values,
                                 const std::optional<TColumnFilter>& condition, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_values(values) {
    setObjectName("AutoFilterList");
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QVBoxLayout(this);

    auto* ascending = new QPushButton(tr("Sort &Ascending"), this);
    ascending->setObjectName("btnFilterSortAscending");
    auto* descending = new QPushButton(tr("Sort &Descending"), this);
    descending->setObjectName("btnFilterSortDescending");
    auto* sorts = new QHBoxLayout;
    sorts->addWidget(ascending);
    sorts->addWidget(descending);
    layout->addLayout(sorts);
    connect(ascending, &QPushButton::clicked, this, [this] {
        emit SortAsked(false);
        close();
    });
    connect(descending, &QPushButton::clicked, this, [this] {
        emit SortAsked(true);
        close();
    });

    m_top = new QCheckBox(tr("&Top 10 numbers"), this);
    m_top->setObjectName("chkFilterTop10");
    layout->addWidget(m_top);
    auto* contains = new QHBoxLayout;
    auto* label = new QLabel(tr("&Contains:"), this);
    m_contains = new QLineEdit(this);
    m_contains->setObjectName("edFilterContains");
    label->setBuddy(m_contains);
    contains->addWidget(label);
    contains->addWidget(m_contains);
    layout->addLayout(contains);

    m_list = new QListWidget(this);
    m_list->setObjectName("lstFilterValues");
    auto* all = new QListWidgetItem(tr("(Select All)"), m_list);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Only a condition of kind Values has a meaningful Shown set; under Top or Contains every
    // value starts checked.
    const bool listed = !condition || condition->Kind == TColumnFilter::TKind::Values;
    for (const std::string& value : m_values) {
        // "(Empty)" is only a label. Condition reads values by position, so a cell whose text is
        // "(Empty)" stays distinct from an empty one.
        auto* item = new QListWidgetItem(
            value.empty() ? tr("(Empty)") : QString::fromStdString(value), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool kept = !condition || !listed || condition->Shown.count(value) != 0;
        item->setCheckState(kept ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(m_list);
    if (condition && condition->Kind == TColumnFilter::TKind::Top) {
        m_top->setChecked(true);
    }
    if (condition && condition->Kind == TColumnFilter::TKind::Contains) {
        m_contains->setText(QString::fromStdString(condition->Text));
    }
    // Gives "(Select All)" its first check state, before the handler is connected.
    FollowChecks();
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_following) {
            return;
        }
        if (item == m_list->item(0)) {
            CheckAll(item->checkState() == Qt::Checked);
        }
        FollowChecks();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnFilterOk");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnFilterCancel");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        emit Chosen(Condition());
        close();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    m_list->setFocus();
}

void TAutoFilterList::CheckAll(bool checked) {
    // Without the flag each setCheckState would run the handler, and FollowChecks would recount
    // the whole list for every value.
    m_following = true;
    for (int i = 1; i < m_list->count(); ++i) {
        m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_following = false;
}

// "(Select All)" is checked when every value is, partly when some are.
void TAutoFilterList::FollowChecks() {
    int checked = 0;
    for (int i = 1; i < m_list->count(); ++i) {
        checked += m_list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    m_following = true;
    // count() includes row 0, hence the - 1: with three values, two checked give partly checked
    // and three give checked. An empty list counts as all checked.
    m_list->item(0)->setCheckState(checked == m_list->count() - 1 ? Qt::Checked
                                   : checked == 0                 ? Qt::Unchecked
                                                                  : Qt::PartiallyChecked);
    m_following = false;
}

// The choices exclude each other in a fixed order: text in the contains box wins over the top ten,
// and that wins over the check marks.
std::optional<TColumnFilter> TAutoFilterList::Condition() const {
    TColumnFilter condition;
    if (!m_contains->text().isEmpty()) {
        condition.Kind = TColumnFilter::TKind::Contains;
        condition.Text = m_contains->text().toStdString();
        return condition;
    }
    if (m_top->isChecked()) {
        condition.Kind = TColumnFilter::TKind::Top;
        condition.Count = kTopCount;
        return condition;
    }
    for (int i = 1; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked) {
            condition.Shown.insert(m_values[static_cast<std::size_t>(i - 1)]);
        }
    }
    // Every value checked means no condition at all, so values that appear later are not filtered
    // out. The sizes can match only if m_values has no duplicates. With nothing checked, the
    // condition returned has an empty Shown.
    if (condition.Shown.size() == m_values.size()) {
        return std::nullopt;
    }
    return condition;
}
