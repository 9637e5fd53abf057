/*
 * Builds a hidden two-row bar and turns its clicks and Enter presses into signals, mostly
 * connected signal to signal with no code between. Texts and options are not copied: whoever
 * handles a signal reads them from the widgets through What, With, Options and InSelection at that
 * moment. Open shows the bar; the close button and Esc hide it first and then emit Closed.
 */
#include "FindBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Auto-default is off so that Enter stays with the box being typed in even if the bar is placed in
// a dialog, where Qt would press such a button.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Option(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

// The widgets are children of the bar, which deletes them, so the raw pointers need no cleanup.
// The letters after & are shortcuts, here F, W, C, S, N, R and A; a new label needs one not yet
// taken.
TFindBar::TFindBar(QWidget* parent) : QWidget(parent) {
    setObjectName("FindBar");
    m_what = new QLineEdit(this);
    m_what->setObjectName("edFind");
    m_with = new QLineEdit(this);
    m_with->setObjectName("edReplace");
    // Room for a few words, however little the status line leaves.
    m_what->setMinimumWidth(180);
    m_with->setMinimumWidth(180);
    m_stored = Option(tr("In &formulas"), "chkFormulas", this);
    m_wholeCell = Option(tr("&Whole cell"), "chkWholeCell", this);
    m_matchCase = Option(tr("Match &case"), "chkMatchCase", this);
    m_selection = Option(tr("In &selection"), "chkSelection", this);
    QPushButton* next = Button(tr("&Next"), "btnNext", this);
    QPushButton* replace = Button(tr("&Replace"), "btnReplace", this);
    QPushButton* replaceAll = Button(tr("Replace &All"), "btnReplaceAll", this);
    auto* close = new QToolButton(this);
    close->setObjectName("btnCloseFind");
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(tr("Close (Esc)"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(tr("Find:"), this), 0, 0);
    layout->addWidget(m_what, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(m_stored, 0, 3);
    layout->addWidget(m_wholeCell, 0, 4);
    layout->addWidget(close, 0, 5);
    layout->addWidget(new QLabel(tr("Replace:"), this), 1, 0);
    layout->addWidget(m_with, 1, 1);
    layout->addWidget(replace, 1, 2);
    layout->addWidget(m_matchCase, 1, 3);
    layout->addWidget(m_selection, 1, 4);
    layout->addWidget(replaceAll, 1, 5);
    // Extra width goes to the column of the two text boxes alone.
    layout->setColumnStretch(1, 1);

    // Enter in the find box finds the next; in the replace box, replaces.
    connect(m_what, &QLineEdit::returnPressed, this, &TFindBar::NextAsked);
    connect(m_with, &QLineEdit::returnPressed, this, &TFindBar::ReplaceAsked);
    connect(next, &QPushButton::clicked, this, &TFindBar::NextAsked);
    connect(replace, &QPushButton::clicked, this, &TFindBar::ReplaceAsked);
    connect(replaceAll, &QPushButton::clicked, this, &TFindBar::ReplaceAllAsked);
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit Closed();
    });
    // Hidden explicitly, or the bar would appear along with its parent.
    hide();
}

// A key the focused child leaves unhandled travels up to here. Esc stops here; other keys go to
// QWidget's handler, which lets them travel on to the parent.
void TFindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    hide();
    emit Closed();
}

QString TFindBar::What() const {
    return m_what->text();
}

QString TFindBar::With() const {
    return m_with->text();
}

TFindOptions TFindBar::Options() const {
    TFindOptions options;
    options.StoredTexts = m_stored->isChecked();
    options.WholeCell = m_wholeCell->isChecked();
    options.MatchCase = m_matchCase->isChecked();
    return options;
}

bool TFindBar::InSelection() const {
    return m_selection->isChecked();
}

void TFindBar::Open(bool replace) {
    show();
    QLineEdit* box = replace ? m_with : m_what;
    box->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it, also when the bar was already open.
    box->selectAll();
}
