/*
 * Asks with radio buttons which parts to paste, waiting in exec until the user answers; one table
 * ties each text to its object name and enum value, so the buttons and the result cannot drift
 * apart.
 */
#include "PasteSpecial.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

std::optional<TPasteParts> AskPasteParts(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("PasteSpecialDialog");
    // Stands in for QObject's tr, which a free function lacks, with TPasteSpecial as the context.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("TPasteSpecial", text);
    };
    dialog.setWindowTitle(tr("Paste Special"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QButtonGroup(&dialog);
    const struct {
        const char* Text;
        const char* Name;
        TPasteParts Parts;
    } kChoices[] = {
        {"&All: texts, formulas and formats", "rbPasteAll", TPasteParts::All},
        {"&Texts and formulas only", "rbPasteFormulas", TPasteParts::Formulas},
        {"&Values only (a formula's result)", "rbPasteValues", TPasteParts::Values},
        {"&Formats only", "rbPasteFormats", TPasteParts::Formats},
    };
    for (const auto& choice : kChoices) {
        auto* button = new QRadioButton(tr(choice.Text), &dialog);
        button->setObjectName(choice.Name);
        // The enum value is the button's id, so the cast back at the end needs no lookup.
        group->addButton(button, static_cast<int>(choice.Parts));
        layout->addWidget(button);
    }
    // Must come after the loop, as the button is found by its id; it also ensures that OK always
    // has a choice to return.
    group->button(static_cast<int>(TPasteParts::All))->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return static_cast<TPasteParts>(group->checkedId());
}
