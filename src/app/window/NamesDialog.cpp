/*
 * Edits its own copy of the names table, which the caller reads through Names after OK; on Cancel
 * the copy is simply not used. Picking a row copies it into the fields, and Add and Change both go
 * from the fields through Edited to Take, which checks before it defines. Row n of the list is
 * entry n of m_names.All(), and Selected rests on that, so a change to m_names must be followed by
 * Fill. The book is held by reference and must outlive the dialog.
 */
#include "NamesDialog.h"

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

#include "grid/QtText.h"

TNamesDialog::TNamesDialog(QWidget* parent, TDefinedNames names, std::vector<std::string> sheets,
                           const uniFonksiyon::CellBook& book, char decimalSeparator,
                           const QString& selection)
    : QDialog(parent),
      m_names(std::move(names)),
      m_sheets(std::move(sheets)),
      m_book(book),
      m_separator(decimalSeparator),
      m_list(new QTableWidget(0, 3, this)),
      m_name(new QLineEdit(this)),
      m_definition(new QLineEdit(selection, this)),
      m_scope(new QComboBox(this)),
      m_message(new QLabel(this)) {
    setObjectName("NamesDialog");
    setWindowTitle(tr("Names"));
    m_list->setObjectName("namesList");
    m_list->setHorizontalHeaderLabels({tr("Name"), tr("Stands for"), tr("Defined for")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_name->setObjectName("nameEdit");
    m_definition->setObjectName("definitionEdit");
    m_scope->setObjectName("scopeBox");
    // Entry 0 is the workbook and entry i + 1 is m_sheets[i]; Edited and Picked both count on this
    // shift.
    m_scope->addItem(tr("The workbook"));
    for (const std::string& sheet : m_sheets) {
        m_scope->addItem(tr("The sheet %1").arg(ToQString(sheet)));
    }
    m_message->setObjectName("namesMessage");
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    auto* fields = new QFormLayout;
    fields->addRow(tr("&Name:"), m_name);
    fields->addRow(tr("&Stands for:"), m_definition);
    fields->addRow(tr("&Defined for:"), m_scope);
    const auto button = [this](const QString& text, const char* name) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(name);
        // A push button in a dialog is auto-default unless told otherwise, and would become the
        // default button on getting the focus.
        made->setAutoDefault(false);
        return made;
    };
    QPushButton* add = button(tr("&Add"), "addButton");
    QPushButton* change = button(tr("&Change"), "changeButton");
    QPushButton* remove = button(tr("De&lete"), "deleteButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(m_message);
    layout->addWidget(close);

    connect(add, &QPushButton::clicked, this, &TNamesDialog::Add);
    connect(change, &QPushButton::clicked, this, &TNamesDialog::Change);
    connect(remove, &QPushButton::clicked, this, &TNamesDialog::Delete);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TNamesDialog::Picked);
    connect(close, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Return in a field adds the name typed, as the peers' dialogs do.
    connect(m_name, &QLineEdit::returnPressed, this, &TNamesDialog::Add);
    connect(m_definition, &QLineEdit::returnPressed, this, &TNamesDialog::Add);
    // No row is selected at first, so the definition field keeps the selection it was made with.
    Fill(nullptr);
    resize(520, 420);
    m_name->setFocus();
}

// Typed as " =A1*2 ", the definition comes out as "A1*2"; only one "=" is taken off. Scope entry 2
// gives m_sheets[1], while 0, or -1 for no entry, gives the empty sheet that stands for the whole
// workbook.
TDefinedName TNamesDialog::Edited() const {
    std::string definition = m_definition->text().trimmed().toStdString();
    if (definition.starts_with('=')) {
        definition.erase(0, 1);
    }
    const int scope = m_scope->currentIndex();
    return {m_name->text().trimmed().toStdString(), definition,
            scope <= 0 ? std::string() : m_sheets[static_cast<std::size_t>(scope - 1)]};
}

// Tries the definition by evaluating it on the book's sheet 0 and dropping the result. The "="
// that Edited took off is put back for this, and exceptions other than FormulaError pass through
// to the caller.
std::string TNamesDialog::DefinitionRefusal(const std::string& definition) const {
    try {
        (void)uniFonksiyon::EvaluateFormula("=" + definition, m_book, 0, m_separator);
    } catch (const uniFonksiyon::FormulaError& error) {
        // A value that fails (#DIV/0!, a missing name) is still a
        // definition; a formula that cannot be read is none.
        if (error.IsMistake()) {
            return "'" + definition + "' cannot be read: " + error.what();
        }
    }
    return {};
}

void TNamesDialog::Add() {
    Take(std::nullopt);
}

void TNamesDialog::Change() {
    const TDefinedName* selected = Selected();
    if (selected == nullptr) {
        Say("Pick the name to change in the list");
        return;
    }
    // Take's parameter is an optional, so this passes a copy: the old entry stays readable while
    // Define alters the table that selected points into.
    Take(*selected);
}

void TNamesDialog::Take(const std::optional<TDefinedName>& replacing) {
    const TDefinedName named = Edited();
    // The table's own objection comes first, and the definition is evaluated only when there is
    // none. A refusal returns before Define, leaving table, list and fields as they were for
    // another try.
    std::string refusal = m_names.Refusal(named, replacing);
    if (refusal.empty()) {
        refusal = DefinitionRefusal(named.Definition);
    }
    if (!refusal.empty()) {
        Say(refusal);
        return;
    }
    (void)m_names.Define(named, replacing);
    Say({});
    // The list is made anew, so the row is found again by name and sheet rather than by its old
    // place.
    Fill(&named);
}

void TNamesDialog::Delete() {
    const TDefinedName* selected = Selected();
    if (selected == nullptr) {
        Say("Pick the name to delete in the list");
        return;
    }
    m_names.Remove(selected->Name, selected->Sheet);
    Say({});
    // Only the list is made again; the fields keep their contents, so a name picked and deleted by
    // mistake can be put back with Add.
    Fill(nullptr);
}

void TNamesDialog::Fill(const TDefinedName* select) {
    // Keeps Picked from running while the rows are half made, and from writing over the fields
    // when the chosen row is selected below.
    const QSignalBlocker quiet(m_list);
    m_list->setRowCount(static_cast<int>(m_names.All().size()));
    int row = 0;
    int chosen = -1;
    for (const TDefinedName& name : m_names.All()) {
        m_list->setItem(row, 0, new QTableWidgetItem(ToQString(name.Name)));
        m_list->setItem(row, 1, new QTableWidgetItem(ToQString(name.Definition)));
        m_list->setItem(
            row, 2,
            new QTableWidgetItem(name.Sheet.empty() ? tr("The workbook") : ToQString(name.Sheet)));
        // Name and sheet must both match, as one name can be defined for the workbook and for a
        // sheet as well. With no match chosen stays -1 and no row is selected.
        if (select != nullptr && uniFonksiyon::SameSheetName(name.Name, select->Name) &&
            uniFonksiyon::SameSheetName(name.Sheet, select->Sheet)) {
            chosen = row;
        }
        ++row;
    }
    m_list->clearSelection();
    if (chosen >= 0) {
        m_list->selectRow(chosen);
    }
}

void TNamesDialog::Picked() {
    const TDefinedName* selected = Selected();
    // When the selection is cleared, the fields keep what was typed.
    if (selected == nullptr) {
        return;
    }
    m_name->setText(ToQString(selected->Name));
    m_definition->setText(ToQString(selected->Definition));
    int scope = 0;
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        // A workbook name has an empty sheet and keeps entry 0, while one for m_sheets[1] gets
        // entry 2. A sheet that is not in the list also ends at entry 0.
        if (uniFonksiyon::SameSheetName(m_sheets[i], selected->Sheet) && !selected->Sheet.empty()) {
            scope = static_cast<int>(i) + 1;
        }
    }
    m_scope->setCurrentIndex(scope);
}

void TNamesDialog::Say(const std::string& words) {
    m_message->setText(ToQString(words));
}

// The pointer leads into m_names, so it must not be kept past the next change to the table.
const TDefinedName* TNamesDialog::Selected() const {
    const QList<QTableWidgetItem*> items = m_list->selectedItems();
    if (items.isEmpty()) {
        return nullptr;
    }
    // Whole rows are selected, one at a time, so the items all share one row and the first is
    // enough.
    const int row = items.front()->row();
    if (row < 0 || row >= static_cast<int>(m_names.All().size())) {
        return nullptr;
    }
    return &m_names.All()[static_cast<std::size_t>(row)];
}
