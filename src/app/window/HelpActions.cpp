/*
 * Makes the two help actions, puts them in a menu and shows a window for each. The guide is cut
 * out of a Markdown file in the program's resources and shown in a modeless dialog that is built
 * once and then reused; the About box is modal and made anew each time.
 */
#include "HelpActions.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "grid/ErrorReporter.h"

THelpActions::THelpActions(QWidget& window) : QObject(&window), m_window(window) {
    UserGuide = new QAction(tr("&User Guide"), &window);
    UserGuide->setObjectName("actUserGuide");
    // Not every platform binds a key to HelpContents; where none is bound, F1 is set by hand.
    UserGuide->setShortcut(QKeySequence::HelpContents);
    if (UserGuide->shortcut().isEmpty()) {
        UserGuide->setShortcut(QKeySequence("F1"));
    }
    // Added to the window itself, so the shortcut doesn't depend on AddMenu.
    window.addAction(UserGuide);
    About = new QAction(tr("&About gridcalc"), &window);
    About->setObjectName("actAbout");
    connect(UserGuide, &QAction::triggered, this, &THelpActions::ShowGuide);
    connect(About, &QAction::triggered, this, &THelpActions::ShowAbout);
}

void THelpActions::AddMenu(QMenuBar& menuBar) {
    QMenu* help = menuBar.addMenu(tr("&Help"));
    help->setObjectName("menuHelp");
    help->addActions({UserGuide, About});
}

QString THelpActions::GuideText() {
    // Registers the resources by hand, which Qt needs when they are linked in from a static
    // library. The macro must stay outside any namespace.
    Q_INIT_RESOURCE(gridcalc_guide);
    QFile file(QStringLiteral(":/gridcalc/README.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString readme = QString::fromUtf8(file.readAll());
    // From its heading to the next section of the same rank.
    const qsizetype from = readme.indexOf(QStringLiteral("\n## Using gridcalc"));
    // Without that heading the whole text is the guide; a file that can't be opened gives an empty
    // one.
    if (from < 0) {
        return readme;
    }
    // Searching from one past the match skips the heading itself, and the space after ## leaves
    // ### subsections inside. With from 100 and to 500, mid takes 399 characters from 101, without
    // the newline at either end.
    const qsizetype to = readme.indexOf(QStringLiteral("\n## "), from + 1);
    return readme.mid(from + 1, to < 0 ? -1 : to - from - 1);
}

void THelpActions::ShowGuide() {
    // One guide window, raised again when asked again.
    if (auto* shown = m_window.findChild<QDialog*>("UserGuide")) {
        shown->show();
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto* dialog = new QDialog(&m_window);
    // The lookup above finds the dialog by this name, so both must match.
    dialog->setObjectName("UserGuide");
    dialog->setWindowTitle(tr("gridcalc User Guide"));
    auto* browser = new QTextBrowser(dialog);
    browser->setObjectName("GuideText");
    browser->setOpenExternalLinks(false);
    browser->setMarkdown(GuideText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // Close only hides the dialog, which stays a child of the window for the next call.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(760, 560);
    dialog->show();
}

void THelpActions::ShowAbout() {
    QMessageBox box(QMessageBox::Information, tr("About gridcalc"),
                    tr("gridcalc %1\n\nA small, fast desktop spreadsheet.\n\n"
                       "Free software under the MIT licence.")
                        .arg(QStringLiteral(GRIDCALC_VERSION)),
                    QMessageBox::Ok, &m_window);
    box.setObjectName("AboutBox");
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
