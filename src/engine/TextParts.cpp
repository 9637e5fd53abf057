// The text before or after a delimiter (TEXTBEFORE, TEXTAFTER), and any
// value as a text (VALUETOTEXT). Neither peer on Debian 12 has them: they
// follow the functions' published descriptions.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Functions.h"
#include "Utf8Text.h"

namespace uniFonksiyon::detail {

namespace {

// A flag argument that may only be 0 or 1.
bool Flag(const Call& call, size_t index, const char* what) {
    const Extended flag = OptionalNumber(call, index, 0);
    if (flag != 0 && flag != 1) {
        throw EInvalidArgument(std::string(call.name) + "'s " + what + " is 0 or 1");
    }
    return flag == 1;
}

// Where the text is cut: the byte offsets of the delimiter found, its start
// and its end, in text.
struct Cut {
    size_t from;
    size_t to;
};

// TEXTBEFORE and TEXTAFTER (text; delimiter; [instance]; [ignore case];
// [end counts]; [if not found]): the instance-th delimiter from the start,
// or from the end when instance is negative; with end counts the end of
// the text (its start, from the end) is a delimiter after the last.
template <bool before>
Value TextBeside(const Call& call) {
    const std::string text = TextArgument(call, 0);
    const std::string delimiter = TextArgument(call, 1);
    const Extended instance = std::trunc(OptionalNumber(call, 2, 1));
    const bool ignoreCase = Flag(call, 3, "match mode");
    const bool endCounts = Flag(call, 4, "match end");
    const size_t length = CharacterCount(text);
    if (instance == 0 || std::fabs(instance) > static_cast<Extended>(std::max<size_t>(length, 1))) {
        throw EInvalidArgument(std::string(call.name) + "'s instance " +
                               FormatGeneral(instance, call.separator) + " is 0 or past the " +
                               std::to_string(length) + " characters of its text");
    }
    // Case changes keep each character one character: places are found in
    // the small letters and taken over by character.
    const std::string haystack = ignoreCase ? LowerCase(text) : text;
    const std::string needle = ignoreCase ? LowerCase(delimiter) : delimiter;
    const auto inText = [&](size_t offset) {
        return CharacterOffset(text, CharacterIndex(haystack, offset));
    };
    std::vector<Cut> cuts;
    if (needle.empty()) {
        cuts.push_back(instance > 0 ? Cut{0, 0} : Cut{text.size(), text.size()});
    } else {
        for (size_t at = haystack.find(needle); at != std::string::npos;
             at = haystack.find(needle, at + needle.size())) {
            cuts.push_back({inText(at), inText(at + needle.size())});
        }
    }
    const size_t wanted = static_cast<size_t>(std::fabs(instance));
    Cut cut{};
    if (wanted <= cuts.size()) {
        cut = cuts[instance > 0 ? wanted - 1 : cuts.size() - wanted];
    } else if (endCounts && !needle.empty() && wanted == cuts.size() + 1) {
        cut = instance > 0 ? Cut{text.size(), text.size()} : Cut{0, 0};
    } else if (call.Count() > 5) {
        return ValueOf(call, 5);
    } else {
        throw ENotAvailable("'" + delimiter + "' is not in '" + text + "'" +
                            (wanted > 1 ? " " + std::to_string(wanted) + " times" : ""));
    }
    return Value::Of(before ? text.substr(0, cut.from) : text.substr(cut.to));
}

// VALUETOTEXT(value; [strict]): the text a value shows, an error's marker
// too; strict puts a text between quotes, each quote inside doubled.
Value ValueToText(const Call& call) {
    const bool strict = Flag(call, 1, "format");
    if (call[0].Is(Argument::Kind::Failed)) {
        return Value::Of(call[0].value.text);
    }
    const Value& value = ValueOf(call, 0);
    if (!strict || !value.Is(Value::Kind::Text)) {
        return Value::Of(JoinedText(value, call.separator));
    }
    std::string quoted = "\"";
    for (const char c : value.text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return Value::Of(quoted + "\"");
}

constexpr Function kTextParts[] = {
    {.name = "TEXTBEFORE",
     .fewest = 2,
     .most = 6,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.TEXTBEFORE",
     .handler = TextBeside<true>},
    {.name = "TEXTAFTER",
     .fewest = 2,
     .most = 6,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.TEXTAFTER",
     .handler = TextBeside<false>},
    {.name = "VALUETOTEXT",
     .fewest = 1,
     .most = 2,
     .catches = Catches::Errors,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.VALUETOTEXT",
     .handler = ValueToText},
};

}  // namespace

FunctionList TextParts() {
    return {FunctionCategory::Text, std::begin(kTextParts), std::end(kTextParts)};
}

}  // namespace uniFonksiyon::detail
