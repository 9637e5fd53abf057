// Insert > Names: the workbook's names listed, each with what it stands for
// and where it holds; a name added, changed or deleted over a range or a
// value. The dialog edits a copy: OK hands the whole table back as one
// change, and a refused name says why under the list, with no box.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "engine/uniFonksiyon.h"
#include "sheet/DefinedNames.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TNamesDialog : public QDialog {
    Q_OBJECT
public:
    // names as they are, the sheets a name may be defined for alone, the
    // book its definitions are read over (its own sheet first), and the
    // definition a new name starts with (the selection).
    TNamesDialog(QWidget* parent, TDefinedNames names, std::vector<std::string> sheets,
                 const uniFonksiyon::CellBook& book, char decimalSeparator,
                 const QString& selection);

    const TDefinedNames& Names() const { return m_names; }

private:
    // The name the fields describe, its definition without a leading "=".
    TDefinedName Edited() const;
    // Why the definition cannot be read as a formula's part; empty when it can.
    std::string DefinitionRefusal(const std::string& definition) const;
    void Add();
    void Change();
    // Defines the name the fields describe, in place of replacing when
    // given, or says why not.
    void Take(const std::optional<TDefinedName>& replacing);
    void Delete();
    // The list made again, selecting name when it is there.
    void Fill(const TDefinedName* select);
    void Picked();
    void Say(const std::string& words);
    // The name of the list's selected row; nullptr when none is.
    const TDefinedName* Selected() const;

    TDefinedNames m_names;
    std::vector<std::string> m_sheets;
    const uniFonksiyon::CellBook& m_book;
    char m_separator;
    QTableWidget* m_list;
    QLineEdit* m_name;
    QLineEdit* m_definition;
    QComboBox* m_scope;
    QLabel* m_message;
};
