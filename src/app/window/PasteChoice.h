// Edit > Paste Special...: what of a block copied inside gridcalc a
// paste brings: all of it, the texts and formulas without their looks, the
// values alone (a formula's result, not the formula), or the looks alone
// (number formats and styles).
#pragma once

#include <optional>

class QWidget;

enum class TPasteKinds { All, Formulas, Values, Formats };

// Asks what to paste, All chosen at first; nullopt for Cancel.
std::optional<TPasteKinds> AskPasteKinds(QWidget* parent);
