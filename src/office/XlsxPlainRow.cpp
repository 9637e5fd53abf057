/*
 * Matches one row against a fixed grammar in a single forward pass, and gives up with 0 at the
 * first byte that does not fit. The helpers share one cursor, p, by reference: each leaves it just
 * past what it took, so the order of the calls is the grammar. Nothing is copied: the names and
 * values are views into the caller's bytes and last only as long as those do. After a 0 the row
 * may be partly filled and must not be used.
 */
#include "XlsxPlainRow.h"

#include <cstring>

#include "XmlPlainChars.h"

namespace office {
namespace {

using plain::Is;

struct TAttribute {
    std::string_view Name;
    std::string_view Value;
};

// More than this many attributes on one element is no common row.
constexpr std::size_t kMostAttributes = 16;

class TAttributes {
public:
    std::size_t Count = 0;
    TAttribute Items[kMostAttributes];

    // A missing name gives a null data(), while an attribute written as s="" gives an empty view
    // with a non-null one. ReadAttributes relies on this to notice a repeated name.
    std::string_view Find(std::string_view name) const {
        for (std::size_t i = 0; i < Count; ++i) {
            if (Items[i].Name == name) {
                return Items[i].Value;
            }
        }
        return {};
    }
};

void SkipBlanks(const char*& p, const char* end) {
    while (p < end && Is(*p, plain::kSpace)) {
        ++p;
    }
}

// From just past an element's name to its tag's '>' or '/', where p is left.
// Expat refuses two attributes of one name, and one not set off by a blank.
bool ReadAttributes(const char*& p, const char* end, TAttributes& attributes) {
    attributes.Count = 0;
    for (;;) {
        const char* const before = p;
        SkipBlanks(p, end);
        if (p >= end) {
            return false;
        }
        if (*p == '>' || *p == '/') {
            return true;
        }
        // If p has not moved since before, no blank preceded this name, so r="1"s="2" is declined.
        if (p == before || !Is(*p, plain::kNameStart)) {
            return false;
        }
        const char* const name = p;
        while (++p < end && Is(*p, plain::kName)) {
        }
        const std::string_view attribute(name, static_cast<std::size_t>(p - name));
        SkipBlanks(p, end);
        if (p >= end || *p != '=') {
            return false;
        }
        ++p;
        SkipBlanks(p, end);
        if (p >= end || (*p != '"' && *p != '\'')) {
            return false;
        }
        const char quote = *p++;
        const char* const value = p;
        // A character outside kValue stops the loop short of the closing quote, and the check
        // below then declines the row.
        while (p < end && *p != quote && Is(*p, plain::kValue)) {
            ++p;
        }
        // The count is tested before the store, so a seventeenth attribute declines the row
        // instead of writing past Items.
        if (p >= end || *p != quote || attributes.Count == kMostAttributes ||
            attributes.Find(attribute).data() != nullptr) {
            return false;
        }
        attributes.Items[attributes.Count++] = {attribute,
                                                {value, static_cast<std::size_t>(p - value)}};
        ++p;
    }
}

// Moves p only on a full match, so a caller can try one literal and then another from the same
// place.
bool Takes(const char*& p, const char* end, std::string_view literal) {
    if (static_cast<std::size_t>(end - p) < literal.size() ||
        std::memcmp(p, literal.data(), literal.size()) != 0) {
        return false;
    }
    p += literal.size();
    return true;
}

// An element's name ends at a blank or the end of its tag.
bool NameEnds(const char* p, const char* end) {
    // Keeps a longer name such as "<cols" from passing as "<c".
    return p < end && (Is(*p, plain::kSpace) || *p == '>' || *p == '/');
}

}  // namespace

std::size_t ReadPlainRow(std::string_view bytes, TPlainRow& row) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    row.Cells.clear();
    TAttributes attributes;
    if (!Takes(p, end, "<row") || !NameEnds(p, end) || !ReadAttributes(p, end, attributes) ||
        *p != '>') {
        return 0;
    }
    ++p;
    row.Number = attributes.Find("r");
    row.Height = attributes.Find("ht");
    row.CustomHeight = attributes.Find("customHeight");
    row.Hidden = attributes.Find("hidden");
    for (;;) {
        if (Takes(p, end, "</row>")) {
            return static_cast<std::size_t>(p - bytes.data());
        }
        if (!Takes(p, end, "<c") || !NameEnds(p, end) || !ReadAttributes(p, end, attributes)) {
            return 0;
        }
        // These views must be taken before the next cell reuses attributes; they point into bytes,
        // not into Items, so that reuse leaves them intact.
        TPlainCell cell{attributes.Find("r"), attributes.Find("s"), attributes.Find("t"), {}};
        if (*p == '/') {
            if (!Takes(p, end, "/>")) {
                return 0;
            }
        } else {
            ++p;
            if (Takes(p, end, "<v>")) {
                const char* const text = p;
                while (p < end && Is(*p, plain::kText)) {
                    ++p;
                }
                cell.Value = std::string_view(text, static_cast<std::size_t>(p - text));
                if (!Takes(p, end, "</v>")) {
                    return 0;
                }
            }
            if (!Takes(p, end, "</c>")) {
                return 0;
            }
        }
        row.Cells.push_back(cell);
    }
}

}  // namespace office
