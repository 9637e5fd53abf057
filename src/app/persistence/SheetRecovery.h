// At start: the question asked about each journal another gridcalc left
// behind, the replaceable function that asks it, and the replay of a
// journal's changes onto the texts of its base.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "journal/Recovery.h"
#include "sheet/TextBlock.h"

class QWidget;

enum class TRecoveryAnswer { Recover, Discard, Later };

// Asks question and gives the user's answer; the default is AskInBox.
using TRecoveryPrompt = std::function<TRecoveryAnswer(const QString& question)>;
// Installs prompt and returns the one it replaces; an empty prompt puts
// back the message box.
TRecoveryPrompt SetRecoveryPrompt(TRecoveryPrompt prompt);
// Asks through the current prompt.
TRecoveryAnswer AskRecovery(const QString& question);
// A modal box with Recover, Discard and Keep for later (also Esc).
TRecoveryAnswer AskInBox(const QString& question);

// "gridcalc was closed with unsaved changes to budget.csv (12 changes, last
// at 14:03). Recover them?", saying also when the file has changed since and
// when the last change could not be read.
QString RecoveryQuestion(const journal::JournalSummary& summary, const journal::ReplayBase& base);

// Hands each whole change of the journal at path to apply, in order, as the
// texts it wrote; gives every cell the changes wrote with its last text
// (empty texts too). Throws journal::JournalError when the journal cannot be
// read; then apply was not called.
TCellTexts ReplayJournal(const std::string& path,
                         const std::function<void(const TCellTexts&)>& apply);
