/*
 * Puts the apostrophe before texts that would otherwise be read as something else, and takes it
 * off again.
 */
#include "TextMark.h"

#include "FormatText.h"
#include "FormulaStore.h"
#include "engine/uniFonksiyon.h"

std::string StoredOfText(std::string_view text, char decimalSeparator) {
    // The empty test comes first because front() needs a character.
    const bool marked = !text.empty() && (BeginsWithEquals(text) || text.front() == '\'' ||
                                          uniFonksiyon::IsNumberText(text, decimalSeparator) ||
                                          uniFonksiyon::MarkerMeaning(text) != nullptr);
    return marked ? "'" + std::string(text) : std::string(text);
}

std::string_view TextOfStored(std::string_view stored) {
    return WithoutTextMark(stored);
}
