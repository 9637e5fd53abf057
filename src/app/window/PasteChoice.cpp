/*
 * Builds a modal dialog from a table of choices and turns the checked radio button back into its
 * enum value, which doubles as the button's id in the group.
 */
#include "PasteChoice.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

std::optional<TPasteKinds> AskPasteKinds(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("PasteChoiceDialog");
    // A free function has no tr of its own; this one looks the texts up in the context
    // TPasteChoice.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("TPasteChoice", text);
    };
    dialog.setWindowTitle(tr("Paste Special"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QButtonGroup(&dialog);
    const struct {
        const char* Text;
        const char* Name;
        TPasteKinds Kinds;
    } kChoices[] = {
        {"&All: texts, formulas and formats", "rbPasteAll", TPasteKinds::All},
        {"&Texts and formulas only", "rbPasteFormulas", TPasteKinds::Formulas},
        {"&Values only (a formula's result)", "rbPasteValues", TPasteKinds::Values},
        {"&Formats only", "rbPasteFormats", TPasteKinds::Formats},
    };
    for (const auto& choice : kChoices) {
        auto* button = new QRadioButton(tr(choice.Text), &dialog);
        button->setObjectName(choice.Name);
        // The ids run from 0 for All to 3 for Formats. QButtonGroup keeps -1 for "no button", so
        // no kind may have that value.
        group->addButton(button, static_cast<int>(choice.Kinds));
        layout->addWidget(button);
    }
    group->button(static_cast<int>(TPasteKinds::All))->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // A button is checked from the start and an exclusive group always keeps one checked, so the
    // id is a real choice: 2 comes back as Values.
    return static_cast<TPasteKinds>(group->checkedId());
}
