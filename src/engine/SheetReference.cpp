// Sheet parts of references: how a sheet's name is spelled before "!", how
// a name is looked up in a book, and the sheets one formula reads.
#include "SheetReference.h"

#include "NumberChars.h"

namespace uniFonksiyon {

namespace {

// Folds ASCII letters only. A byte of 0x80 or more comes back unchanged, so names that differ in
// the case of a letter beyond ASCII count as different sheets.
char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A character a sheet's name may hold without quotes.
bool IsBareNameChar(char c) {
    // The cast matters where char is signed: a byte beyond ASCII would otherwise be negative and
    // fail the comparison with 0x80.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || detail::IsDigit(c) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

bool SameSheetName(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so names of different lengths can never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

int CellBook::FindSheet(std::string_view name) const {
    // The first match wins, so of two names that differ only in ASCII case the lower index is
    // returned.
    for (int index = 0; index < SheetCount(); ++index) {
        if (SameSheetName(SheetName(index), name)) {
            return index;
        }
    }
    return -1;
}

// Whether a name could be read as something else before "!": a number, or
// a cell (letters, then digits). The files' readers want such names quoted.
bool LooksLikeNumberOrCell(std::string_view name) {
    size_t letters = 0;
    while (letters < name.size() && ((name[letters] >= 'A' && name[letters] <= 'Z') ||
                                     (name[letters] >= 'a' && name[letters] <= 'z'))) {
        ++letters;
    }
    // "Q1" has one letter and then only digits, so it is quoted, and so is "2024" with no letters.
    // "Data2024" has four letters and stays bare. For "Rates" the search starts at the end and
    // also gives npos, so the test letters < name.size() is what keeps names of letters alone
    // bare.
    const size_t digits = name.find_first_not_of("0123456789", letters);
    return letters < name.size() && letters <= 3 && digits == std::string_view::npos;
}

std::string SheetPart(std::string_view name) {
    // An empty name has no character for the loop to refuse, so it is ruled out here.
    bool bare = !name.empty() && !LooksLikeNumberOrCell(name);
    for (char c : name) {
        bare = bare && IsBareNameChar(c);
    }
    std::string part;
    part.reserve(name.size() + 3);
    if (bare) {
        part.append(name);
    } else {
        part += '\'';
        for (char c : name) {
            part += c;
            // A quote inside the name is doubled, which QuotedEnd and SplitWord::Sheet undo when
            // reading: Bob's is written 'Bob''s'!.
            if (c == '\'') {
                part += '\'';
            }
        }
        part += '\'';
    }
    part += '!';
    return part;
}

namespace detail {

// Needs at to be the index of an opening quote within text. In 'It''s'!A1 the quotes at 3 and 4
// are skipped as a pair, and the one at 6 closes the run, so 7 is returned.
size_t QuotedEnd(std::string_view text, size_t at) {
    const char quote = text[at];
    size_t end = at + 1;
    while (end < text.size()) {
        if (text[end] == quote) {
            if (end + 1 < text.size() && text[end + 1] == quote) {
                end += 2;
                continue;
            }
            return end + 1;
        }
        ++end;
    }
    return text.size();
}

// The views in the result point into word, so its text must outlive them. When the sheet part is
// malformed, hasSheet stays false and cell keeps the whole word.
SplitWord SplitSheet(std::string_view word) {
    SplitWord split;
    split.cell = word;
    if (!word.empty() && word.front() == '\'') {
        const size_t end = QuotedEnd(word, 0);
        // An unclosed quote makes end the word's size, so the test end < word.size() refuses it,
        // as it does a quoted name with no "!" after it. The test end > 2 refuses the empty name
        // ''!.
        split.wellFormed =
            end >= 2 && word[end - 1] == '\'' && end < word.size() && word[end] == '!' && end > 2;
        if (!split.wellFormed) {
            return split;
        }
        // For 'My notes'!C10 end is 10: spelled takes the 8 characters from 1, part the first 11
        // with the "!", and cell the rest, C10.
        split.spelled = word.substr(1, end - 2);
        split.quoted = true;
        split.hasSheet = true;
        split.part = word.substr(0, end + 1);
        split.cell = word.substr(end + 1);
        return split;
    }
    const size_t bang = word.find('!');
    if (bang == std::string_view::npos) {
        return split;
    }
    // A leading "!" has no name before it. Q1!A1 is accepted here, although SheetPart would write
    // that name in quotes.
    split.wellFormed = bang > 0;
    for (size_t i = 0; i < bang; ++i) {
        split.wellFormed = split.wellFormed && IsBareNameChar(word[i]);
    }
    if (!split.wellFormed) {
        return split;
    }
    split.hasSheet = true;
    split.spelled = word.substr(0, bang);
    split.part = word.substr(0, bang + 1);
    split.cell = word.substr(bang + 1);
    return split;
}

std::string SplitWord::Sheet() const {
    if (!quoted) {
        return std::string(spelled);
    }
    std::string name;
    name.reserve(spelled.size());
    for (size_t i = 0; i < spelled.size(); ++i) {
        name += spelled[i];
        if (spelled[i] == '\'') {
            // SplitSheet lets only doubled quotes into a quoted name, so the character after a
            // quote is its twin and is skipped.
            ++i;
        }
    }
    return name;
}

int RangeSheetOf(const Found& first) {
    if (first.sheet >= 0) {
        return first.sheet;
    }
    // A malformed sheet part also gives -1, because SplitSheet leaves hasSheet false for it.
    return first.word.hasSheet ? kMissingSheet : -1;
}

// The book is held by reference and must outlive the lookup.
BookLookup::BookLookup(const CellBook& book, int sheet)
    : m_book(book), m_sheet(sheet), m_own(book.Sheet(sheet)) {}

HeaderLookup& BookLookup::Headers(int sheet) {
    if (sheet == m_sheet) {
        return m_own;
    }
    if (m_others.empty()) {
        // Sized once, at the first read of another sheet, so sheet must lie below the SheetCount()
        // of that moment. The slot of the formula's own sheet stays null.
        m_others.resize(static_cast<size_t>(m_book.SheetCount()));
    }
    std::unique_ptr<HeaderLookup>& headers = m_others[static_cast<size_t>(sheet)];
    if (!headers) {
        headers = std::make_unique<HeaderLookup>(m_book.Sheet(sheet));
    }
    return *headers;
}

Found BookLookup::Resolve(std::string_view pieceText, int sheetOfRange) {
    Found found;
    found.word = SplitSheet(TrimBlanks(pieceText));
    if (!found.word.wellFormed) {
        return found;
    }
    if (found.word.hasSheet) {
        // The string made by Sheet() lives until the end of this full expression, long enough for
        // FindSheet. The view of it must not be stored.
        found.sheet = m_book.FindSheet(found.word.quoted ? std::string_view(found.word.Sheet())
                                                         : found.word.spelled);
        if (found.sheet < 0) {
            return found;
        }
    } else if (sheetOfRange == kMissingSheet) {
        return found;
    } else {
        found.sheet = sheetOfRange >= 0 ? sheetOfRange : m_sheet;
    }
    found.cell = ResolveWord(found.word.cell, Headers(found.sheet));
    return found;
}

FoundRange BookLookup::ResolveRange(std::string_view first, std::string_view second) {
    FoundRange range;
    range.from = Resolve(first);
    range.to = Resolve(second, RangeSheetOf(range.from));
    // Only the sheets are compared, not Valid(), because the ends of A:B name no cell and yet span
    // a block. Rates!A1:Notes!B2 keeps the zero block.
    if (range.from.sheet >= 0 && range.to.sheet == range.from.sheet) {
        // The qualifier is needed: inside this method the plain name would find the member
        // ResolveRange instead of the namespace's function.
        range.block = detail::ResolveRange(range.from.word.cell, range.to.word.cell,
                                           Headers(range.from.sheet));
        range.block.Sheet = range.from.sheet;
    }
    return range;
}

std::string BookLookup::PartOf(int sheet) const {
    return sheet == m_sheet ? std::string() : SheetPart(m_book.SheetName(sheet));
}

std::string BookLookup::NameOf(int sheet, CellRef cell) const {
    return PartOf(sheet) + CellName(m_book.Sheet(sheet), cell);
}

}  // namespace detail

}  // namespace uniFonksiyon
